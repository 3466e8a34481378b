#include "core/Trail2D.h"

#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/SceneObject.h"

void Trail2D::OnFrame() {
    const Camera* camera = Camera::main();
    if (!camera) return;
    // The main camera looks straight along the depth axis: the pointer's ray meets the plane through the
    // object, facing the camera, right below the pointer.
    const Vec2 pointer = Input::touchCount() > 0 ? Input::GetTouch(0).position : Input::mousePosition();
    const Vec3 hit = camera->ScreenToWorldPoint({pointer.x, pointer.y, -10.f});
    object().SetPosition({hit.x, hit.y, object().position().z});
}
