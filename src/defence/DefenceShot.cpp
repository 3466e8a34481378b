/*
 * Moves the shot from where it stands to a fixed point, then calls the subclass's Hit once and
 * destroys the object.
 */
#include "defence/DefenceShot.h"

#include <algorithm>

#include "defence/DefenceMap.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

DefenceShot::DefenceShot() = default;
DefenceShot::DefenceShot(const DefenceShot& other) = default;
DefenceShot::~DefenceShot() = default;

Routine DefenceShot::MoveProjectileCo(Vec3 to) {
    const Vec3 from = object().position();
    double flown = 0.0;
    while (flown < flightSeconds) {
        co_await Wait::NextFrame();
        if (!dm || !dm->paused) flown += Time::deltaTime();
        // The cap lands the last step exactly on the target: 0.34 s flown gives 1, not 1.13.
        const float t = static_cast<float>(std::min(1.0, flown / flightSeconds));
        object().SetPosition({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, 0.f});
    }
    Hit();
    co_await Wait::NextFrame();
    canDestroy = true;
    Destroy(&object());
}
