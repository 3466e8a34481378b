#include "core/A_EnemyUniques.h"

std::shared_ptr<Ability> A_EnemyUniques::CloneAbility() const { return CloneAs<A_EnemyUniques>(); }

// The monster's turn triggers it through the battle's ability component; monsters learn nothing.
void A_EnemyUniques::Initialize(SceneObject& /*obj*/, std::shared_ptr<Ability> /*currAbi*/) {}

void A_EnemyUniques::TriggerAbility() {}
