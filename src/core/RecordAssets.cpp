/*
 * Resolves a record's language texts and picture names when they are needed, so records can hold
 * plain strings.
 */
#include "core/RecordAssets.h"

#include <charconv>

#include "platform/Sprite.h"
#include "text/Language.h"

const std::string& CurrentText(const LangTexts& texts) {
    const int lang = Language::currLang;
    return texts[lang >= 0 && lang < static_cast<int>(texts.size()) ? static_cast<size_t>(lang) : 0];
}

std::pair<std::string, int> SplitPicture(const Picture& picture) {
    const size_t hash = picture.rfind('#');
    if (hash == std::string::npos) return {picture, 0};
    int frame = -1;
    const char* begin = picture.data() + hash + 1;
    const char* end = picture.data() + picture.size();
    auto [stop, error] = std::from_chars(begin, end, frame);
    // A bad suffix gives frame -1, which callers reject: "hero#" has no digits, "hero#3a" has text
    // left over. "hero#3" gives 3.
    if (error != std::errc() || stop != end || begin == end) frame = -1;
    return {picture.substr(0, hash), frame};
}

Sprite SpriteOf(const Picture& picture) {
    if (picture.empty()) return {};
    const auto [set, frame] = SplitPicture(picture);
    // Tested before the cast, which would turn -1 into a huge index.
    if (frame < 0) throw std::runtime_error("picture '" + picture + "' names no frame");
    return SpriteSets::Load(set)[static_cast<size_t>(frame)];
}
