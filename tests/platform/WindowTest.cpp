#include <gtest/gtest.h>

#include "platform/Device.h"
#include "platform/Display.h"
#include "platform/Platform.h"
#include "support/EngineTest.h"

// Runs on SDL's dummy video driver (set by ctest): a real window back-end with no display behind it.
TEST_F(EngineTest, TheWindowTurnsWithTheOrientationAndKeepsDrawing) {
    PlatformOptions options;
    options.window = true;
    options.audio = false;
    Platform platform(engine, options);
    ASSERT_NE(platform.window(), nullptr);
    EXPECT_EQ(platform.offscreen(), nullptr);
    RunFrames(2);
    EXPECT_EQ(Device::screenWidth(), 540);
    Device::SetOrientation(Device::Orientation::LandscapeLeft);
    RunFrames(1);
    EXPECT_EQ(Device::screenWidth(), 960);
    EXPECT_EQ(Device::screenHeight(), 540);
    Device::SetOrientation(Device::Orientation::LandscapeRight);  // still landscape: no change
    EXPECT_EQ(platform.display().width(), 960);
    Device::SetOrientation(Device::Orientation::Portrait);
    RunFrames(1);
    EXPECT_EQ(Device::screenHeight(), 960);
    Device::Reset();
}
