#include "core/A_EnemyUniques.h"

#include "battle/BattleAbilities.h"

std::shared_ptr<Ability> A_EnemyUniques::CloneAbility() const { return CloneAs<A_EnemyUniques>(); }

void A_EnemyUniques::Initialize(SceneObject& obj, std::shared_ptr<Ability> currAbi) { ba = UseIn(obj, std::move(currAbi)); }

// The monster's turn asks CheckTriggerAbility instead; monsters learn nothing.
void A_EnemyUniques::TriggerAbility() {}

bool A_EnemyUniques::CheckTriggerAbility() { return ba && ba->MonsterUniques(); }
