/*
 * Copies itself like the other kinds, while initializing or triggering it changes nothing, not
 * even experience.
 */
#include "core/A_PassiveMap.h"

std::shared_ptr<Ability> A_PassiveMap::CloneAbility() const { return CloneAs<A_PassiveMap>(); }

void A_PassiveMap::Initialize(SceneObject& /*obj*/, std::shared_ptr<Ability> /*currAbi*/) {}

void A_PassiveMap::TriggerAbility() {}
