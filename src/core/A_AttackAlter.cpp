#include "core/A_AttackAlter.h"

std::shared_ptr<Ability> A_AttackAlter::CloneAbility() const { return CloneAs<A_AttackAlter>(); }

void A_AttackAlter::Initialize(SceneObject& /*obj*/, std::shared_ptr<Ability> /*currAbi*/) { TriggerAbility(); }

// A use teaches the hero: one point of ability experience. The battle's ability component applies the effect.
void A_AttackAlter::TriggerAbility() { AddAbilityExp(); }
