// Animation controllers: any text is a controller whose every frame and event is inside its sprite set and
// whose speed is finite, or a fault naming the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "platform/Animator.h"
#include "platform/Sprite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool folderSet = (SpriteSets::SetFolder(LUMINO_DATA_DIR "/sprites"), true);
    (void)folderSet;
    try {
        const AnimatorController controller = AnimatorController::Parse(
            "fuzz", std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.anim.json");
        for (const auto& [name, state] : controller.states) {
            const SpriteSet& set = SpriteSets::Load(state.spriteSet);
            for (int frame : state.frames) (void)set[static_cast<size_t>(frame)];
            for (const auto& event : state.events)
                if (event.frame < 0 || static_cast<size_t>(event.frame) >= state.frames.size()) std::abort();
            if (!(state.framesPerSecond > 0.f && state.framesPerSecond <= 1000.f)) std::abort();
        }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
