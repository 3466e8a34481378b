#pragma once
#include "core/Ability.h"

class BattleAbilities;

// A hero ability that turns on one of the heroes' special effects (a guard, weaker monster attacks...).
class A_Uniques : public Ability {
public:
    Ref<BattleAbilities> ba;

    void Initialize(SceneObject& obj, std::shared_ptr<Ability> currAbi) override;
    void TriggerAbility() override;
    std::shared_ptr<Ability> CloneAbility() const override;
};
