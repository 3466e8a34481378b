#pragma once
#include "core/Ability.h"

class BattleAbilities;

// A hero ability that changes a stat of the caster or of the chosen monster, before an attack.
class A_AttackAlter : public Ability {
public:
    Ref<BattleAbilities> ba;

    void Initialize(SceneObject& obj, std::shared_ptr<Ability> currAbi) override;
    void TriggerAbility() override;
    std::shared_ptr<Ability> CloneAbility() const override;
};
