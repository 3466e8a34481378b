/*
 * Pointer and arrow-key input both end in SetValue, which stores the new value and redraws the
 * fill and handle before it runs the handlers.
 */
#include "platform/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/SceneObject.h"

float Slider::normalizedValue() const {
    return maxValue > minValue ? (current - minValue) / (maxValue - minValue) : 0.f;
}

void Slider::SetValue(float value, bool notify) {
    // Ordering the bounds first keeps std::clamp valid when minValue is above maxValue.
    float v = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    // An unchanged value is still redrawn, since the bounds may have changed, but no handler runs.
    if (v == current) {
        ShowValue();
        return;
    }
    current = v;
    ShowValue();
    if (notify) onValueChanged.Invoke(current);
}

void Slider::SetFromPointer(Vec2 screen) {
    if (!IsInteractable()) return;
    const UiRect* rect = object().GetComponent<UiRect>();
    if (!rect) return;
    const Rect r = rect->ScreenRect();
    if (r.width <= 0.f) return;
    SetNormalizedValue(std::clamp((screen.x - r.x) / r.width, 0.f, 1.f));
}

bool Slider::OnMove(Vec2 direction) {
    if (direction.x == 0.f || !IsInteractable()) return false;
    // With bounds 0 and 1, one key press moves the value by 0.1.
    const float step = wholeNumbers ? 1.f : (maxValue - minValue) / 10.f;
    SetValue(current + (direction.x > 0.f ? step : -step));
    return true;
}

void Slider::ShowValue() {
    const float t = normalizedValue();
    if (UiRect* fill = fillRect.get()) {
        fill->anchorMin = {0.f, 0.f};
        fill->anchorMax = {t, 1.f};
        fill->sizeDelta = {0.f, 0.f};
        fill->SetAnchoredPosition({0.f, 0.f});
    }
    if (UiRect* handle = handleRect.get()) {
        // Equal left and right anchors keep the handle's own width while it moves to the value.
        handle->anchorMin = {t, 0.f};
        handle->anchorMax = {t, 1.f};
        handle->SetAnchoredPosition({0.f, 0.f});
    }
}
