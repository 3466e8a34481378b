#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/SceneObject.h"

Component::Component(const Component& other)
    : std::enable_shared_from_this<Component>(),
      isEnabled(other.isEnabled),
      cloner(other.cloner),
      typeName(other.typeName),
      hooks(other.hooks) {}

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
    if (!Engine::Exists()) return;
    auto mine = std::move(routines);
    routines.clear();
    for (auto& weak : mine)
        if (auto state = weak.lock()) Engine::Get().routines().Stop(*state);
}

bool Component::IsDestroyed() const { return destroyed || (owner && owner->IsDestroyed()); }
