/*
 * Finds the copy made for an original object or component, giving null when it was not copied, and
 * runs the recorded fixups with this lookup at hand.
 */
#include "platform/Ref.h"

#include "platform/SceneObject.h"

CloneContext* CloneContext::active = nullptr;

void CloneContext::Forget(void* ref) {
    // Drops every fixup for this address, so FixAll no longer calls one with it.
    std::erase_if(fixups, [ref](const Fixup& f) { return f.ref == ref; });
}

std::shared_ptr<SceneObject> CloneContext::CopyOf(const SceneObject* original) const {
    auto it = objects.find(original);
    return it == objects.end() ? nullptr : it->second;
}

std::shared_ptr<Component> CloneContext::CopyOf(const Component* original) const {
    auto it = components.find(original);
    return it == components.end() ? nullptr : it->second;
}

void CloneContext::FixAll() {
    for (const auto& f : fixups) f.fix(f.ref, *this);
    fixups.clear();
}

// Going through the weak pointer gives null, not an exception, when no shared pointer owns the
// object.
std::shared_ptr<SceneObject> SharedFrom(SceneObject* object) { return object->weak_from_this().lock(); }
std::shared_ptr<Component> SharedFrom(Component* component) { return component->weak_from_this().lock(); }
