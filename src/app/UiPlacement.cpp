/*
 * Builds interface objects in layers: Place makes the bare rectangle, Label adds text to one, and
 * LabelledButton joins a coloured image, a centred label and the button component.
 */
#include "app/UiPlacement.h"

#include "platform/Image.h"

namespace {
const Color buttonColor = Color::FromBytes(0x3b, 0x5d, 0xc9);
}

UiRect& Place(SceneObject& parent, std::string name, Vec2 anchor, Vec2 offset, Vec2 size) {
    SceneObject& o = parent.CreateChild(std::move(name));
    auto& rect = o.AddComponent<UiRect>();
    rect.SetAnchors(anchor);
    // With the pivot on the anchor, the offset is measured between matching points: anchor {0, 0}
    // with offset {10, 10} puts the lower left corner 10 units in from the parent's.
    rect.pivot = anchor;
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(offset);
    return rect;
}

Text& Label(SceneObject& parent, std::string name, Vec2 anchor, Vec2 offset, Vec2 size, std::string text,
            int fontSize, TextAnchor alignment) {
    auto& t = Place(parent, std::move(name), anchor, offset, size).object().AddComponent<Text>(std::move(text), fontSize);
    t.alignment = alignment;
    return t;
}

Button& LabelledButton(SceneObject& parent, std::string name, Vec2 anchor, Vec2 offset, Vec2 size, std::string text) {
    SceneObject& o = Place(parent, std::move(name), anchor, offset, size).object();
    o.AddComponent<Image>().color = buttonColor;
    Label(o, "Label", {0.5f, 0.5f}, {}, size, std::move(text));
    return o.AddComponent<Button>();
}
