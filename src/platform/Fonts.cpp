/*
 * Keeps opened fonts and finished text textures for reuse. Fonts holds one open font per pixel
 * size of the current file, and TextPictures holds text blocks in a list, newest use first, with
 * an index into it. Trim moves textures from the old end into a spare pool, from which TakeSpare
 * hands them out again by format and size.
 */
#include <functional>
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
    // Opened once as a test before anything changes, so a missing file throws and leaves the old
    // path and its fonts in use.
    TTF_Font* probe = TTF_OpenFont(fontPath.c_str(), 16);
    if (!probe)
        throw std::runtime_error("the game's font is missing: " + fontPath + " (" + TTF_GetError() +
                                 "); install the package fonts-unifont");
    TTF_CloseFont(probe);
    // The open fonts belong to the old file and At would go on returning them. Closing them makes
    // every font pointer handed out earlier invalid.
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

TextPictures::~TextPictures() {
    for (auto& entry : recent) SDL_DestroyTexture(entry.block.texture);
    for (auto& [size, texture] : spare) SDL_DestroyTexture(texture);
}

uint64_t TextPictures::SpareKey(uint32_t format, int width, int height) {
    // Format, width and height take separate bits while both sizes stay below 65536: 256 by 32
    // gives 256 * 65536 + 32 in the low half.
    return static_cast<uint64_t>(format) << 32 ^ static_cast<uint64_t>(width) << 16 ^ static_cast<uint64_t>(height);
}

SDL_Texture* TextPictures::TakeSpare(uint32_t format, int width, int height) {
    const auto found = spare.find(SpareKey(format, width, height));
    if (found == spare.end()) return nullptr;
    SDL_Texture* texture = found->second;
    // Out of the pool, the texture is the caller's to keep or destroy.
    spare.erase(found);
    return texture;
}

size_t TextPictures::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<std::string>{}(k.text);
    for (size_t part : {std::hash<const void*>{}(k.font), static_cast<size_t>(k.wrapWidth),
                        static_cast<size_t>(k.column), static_cast<size_t>(k.colour)})
        h ^= part + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

TextBlock* TextPictures::Find(const Key& key, int64_t frame) {
    const auto found = index.find(key);
    if (found == index.end()) return nullptr;
    // Splicing moves the node without copying it, so the iterators held in `index` stay valid.
    recent.splice(recent.begin(), recent, found->second);
    found->second->lastUsed = frame;
    return &found->second->block;
}

TextBlock& TextPictures::Add(Key key, TextBlock block, int64_t frame) {
    // The key is copied here and moved only on the next line. It must not be in the index yet,
    // since emplace would keep the old entry.
    recent.push_front({key, block, frame});
    index.emplace(std::move(key), recent.begin());
    return recent.front().block;
}

void TextPictures::Trim(int64_t frame) {
    // Blocks used in this frame stay, even if that leaves more than `capacity`.
    while (index.size() > capacity && recent.back().lastUsed < frame) {
        SDL_Texture* texture = recent.back().block.texture;
        uint32_t format = 0;
        int width = 0, height = 0;
        if (spare.size() < spareCapacity && SDL_QueryTexture(texture, &format, nullptr, &width, &height) == 0)
            spare.emplace(SpareKey(format, width, height), texture);
        else
            SDL_DestroyTexture(texture);
        // Erased before the list node, because the key is read from that node.
        index.erase(recent.back().key);
        recent.pop_back();
    }
}
