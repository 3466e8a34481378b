#include "core/A_EnemyAlter.h"

std::shared_ptr<Ability> A_EnemyAlter::CloneAbility() const { return CloneAs<A_EnemyAlter>(); }

// The monster's turn triggers it through the battle's ability component; monsters learn nothing.
void A_EnemyAlter::Initialize(SceneObject& /*obj*/, std::shared_ptr<Ability> /*currAbi*/) {}

void A_EnemyAlter::TriggerAbility() {}
