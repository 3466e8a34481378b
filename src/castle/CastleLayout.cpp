/*
 * Builds the castle's basic controls as children placed from the centre of their parent. The
 * functions return a reference to the part a caller goes on to wire, such as the Button whose
 * onClick it fills. Panels and marks start hidden, so the code that uses them has to show them.
 */
#include "castle/CastleLayout.h"

#include "core/SceneLayout.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "platform/UiRect.h"
#include "text/Language.h"

namespace castle_layout {

SceneObject& Panel(SceneObject& parent, const char* name, Vec2 position, Vec2 size) {
    SceneObject& panel = PlaceChild(parent, name, {0.5f, 0.5f}, position, size).object();
    panel.AddComponent<Image>().color = panelColor;
    panel.SetShown(false);
    return panel;
}

Text& Label(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size, const std::string& text,
            int fontSize) {
    return UiLabel(parent, name.c_str(), {0.5f, 0.5f}, position, size, text, fontSize);
}

Button& TextButton(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size, const std::string& text,
                   Language* language, const LangTexts* words) {
    SceneObject& object = PlaceChild(parent, name, {0.5f, 0.5f}, position, size).object();
    object.AddComponent<Image>().color = buttonColor;
    // When words is given, text is ignored, which is why callers with a table pass an empty
    // string. The binding also needs the language; words alone gives the current language's text
    // with no binding.
    Text& label = Label(object, "Label", {}, size, words ? CurrentText(*words) : text);
    if (language && words) language->Bind(label, *words);
    return object.AddComponent<Button>();
}

Button& PictureButton(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size, const Picture& picture) {
    Image& image = PictureAt(parent, name, position, size, picture);
    image.preserveAspect = true;
    return image.object().AddComponent<Button>();
}

Image& PictureAt(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size, const Picture& picture) {
    auto& image = PlaceChild(parent, name, {0.5f, 0.5f}, position, size).object().AddComponent<Image>();
    // With an empty picture the image gets no sprite here, as for the power user's avatar.
    if (!picture.empty()) image.sprite = SpriteOf(picture);
    return image;
}

SceneObject& Mark(SceneObject& parent, const std::string& name, Vec2 position) {
    SceneObject& mark = PlaceChild(parent, name, {0.5f, 0.5f}, position, {14.f, 14.f}).object();
    mark.AddComponent<Image>().color = markColor;
    mark.SetShown(false);
    return mark;
}

}  // namespace castle_layout
