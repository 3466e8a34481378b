#pragma once
#include <string>

#include "platform/Display.h"
#include "platform/Platform.h"
#include "support/EngineTest.h"

// A running engine with the engine layer around it, drawing into an off-screen picture of a phone-sized
// screen (540 by 960); no window, no sound.
class PlatformTest : public EngineTest {
protected:
    PlatformTest();
    ~PlatformTest() override;

    OffscreenDisplay& screen() { return *platform.offscreen(); }
    // Counts the pixels of a screen rectangle (origin bottom left) that are not the background colour.
    int LitPixels(int x, int y, int width, int height, uint32_t background = 0x000000FF);
    // Taps the middle of an interface object and runs a frame.
    void TapObject(const SceneObject& object);
    // Writes the screen to a PNG under the test output folder and returns its path (for looking at).
    std::string SaveShot(const std::string& name);

    Platform platform;
};
