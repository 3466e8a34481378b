#pragma once
#include "core/Ability.h"

class BattleAbilities;

// A monster's special effect (raising its fallen companions).
class A_EnemyUniques : public Ability {
public:
    Ref<BattleAbilities> ba;

    void Initialize(SceneObject& obj, std::shared_ptr<Ability> currAbi) override;
    void TriggerAbility() override;
    std::shared_ptr<Ability> CloneAbility() const override;
    // The monster's unique: true when it was used (the last monster raising the fallen).
    bool CheckTriggerAbility();
};
