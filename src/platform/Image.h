#pragma once
#include "platform/Sprite.h"
#include "platform/UiGraphic.h"

// A sprite (or a plain colour when it has none) filling an interface rectangle. A filled image shows only a part
// of itself, `fillAmount` from 0 to 1, from the left or bottom edge (fill origin 0) or the right or top (1).
class Image : public UiGraphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical };

    Sprite sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.f;
    bool preserveAspect = false;

    Image() = default;
    explicit Image(Sprite sprite, Color color = Color::White()) : sprite(std::move(sprite)) { this->color = color; }

    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();
};
