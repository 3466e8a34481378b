#pragma once
#include "platform/Handler.h"
#include "platform/Ref.h"
#include "platform/Selectable.h"
#include "platform/UiRect.h"

// A value between two bounds set by dragging along the control (left to right) or with the arrow keys while
// selected. `fillRect` is stretched to the value and `handleRect` moved to it; handlers get the new value.
class Slider : public Selectable {
public:
    float minValue = 0.f;
    float maxValue = 1.f;
    bool wholeNumbers = false;
    Ref<UiRect> fillRect;
    Ref<UiRect> handleRect;
    HandlerList onValueChanged;

    float value() const { return current; }
    // Sets the value, clamped (and rounded for whole numbers); handlers run on a change when `notify` is set.
    void SetValue(float value, bool notify = true);
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

    void OnShow() override { ShowValue(); }
    void OnPointerDown(const PointerEvent& e) override { SetFromPointer(e.position); }
    bool TakesDrag() const override { return true; }
    void OnDrag(const PointerEvent& e) override { SetFromPointer(e.position); }
    bool OnMove(Vec2 direction) override;

private:
    void SetFromPointer(Vec2 screen);
    void ShowValue();

    float current = 0.f;
};
