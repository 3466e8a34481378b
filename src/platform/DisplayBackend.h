#pragma once
// The SDL side of a display; only the drawing code of the engine layer includes this.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/Color.h"
#include "platform/Display.h"
#include "platform/Sprite.h"
#include "platform/Text.h"

class Fonts {
public:
    // Checks that the font file opens; throws std::runtime_error naming it when it does not. Needs TTF_Init.
    static void Use(const std::string& path);
    // The font at a pixel size (opened once).
    static TTF_Font* At(int pixelSize);
    static void CloseAll();

private:
    static std::string& path();
    static std::map<int, TTF_Font*>& open();
};

// A text laid out and drawn into one white texture (tinted when copied), cached while it is used.
struct TextBlock {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
};

struct Display::Backend {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;  // off screen: the picture drawn into
    SDL_Renderer* renderer = nullptr;
    int width = 0, height = 0;

    ~Backend();
    // The texture of a picture, made on first use.
    SDL_Texture* TextureOf(const Bitmap& picture);
    // A text's lines at a pixel size, each at most `wrapWidth` wide (0: no wrapping), aligned as `anchor` says.
    TextBlock& TextOf(const std::string& text, int pixelSize, int wrapWidth, TextAnchor anchor);
    // Drops cached texts not drawn for a while.
    void Sweep();

    // Screen rectangles (origin bottom left) to SDL's (origin top left), in whole pixels.
    SDL_Rect ToSdl(const Rect& r) const;

    std::map<uint64_t, SDL_Texture*> pictures;
    struct CachedText { TextBlock block; int64_t lastUsed = 0; };
    std::map<std::tuple<std::string, int, int, int>, CachedText> texts;
    int64_t frame = 0;
};

// Draws the world and the interface of a scene with a backend.
void DrawScene(Display::Backend& backend, SceneObject& root);
