/*
 * Works out the world rectangle of a sprite from its object's position and scale.
 */
#include "platform/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/SceneObject.h"

Rect SpriteRenderer::WorldBounds() const {
    if (!sprite) return {};
    const Vec3 p = object().position();
    const Vec3 s = object().lossyScale();
    const Vec2 size = sprite.worldSize();
    // Absolute scales keep a mirrored object's size positive.
    const float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
    return {p.x - w * sprite.pivot.x, p.y - h * sprite.pivot.y, w, h};
}
