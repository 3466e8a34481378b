/*
 * Keeps a toggle's state, its graphic and its group in step; clicks, submits and the group's own
 * switching go through SetIsOn.
 */
#include "platform/Toggle.h"

#include "platform/SceneObject.h"
#include "platform/ToggleGroup.h"

void Toggle::SetIsOn(bool on, bool notify) {
    ToggleGroup* g = group.get();
    // A group that must keep one on does not let its last one go off.
    if (!on && isOn && g && !g->allowSwitchOff && g->ActiveToggles() == std::vector<Toggle*>{this}) return;
    if (on == isOn) return;
    // Stored before the group and the handlers run, so both see the new state.
    isOn = on;
    ShowGraphic();
    if (on && g) g->NotifyOn(*this);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
    group = newGroup;
    // A toggle that joins while on wins over the members already on.
    if (newGroup && isOn) newGroup->NotifyOn(*this);
}

void Toggle::OnCreate() { ShowGraphic(); }

void Toggle::OnShow() { ShowGraphic(); }

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::ShowGraphic() {
    if (auto* g = graphic.get()) g->SetShown(isOn);
}
