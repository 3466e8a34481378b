#pragma once
#include <array>
#include <memory>
#include <string>
#include <utility>

#include "platform/Ref.h"
#include "platform/SceneObject.h"

// A picture of a record: the name of a sprite set in data/sprites/, optionally with a frame ("hero_knight" is
// frame 0, "hero_knight#3" frame 3); "" is none. The screens turn it into a sprite with SpriteOf.
using Picture = std::string;
struct Sprite;
// The sprite a picture names; an empty sprite for "". Stops (std::runtime_error) on a set or frame that is
// missing; the record loader has checked every picture of the authored records.
Sprite SpriteOf(const Picture& picture);
// The set and frame a picture names.
std::pair<std::string, int> SplitPicture(const Picture& picture);

// One text per language: English, Japanese, Korean, German (indexed by Language::currLang).
using LangTexts = std::array<std::string, 4>;
// The text of the current language (English when the language number is out of range).
const std::string& CurrentText(const LangTexts& texts);

// A colour of a record, red, green, blue and alpha from 0 to 1.
using RecordColour = std::array<float, 4>;

// An object template named by a record: the scene assembly finds the template by its name and fills `object`.
struct ObjectTemplate {
    std::string name;
    Ref<SceneObject> object;
};
