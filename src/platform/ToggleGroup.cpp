/*
 * Enforces the one-on rule over members found by searching the scene at each call, so no list
 * needs upkeep.
 */
#include "platform/ToggleGroup.h"

#include "platform/Engine.h"

std::vector<Toggle*> ToggleGroup::Members() const {
    std::vector<Toggle*> members;
    if (!Engine::Exists()) return members;
    for (Toggle* t : Engine::Get().root().GetComponentsInChildren<Toggle>(true))
        if (t->group.get() == this) members.push_back(t);
    return members;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* t : Members())
        if (t->isOn && t->IsActive()) on.push_back(t);
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool keep = allowSwitchOff;
    allowSwitchOff = true;
    for (Toggle* t : Members()) t->SetIsOn(false, notify);
    allowSwitchOff = keep;
}

void ToggleGroup::NotifyOn(Toggle& toggle) {
    const bool keep = allowSwitchOff;
    // Lifted for the loop: if the new toggle is hidden, the last visible one would otherwise
    // refuse to go off in SetIsOn.
    allowSwitchOff = true;
    for (Toggle* t : Members())
        if (t != &toggle && t->isOn) t->SetIsOn(false);
    allowSwitchOff = keep;
}
