/*
 * Looks MoveCamera up on the main camera at each call; a camera without one is left unchanged.
 */
#include "core/CameraFollow.h"

#include "map/MoveCamera.h"
#include "platform/Camera.h"
#include "platform/SceneObject.h"

void SetCameraFollow(bool on) {
    Camera* camera = Camera::main();
    if (!camera) return;
    if (MoveCamera* follow = camera->GetComponent<MoveCamera>()) follow->SetEnabled(on);
}
