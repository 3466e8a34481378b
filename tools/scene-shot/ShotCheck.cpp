// shot-check: fails when a picture of the scene is missing or blank.
//
//   shot-check FILE.png
//
// Reads the picture as a sprite and counts the pixels that differ from its bottom-left corner; a picture of
// one colour, or with almost nothing drawn over its background, gives exit code 1.
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "platform/Sprite.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: shot-check FILE.png\n");
        return 2;
    }
    try {
        const std::filesystem::path file = argv[1];
        if (file.extension() != ".png" || !std::filesystem::exists(file))
            throw std::runtime_error("no picture at " + file.string());
        SpriteSets::SetFolder(file.parent_path().empty() ? "." : file.parent_path());
        const Sprite& picture = SpriteSets::Load(file.stem().string())[0];
        const Bitmap& pixels = *picture.picture;
        const uint32_t background = pixels.At(0, pixels.height - 1);
        long drawn = 0;
        for (uint32_t pixel : pixels.pixels) drawn += pixel != background;
        const long needed = static_cast<long>(pixels.pixels.size()) / 200;  // half a per cent
        std::printf("%s: %ld of %zu pixels drawn over the background\n", file.c_str(), drawn, pixels.pixels.size());
        return drawn >= needed ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "shot-check: %s\n", e.what());
        return 1;
    }
}
