#pragma once
// The SDL side of a display; only the drawing code of the engine layer includes this.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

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

// A text laid out and drawn into one texture in its colour.
struct TextBlock {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
};

// The text pictures drawn lately, by font and size, wrap width, alignment, colour and string; at most `capacity`
// of them beyond those of the frame being drawn, the longest unused going first. The textures of dropped
// pictures are kept for reuse by new pictures of the same size and format (a changing number mostly keeps its
// size), up to `spareCapacity`: making and freeing a texture costs more than refilling one, and freeing one gets
// dearer the more textures are alive.
class TextPictures {
public:
    static constexpr size_t capacity = 512, spareCapacity = 512;
    struct Key {
        TTF_Font* font = nullptr;
        int wrapWidth = 0, column = 0;
        uint32_t colour = 0;
        std::string text;
        friend bool operator==(const Key&, const Key&) = default;
    };

    ~TextPictures();
    // The picture of a key drawn before (now counted as used this frame), or null.
    TextBlock* Find(const Key& key, int64_t frame);
    TextBlock& Add(Key key, TextBlock block, int64_t frame);
    // A texture of a dropped picture with that format and size, or null; it is the caller's from now on.
    SDL_Texture* TakeSpare(uint32_t format, int width, int height);
    // Drops the longest unused pictures beyond the capacity, keeping those used since `frame`.
    void Trim(int64_t frame);
    size_t size() const { return index.size(); }

private:
    struct Entry {
        Key key;
        TextBlock block;
        int64_t lastUsed = 0;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    static uint64_t SpareKey(uint32_t format, int width, int height);

    std::list<Entry> recent;  // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index;
    std::unordered_multimap<uint64_t, SDL_Texture*> spare;
};

struct Display::Backend {
    // The one pixel format of the screen, the pictures and the texts (SDL_ttf's): copies never convert.
    static constexpr uint32_t pixelFormat = SDL_PIXELFORMAT_ARGB8888;
    // Scaled copies kept beyond those of the frame being drawn (see ScaledOf).
    static constexpr size_t scaledCapacity = 384;

    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;  // off screen: the picture drawn into
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* screen = nullptr;  // window: the game screen at its own size, then scaled into the window
    bool software = false;  // SDL's software renderer: scaling and blending cost per pixel
    int width = 0, height = 0;

    // A picture's texture, and whether it has no see-through pixel (drawn without blending unless faded).
    struct Picture {
        SDL_Texture* texture = nullptr;
        bool opaque = false;
    };

    ~Backend();
    // The texture of a picture, made on first use.
    const Picture& PictureOf(const Bitmap& picture);
    // Draws a part of a picture into a screen rectangle, tinted, turned about `centre` and flipped. On the
    // software renderer an unturned picture drawn at another size is copied from a scaled copy made once per
    // size: SDL has no fast path for a scaled (let alone scaled and blended) copy.
    void DrawPicture(const Bitmap& picture, const SDL_Rect& part, const SDL_Rect& onScreen, SDL_Color tint,
                     double angle = 0.0, const SDL_Point* centre = nullptr, SDL_RendererFlip flip = SDL_FLIP_NONE);
    // A text's lines at a pixel size in a colour, each at most `wrapWidth` wide (0: no wrapping), aligned as
    // `anchor` says; drawn once per change of any of them.
    TextBlock& TextOf(const std::string& text, int pixelSize, int wrapWidth, TextAnchor anchor, SDL_Color colour);
    // Ends a frame: drops the text pictures the cache has no room for.
    void Sweep();

    // Screen rectangles (origin bottom left) to SDL's (origin top left), in whole pixels.
    SDL_Rect ToSdl(const Rect& r) const;

    std::map<uint64_t, Picture> pictures;
    TextPictures texts;
    int64_t frame = 0;

private:
    struct ScaledKey {
        uint64_t picture;
        int x, y, w, h, width, height;
        friend bool operator==(const ScaledKey&, const ScaledKey&) = default;
    };
    struct ScaledKeyHash {
        size_t operator()(const ScaledKey& k) const;
    };
    struct Scaled {
        SDL_Texture* texture = nullptr;
        int64_t lastUsed = 0;
    };
    // A part of a picture scaled (nearest pixel) to a size, made on first use; null when it cannot be made.
    SDL_Texture* ScaledOf(const Bitmap& picture, const SDL_Rect& part, int width, int height);
    // Draws a one-pixel part into the shown part of a screen rectangle as tiles of one small scaled copy: a copy
    // of the whole size would hold up to 2 MB (a screen-sized panel) for one colour.
    void DrawTiles(const Bitmap& picture, const SDL_Rect& part, const SDL_Rect& onScreen, SDL_Color tint, bool opaque);
    static constexpr int tileSide = 128;
    // Drops the scaled copies not drawn in this frame or the last once there are more than the capacity.
    void TrimScaled();

    std::unordered_map<ScaledKey, Scaled, ScaledKeyHash> scaled;
};

// Draws the world and the interface of a scene with a backend.
void DrawScene(Display::Backend& backend, SceneObject& root);
