#pragma once
#include <array>
#include <memory>
#include <string>

#include "platform/Ref.h"
#include "platform/SceneObject.h"

// A picture of a record: the name of a sprite in data/sprites/ ("" = none). The scene resolves it when shown.
using Picture = std::string;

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
