#include <stdexcept>

#include "platform/DisplayBackend.h"

std::string& Fonts::path() {
    static std::string fontPath = LUMINO_FONT_PATH;
    return fontPath;
}

std::map<int, TTF_Font*>& Fonts::open() {
    static std::map<int, TTF_Font*> fonts;
    return fonts;
}

void Fonts::Use(const std::string& fontPath) {
    TTF_Font* probe = TTF_OpenFont(fontPath.c_str(), 16);
    if (!probe)
        throw std::runtime_error("the game's font is missing: " + fontPath + " (" + TTF_GetError() +
                                 "); install the package fonts-unifont");
    TTF_CloseFont(probe);
    if (fontPath != path()) CloseAll();
    path() = fontPath;
}

TTF_Font* Fonts::At(int pixelSize) {
    auto& fonts = open();
    if (auto it = fonts.find(pixelSize); it != fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(path().c_str(), pixelSize);
    if (!font) throw std::runtime_error("the game's font is missing: " + path());
    fonts.emplace(pixelSize, font);
    return font;
}

void Fonts::CloseAll() {
    for (auto& [size, font] : open()) TTF_CloseFont(font);
    open().clear();
}
