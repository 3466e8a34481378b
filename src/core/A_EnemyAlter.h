#pragma once
#include "core/Ability.h"

class BattleAbilities;

// A monster ability that changes a stat of one or all fighters; the monster's turn triggers it.
class A_EnemyAlter : public Ability {
public:
    bool aOneOrMany = true;  // true: one target
    Ref<BattleAbilities> ba;

    void Initialize(SceneObject& obj, std::shared_ptr<Ability> currAbi) override;
    void TriggerAbility() override;
    std::shared_ptr<Ability> CloneAbility() const override;
    // The monster's stat change on one or all of the heroes (aTeamOrEnemy) or of the monsters.
    void TriggerEnemyAbility();
};
