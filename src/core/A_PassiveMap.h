#pragma once
#include "core/Ability.h"

// A passive ability that does nothing in battle.
class A_PassiveMap : public Ability {
public:
    void Initialize(SceneObject& obj, std::shared_ptr<Ability> currAbi) override;
    void TriggerAbility() override;
    std::shared_ptr<Ability> CloneAbility() const override;
};
