#include "map/MoveCamera.h"

#include <cmath>
#include <numbers>

#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/SceneObject.h"

namespace {
constexpr int rightButton = 1;

// A step along the camera's own axes, as a world offset.
Vec3 AlongOwnAxes(const SceneObject& view, Vec2 step) {
    const float r = view.rotation() * std::numbers::pi_v<float> / 180.f;
    const float c = std::cos(r), s = std::sin(r);
    return {step.x * c - step.y * s, step.x * s + step.y * c, 0.f};
}
}  // namespace

void MoveCamera::OnPhysicsStep() {
    if (Input::GetMouseButtonDown(rightButton)) {
        const Vec2 pointer = Input::mousePosition();
        startPos = {pointer.x, pointer.y, 0.f};
        moving = true;
    }
    if (Input::GetMouseButtonUp(rightButton)) moving = false;
    SceneObject& view = object();
    if (moving) {
        // The pointer's offset from where the drag began, as a share of the screen, keeps the camera moving.
        const Vec2 offset = Input::mousePosition() - startPos.xy();
        const Vec2 viewport{offset.x / static_cast<float>(Device::screenWidth()),
                            offset.y / static_cast<float>(Device::screenHeight())};
        view.Translate(AlongOwnAxes(view, viewport * speed));
        return;
    }
    if (SceneObject* followed = target.get()) {
        const Vec3 at = followed->position();
        view.SetPosition({at.x, at.y, view.position().z});
    }
}
