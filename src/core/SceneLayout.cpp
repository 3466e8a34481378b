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

Image& UiImage(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size, Color color) {
    auto& image = UiChild(parent, name, anchor, position, size).AddComponent<Image>();
    image.color = color;
    return image;
}
