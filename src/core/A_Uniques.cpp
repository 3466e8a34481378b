#include "core/A_Uniques.h"

std::shared_ptr<Ability> A_Uniques::CloneAbility() const { return CloneAs<A_Uniques>(); }

void A_Uniques::Initialize(SceneObject& /*obj*/, std::shared_ptr<Ability> /*currAbi*/) { TriggerAbility(); }

// A use teaches the hero: one point of ability experience. The battle's ability component applies the effect.
void A_Uniques::TriggerAbility() { AddAbilityExp(); }
