// Sound recipes: any text is a short, finite sound that can be played, or a fault naming the line.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "platform/SoundSynth.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const SoundRecipe recipe =
            SoundRecipe::Parse("fuzz", std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt");
        const float length = recipe.Length();
        if (!(length >= 0.f && length <= 300.f)) std::abort();
        // A low rate keeps each run quick while every sample still goes through the synthesiser.
        (void)recipe.Render(200);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
