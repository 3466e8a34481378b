/*
 * Handles a component's enabling, its routines and its type's name. Routines are run by the
 * engine, so without one the calls that start or stop them do nothing.
 */
#include "platform/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "platform/Engine.h"
#include "platform/SceneObject.h"

// The owner, life-cycle flags and routines keep their defaults, so a copy begins as an unattached,
// uncreated component.
Component::Component(const Component& other)
    : std::enable_shared_from_this<Component>(),
      isEnabled(other.isEnabled),
      hooks(other.hooks),
      cloner(other.cloner) {}

void Component::SetEnabled(bool enabled) {
    if (isEnabled == enabled) return;
    isEnabled = enabled;
    if (owner) owner->Refresh();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!Engine::Exists()) return {};
    return Engine::Get().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (auto state = handle.weak().lock(); state && Engine::Exists()) Engine::Get().routines().Stop(*state);
}

void Component::StopAllRoutines() {
    if (!Engine::Exists() || !routines) return;
    // The list is moved out first, so the loop stays valid even if stopping a routine changes it.
    const auto mine = std::move(*routines);
    routines->clear();
    for (const auto& weak : mine)
        if (auto state = weak.lock()) Engine::Get().routines().Stop(*state);
}

bool Component::IsDestroyed() const { return destroyed || (owner && owner->IsDestroyed()); }

std::string Component::TypeName() const {
    const char* name = typeid(*this).name();
    int status = 0;
    // The demangler allocates the name with malloc, hence the free after copying it.
    char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string result = status == 0 && readable ? readable : name;
    std::free(readable);
    return result;
}
