/*
 * Moves an icon and scales its shadow in opposite directions, one small step per wait, until
 * hidden.
 */
#include "core/FloatAndGrow.h"

#include "platform/SceneObject.h"

void FloatAndGrow::OnCreate() {
    if (shadow) shadowOriginalScale = shadow->localScale();
}

void FloatAndGrow::OnShow() {
    // Hiding can stop Bob in mid-leg, so both start again from their rest values.
    icon->SetLocalPosition(origSpot);
    shadow->SetLocalScale(shadowOriginalScale);
    StartRoutine(Bob());
}

void FloatAndGrow::OnHide() { StopAllRoutines(); }

Routine FloatAndGrow::Bob() {
    bool up = true;
    float t = 0.f;
    while (true) {
        const float sign = up ? 1.f : -1.f;
        const Vec3 at = icon->localPosition();
        icon->SetLocalPosition({at.x, at.y + sign * moveDistance, at.z});
        const Vec3 scale = shadow->localScale();
        shadow->SetLocalScale({scale.x - sign * growSize, scale.y - sign * growSize, scale.z});
        // Counts steps, not seconds: with moveTime 1 a leg is about ten steps, roughly half a
        // second at speed 0.05.
        t += 0.1f;
        if (t > moveTime) {
            t = 0.f;
            up = !up;
        }
        co_await Wait::Seconds(speed);
    }
}
