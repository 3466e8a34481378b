#pragma once
#include "platform/Component.h"
#include "platform/PointerListener.h"

// A control the player can select and use: with the pointer, or with the arrow keys (moving the selection to
// the nearest control in that direction) and "Submit". A control that is not interactable ignores both.
class Selectable : public Component, public PointerListener {
public:
    bool interactable = true;

    // Whether the control can be used now: interactable, active, and not inside a hidden object.
    bool IsInteractable() const;
    // Makes this the event system's selected control.
    void Select();
    bool IsSelected() const;

    // Called by the event system.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    virtual void OnSubmit() {}
    // An arrow key while selected; true when the control used it (a slider), false to move the selection.
    virtual bool OnMove(Vec2 /*direction*/) { return false; }
};
