#pragma once
#include "platform/Vec.h"

// A pointer (a finger or the mouse) acting on the interface; positions in screen pixels, origin bottom left.
struct PointerEvent {
    int pointerId = 0;     // finger id, or -1 for the mouse
    Vec2 position;         // where it is now
    Vec2 pressPosition;    // where it went down
    Vec2 delta;            // movement since the last event
    float scrollDelta = 0.f;
};

// What a component does when the event system sends it pointer events. The event system sends them to the
// listeners on the topmost hit object, or on its nearest parent that has any.
class PointerListener {
public:
    virtual ~PointerListener() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    // Down and up on the same control without a drag between.
    virtual void OnPointerClick(const PointerEvent&) {}
    // Whether the listener takes drags (a scroll view, a slider); the first such one above the press gets them.
    virtual bool TakesDrag() const { return false; }
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    // Whether the listener takes the mouse wheel (a scroll view).
    virtual bool TakesScroll() const { return false; }
    virtual void OnScroll(const PointerEvent&) {}
};
