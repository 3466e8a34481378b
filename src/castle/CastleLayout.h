#pragma once
#include <string>

#include "core/Palette.h"
#include "core/RecordAssets.h"
#include "platform/Button.h"
#include "platform/Color.h"
#include "platform/Vec.h"

class Image;
class Language;
class SceneObject;
class Text;

// The controls the castle's screens are laid out with.
namespace castle_layout {
inline constexpr Color panelColor = palette::slate;
inline constexpr Color buttonColor = palette::plum;
inline constexpr Color markColor = Color::FromBytes(0xe4, 0x3b, 0x44);

// A full panel of a menu: a hidden child with a backdrop of the panel colour.
SceneObject& Panel(SceneObject& parent, const char* name, Vec2 position, Vec2 size);
// A text centred in its rectangle.
Text& Label(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size, const std::string& text,
            int fontSize = 16);
// A button of the button colour with a label, bound to a table of the languages when one is given.
Button& TextButton(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size, const std::string& text,
                   Language* language = nullptr, const LangTexts* words = nullptr);
// A button that is a picture.
Button& PictureButton(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size, const Picture& picture);
// A picture in a rectangle.
Image& PictureAt(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size, const Picture& picture);
// A small red notification mark, hidden.
SceneObject& Mark(SceneObject& parent, const std::string& name, Vec2 position);
}  // namespace castle_layout
