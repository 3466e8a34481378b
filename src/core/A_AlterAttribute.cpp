#include "core/A_AlterAttribute.h"

std::shared_ptr<Ability> A_AlterAttribute::CloneAbility() const { return CloneAs<A_AlterAttribute>(); }

void A_AlterAttribute::Initialize(SceneObject& /*obj*/, std::shared_ptr<Ability> /*currAbi*/) { TriggerAbility(); }

// A use teaches the hero: one point of ability experience. The battle's ability component applies the effect.
void A_AlterAttribute::TriggerAbility() { AddAbilityExp(); }
