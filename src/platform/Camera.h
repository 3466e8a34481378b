#pragma once
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Vec.h"

class SpriteRenderer;

// An orthographic camera: it sees `orthographicSize` world units above and below its object's position, and as
// far left and right as the screen's shape allows. Screen points are pixels with the origin at the bottom left.
class Camera : public Component {
public:
    float orthographicSize = 80.f;
    Color backgroundColor = Color::Black();

    // The camera the world is drawn through: the first one created (or set), while it exists.
    static Camera* main();
    static void SetMain(Camera* camera);

    void OnCreate() override;
    void OnDestroy() override;

    // A world point's place on the screen in pixels (z is kept).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // The world point under a screen point (z is kept).
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // Screen pixels per world unit.
    float PixelsPerUnit() const;
    // The world rectangle the camera sees.
    Rect ViewRect() const;
    // Whether the camera sees any part of a renderer's sprite (a hidden or spriteless renderer is not seen).
    bool Sees(const SpriteRenderer& renderer) const;
    // Whether any camera of the scene sees it.
    static bool AnySees(const SpriteRenderer& renderer);
};
