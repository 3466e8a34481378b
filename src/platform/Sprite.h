#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Color.h"
#include "platform/Vec.h"

// A picture in memory: RGBA pixels, 8 bits each, rows from the top.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xRRGGBBAA

    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // A number no other picture of this run has: drawing back-ends key their caches by it.
    uint64_t id = NextId();
    static uint64_t NextId();
};

// One frame of a sprite set: a rectangle of a picture (in picture pixels, rows from the top) and its pivot.
struct Sprite {
    std::shared_ptr<const Bitmap> picture;
    int x = 0, y = 0, width = 0, height = 0;
    // The point the sprite is placed by, as a fraction of its size from the bottom left.
    Vec2 pivot{0.5f, 0.5f};
    // Bitmap pixels per world unit: 1 makes a 16-pixel tile 16 units wide.
    float pixelsPerUnit = 1.f;
    std::string name;  // "hero#3": its set and frame index

    explicit operator bool() const { return picture != nullptr; }
    friend bool operator==(const Sprite& a, const Sprite& b) {
        return a.picture == b.picture && a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
    // The size in world units.
    Vec2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
};

// The frames of one sprite set, in order.
struct SpriteSet {
    std::string name;
    std::vector<Sprite> frames;

    size_t size() const { return frames.size(); }
    // Frame i; throws std::out_of_range naming the set past the end.
    const Sprite& operator[](size_t index) const;
};

// Sprite sets by name from the sprite folder: "name.txt" (the text grid format, see data/sprites/README.md)
// or "name.png" (one frame, or a strip of square frames when wider than high). Loaded once, then kept.
class SpriteSets {
public:
    // The set with the name; throws std::runtime_error naming it when there is no such file or it is malformed.
    static const SpriteSet& Load(std::string_view name);
    // Whether a set of that name exists (loaded or on disk).
    static bool Exists(std::string_view name);
    // Reads sets from another folder from now on; forgets the loaded ones when it is a new folder.
    static void SetFolder(std::filesystem::path folder);
    static const std::filesystem::path& folder();
    // Adds or replaces a set made in code.
    static void Put(SpriteSet set);

    // Reads the text grid format; `origin` names the source in error messages.
    static SpriteSet ParseTextGrid(std::string_view name, std::string_view text, std::string_view origin);
    // A single-colour picture of a size: handy for panels and tests.
    static Sprite Solid(int width, int height, Color color = Color::White());
};
