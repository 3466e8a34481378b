/*
 * Maps world units to screen pixels and back around the camera object's position, and remembers
 * which camera is the main one. PixelsPerUnit feeds both conversions and ViewRect, so what is
 * drawn and what counts as visible use one scale. The remembered camera is looked up again in the
 * scene when it is gone or destroyed.
 */
#include "platform/Camera.h"

#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"

namespace {
Ref<Camera> mainCamera;
}

Camera* Camera::main() {
    if (Camera* c = mainCamera.get(); c && !c->IsDestroyed()) return c;
    if (!Engine::Exists()) return nullptr;
    Camera* found = Engine::Get().root().GetComponentInChildren<Camera>();
    mainCamera = found;
    return found;
}

void Camera::SetMain(Camera* camera) { mainCamera = camera; }

void Camera::OnCreate() {
    // main() searches the scene, so it may already find and remember a camera, possibly this one.
    if (!main()) SetMain(this);
}

void Camera::OnDestroy() {
    // Another camera's destruction leaves the main one alone.
    if (mainCamera.get() == this) mainCamera = nullptr;
}

float Camera::PixelsPerUnit() const {
    // With a screen 960 pixels high and a size of 80 this is 960 / 160 = 6. A size of zero or less
    // gives 1 instead of a division by zero.
    return orthographicSize > 0.f ? Device::screenHeight() / (2.f * orthographicSize) : 1.f;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 c = object().position();
    const float ppu = PixelsPerUnit();
    return {(world.x - c.x) * ppu + Device::screenWidth() / 2.f, (world.y - c.y) * ppu + Device::screenHeight() / 2.f,
            world.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec3 c = object().position();
    const float ppu = PixelsPerUnit();
    return {(screen.x - Device::screenWidth() / 2.f) / ppu + c.x,
            (screen.y - Device::screenHeight() / 2.f) / ppu + c.y, screen.z};
}

Rect Camera::ViewRect() const {
    const Vec3 c = object().position();
    const float ppu = PixelsPerUnit();
    const float w = Device::screenWidth() / ppu, h = Device::screenHeight() / ppu;
    return {c.x - w / 2.f, c.y - h / 2.f, w, h};
}

bool Camera::Sees(const SpriteRenderer& renderer) const {
    if (!renderer.IsActive() || !renderer.sprite) return false;
    return ViewRect().Overlaps(renderer.WorldBounds());
}

bool Camera::AnySees(const SpriteRenderer& renderer) {
    if (!Engine::Exists()) return false;
    for (Camera* camera : Engine::Get().root().GetComponentsInChildren<Camera>())
        if (camera->IsActive() && camera->Sees(renderer)) return true;
    return false;
}
