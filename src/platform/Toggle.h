#pragma once
#include <vector>

#include "platform/Handler.h"
#include "platform/Ref.h"
#include "platform/Selectable.h"

class ToggleGroup;

// An on/off switch. `graphic` (a check mark) is shown while it is on; `onValueChanged` handlers get the new
// state. In a group, switching one on switches the others off.
class Toggle : public Selectable {
public:
    bool isOn = false;
    Ref<SceneObject> graphic;
    Ref<ToggleGroup> group;
    HandlerList onValueChanged;

    // Sets the state; the handlers run when it changes and `notify` is set.
    void SetIsOn(bool on, bool notify = true);
    void SetGroup(ToggleGroup* newGroup);

    void OnCreate() override;
    void OnShow() override;
    void OnPointerClick(const PointerEvent&) override;
    void OnSubmit() override { SetIsOn(!isOn); }

private:
    void ShowGraphic();
};
