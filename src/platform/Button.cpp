/*
 * Passes pointer events on to the handler lists, letting a release through only after an accepted
 * press.
 */
#include "platform/Button.h"

void Button::Click() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerDown(const PointerEvent&) {
    if (!IsInteractable()) return;
    pressed = true;
    onPointerDown.Invoke();
}

void Button::OnPointerUp(const PointerEvent&) {
    // A press refused while not interactable, or cleared by hiding, calls no release handlers.
    if (!pressed) return;
    pressed = false;
    onPointerUp.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) { Click(); }
