/*
 * Resets the process-wide input before a test and both input and device after it, so a click or
 * device setting left by one test does not reach the next; the helpers read the off-screen picture
 * and feed in clicks.
 */
#include "support/PlatformTest.h"

#include <filesystem>

#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/UiRect.h"

namespace {
PlatformOptions TestOptions() {
    PlatformOptions options;
    options.audio = false;
    return options;
}
}  // namespace

PlatformTest::PlatformTest() : platform(engine, TestOptions()) { Input::Reset(); }

PlatformTest::~PlatformTest() {
    Input::Reset();
    Device::Reset();
}

int PlatformTest::LitPixels(int x, int y, int width, int height, uint32_t background) {
    int lit = 0;
    for (int j = y; j < y + height; ++j)
        for (int i = x; i < x + width; ++i) lit += screen().Pixel(i, j) != background;
    return lit;
}

void PlatformTest::TapObject(const SceneObject& object) {
    const Rect r = ScreenRectOf(object);
    // Dividing by 2.f keeps the half pixel: x 10 with width 5 gives 12.5.
    Input::InjectClick({r.x + r.width / 2.f, r.y + r.height / 2.f});
    RunFrames(1);
}

std::string PlatformTest::SaveShot(const std::string& name) {
    const auto folder = std::filesystem::temp_directory_path() / "lumino-shots";
    std::filesystem::create_directories(folder);
    const auto file = folder / (name + ".png");
    screen().SavePng(file);
    return file.string();
}
