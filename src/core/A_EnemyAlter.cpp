#include "core/A_EnemyAlter.h"

#include "battle/BattleAbilities.h"

std::shared_ptr<Ability> A_EnemyAlter::CloneAbility() const { return CloneAs<A_EnemyAlter>(); }

void A_EnemyAlter::Initialize(SceneObject& obj, std::shared_ptr<Ability> currAbi) { ba = UseIn(obj, std::move(currAbi)); }

// The monster's turn uses TriggerEnemyAbility instead; monsters learn nothing.
void A_EnemyAlter::TriggerAbility() {}

// Seen from the monster: its "team" is the heroes, the routines named for heroes act on the monsters.
void A_EnemyAlter::TriggerEnemyAbility() {
    if (!ba) return;
    if (aTeamOrEnemy) aOneOrMany ? ba->AlterAttributeOneEnemy(false) : ba->AlterAttributeAllEnemy(false);
    else aOneOrMany ? ba->AlterAttributeOneHero(false) : ba->AlterAttributeAllHero(false);
}
