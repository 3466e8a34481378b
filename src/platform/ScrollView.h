#pragma once
#include "platform/Handler.h"
#include "platform/PointerListener.h"
#include "platform/Ref.h"
#include "platform/UiRect.h"

// A window onto a larger content rectangle, moved by dragging and by the mouse wheel. The content is clamped so
// its edges never come inside the view; what lies outside the view is not drawn and cannot be tapped.
class ScrollView : public Component, public PointerListener {
public:
    Ref<UiRect> content;
    bool horizontal = false;
    bool vertical = true;
    float scrollSensitivity = 30.f;  // reference units per wheel step
    HandlerList onValueChanged;      // after the content moved

    // Where the content is scrolled: 0 at the left or bottom end, 1 at the right or top end.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }

    // Moves the content by an offset in reference units, clamped.
    void ScrollBy(Vec2 offset);

    bool TakesDrag() const override { return true; }
    void OnDrag(const PointerEvent& e) override;
    bool TakesScroll() const override { return true; }
    void OnScroll(const PointerEvent& e) override;

private:
    // How far the content can move from its top-left resting place in each direction.
    Vec2 Range() const;
    void Clamp();
};
