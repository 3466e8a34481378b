/*
 * Passes a pointer click on to onTap while active.
 */
#include "platform/TapArea.h"

void TapArea::OnPointerClick(const PointerEvent&) {
    if (IsActive()) onTap.Invoke();
}
