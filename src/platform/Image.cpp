/*
 * Resizes the object's UiRect to the sprite's width and height in pixels, and changes nothing when
 * either the sprite or the UiRect is absent.
 */
#include "platform/Image.h"

#include "platform/SceneObject.h"
#include "platform/UiRect.h"

void Image::SetNativeSize() {
    if (!sprite) return;
    if (auto* rect = object().GetComponent<UiRect>())
        rect->SetSize({static_cast<float>(sprite.width), static_cast<float>(sprite.height)});
}
