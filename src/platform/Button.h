#pragma once
#include "platform/Handler.h"
#include "platform/Selectable.h"

// A button: a click (or "Submit" while selected) calls the `onClick` handlers; `onPointerDown` and
// `onPointerUp` are called as the pointer goes down and up on it (held buttons).
class Button : public Selectable {
public:
    HandlerList onClick;
    HandlerList onPointerDown;
    HandlerList onPointerUp;

    // What a click does, as if tapped (tests and code that presses buttons).
    void Click();

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;
    void OnSubmit() override { Click(); }

    // Whether the pointer is held down on it now.
    bool isPressed() const { return pressed; }
    void OnHide() override { pressed = false; }

private:
    bool pressed = false;
};
