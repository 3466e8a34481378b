/*
 * Builds the common interface pieces of the scene layouts in layers: UiChild places a rectangle,
 * UiText and UiImage add a component to it, and UiLabel and UiBar build on those two. Each
 * function returns a reference to what it made, so the caller can go on adjusting it.
 */
#include "core/SceneLayout.h"

#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "platform/UiRect.h"

SceneObject& Menu(SceneObject& parent, const char* name) {
    SceneObject& menu = parent.CreateChild(name);
    menu.SetShown(false);
    return menu;
}

SceneObject& Stretched(SceneObject& parent, const char* name) {
    SceneObject& child = parent.CreateChild(name);
    child.AddComponent<UiRect>().Stretch();
    return child;
}

SceneObject& UiChild(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
    return PlaceChild(parent, name, anchor, position, size).object();
}

Text& UiText(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size, int fontSize) {
    auto& text = UiChild(parent, name, anchor, position, size).AddComponent<Text>();
    text.fontSize = fontSize;
    return text;
}

Text& UiLabel(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size, const std::string& words,
              int fontSize, Color color) {
    Text& label = UiText(parent, name, anchor, position, size, fontSize);
    label.text = words;
    label.alignment = TextAnchor::MiddleCenter;
    label.color = color;
    return label;
}

Image& UiImage(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size, Color color) {
    auto& image = UiChild(parent, name, anchor, position, size).AddComponent<Image>();
    image.color = color;
    return image;
}

SceneObject& UiBar(SceneObject& parent, const char* name, Vec2 position, Vec2 size, Color back, Color fill,
                   bool vertical) {
    // The back is the fill's parent, so moving or hiding the back takes the fill along.
    SceneObject& bar = UiImage(parent, name, {0.5f, 0.5f}, position, size, back).object();
    // The fill starts at the full size of the back, anchored at the middle of its left edge, or of
    // its bottom edge when vertical.
    return UiImage(bar, "Fill", vertical ? Vec2{0.5f, 0.f} : Vec2{0.f, 0.5f}, {}, size, fill).object();
}
