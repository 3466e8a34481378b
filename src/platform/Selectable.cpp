/*
 * A control is selected exactly when the current event system holds its object; with no event
 * system, Select does nothing and IsSelected is false.
 */
#include "platform/Selectable.h"

#include "platform/EventSystem.h"
#include "platform/SceneObject.h"

bool Selectable::IsInteractable() const { return interactable && IsActive(); }

void Selectable::Select() {
    if (auto* events = EventSystem::current()) events->SetSelected(&object());
}

bool Selectable::IsSelected() const {
    auto* events = EventSystem::current();
    return events && events->selected() == &object();
}
