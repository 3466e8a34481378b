// Sprite text grids: any text is a set whose frames lie inside its picture, or a fault naming the line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "platform/Sprite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const SpriteSet set =
            SpriteSets::ParseTextGrid("fuzz", std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt");
        for (const Sprite& frame : set.frames) {
            const Bitmap& picture = *frame.picture;
            if (picture.pixels.size() != static_cast<size_t>(picture.width) * picture.height) std::abort();
            if (frame.x < 0 || frame.y < 0 || frame.x + frame.width > picture.width ||
                frame.y + frame.height > picture.height)
                std::abort();
            (void)picture.At(frame.x + frame.width - 1, frame.y + frame.height - 1);
            const Vec2 size = frame.worldSize();
            if (!(size.x < 1e30f && size.y < 1e30f)) std::abort();
        }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
