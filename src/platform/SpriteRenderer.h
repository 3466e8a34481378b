#pragma once
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Sprite.h"

// Draws a sprite at its object's position in the world, seen through the main camera. Renderers draw in
// order of sorting layer, then sorting order, then scene order; later ones cover earlier ones.
class SpriteRenderer : public Component {
public:
    Sprite sprite;
    Color color = Color::White();
    // Mirrors the sprite left to right (and top to bottom).
    bool flipX = false;
    bool flipY = false;
    int sortingLayer = 0;
    int sortingOrder = 0;

    // The world rectangle the sprite covers now (empty without a sprite).
    Rect WorldBounds() const;
};
