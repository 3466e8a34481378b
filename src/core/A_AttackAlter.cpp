#include "core/A_AttackAlter.h"

#include "battle/BattleAbilities.h"

std::shared_ptr<Ability> A_AttackAlter::CloneAbility() const { return CloneAs<A_AttackAlter>(); }

void A_AttackAlter::Initialize(SceneObject& obj, std::shared_ptr<Ability> currAbi) {
    ba = UseIn(obj, std::move(currAbi));
    TriggerAbility();
}

// A use teaches the hero one point of ability experience, then changes the hero's own stat or the monster's.
void A_AttackAlter::TriggerAbility() {
    AddAbilityExp();
    if (!ba) return;
    alterSelfOrEnemy ? ba->AttackAlterSelf(true) : ba->AttackAlterEnemy(true);
}
