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

TEST(WindowSize, TheGameScreenFitsTheDisplayByWholeFactorsElseByItsShape) {
    struct Case { PixelSize game, area, fitted; };
    for (auto [game, area, fitted] : {
             Case{{540, 960}, {1280, 770}, {433, 770}},    // a 1280 x 800 laptop less its panel
             Case{{540, 960}, {1366, 738}, {415, 738}},    // 1366 x 768
             Case{{540, 960}, {1920, 1050}, {540, 960}},   // full HD: once
             Case{{540, 960}, {3840, 2130}, {1080, 1920}}, // 4K: twice
             Case{{540, 960}, {500, 2000}, {500, 888}},    // narrower than the game screen
             Case{{960, 540}, {1366, 738}, {960, 540}},    // landscape
             Case{{960, 540}, {800, 600}, {800, 450}},
             Case{{540, 960}, {540, 960}, {540, 960}},     // exactly once
             Case{{540, 960}, {0, 0}, {540, 960}},         // no display known
         }) {
        const PixelSize got = FitGameScreen(game, area);
        EXPECT_EQ(got, fitted) << area.width << " x " << area.height << ": " << got.width << " x " << got.height;
        EXPECT_LE(got.width, std::max(area.width, game.width));
        EXPECT_LE(got.height, std::max(area.height, game.height));
    }
}

// Below the game screen's size a picture smoothed to the window keeps every stroke; dropping pixels would not.
TEST(WindowSize, TheGameScreenIsSmoothedExactlyWhereTheWindowIsSmallerThanIt) {
    struct Case { PixelSize window; GameScreenScaling scaling; };
    for (auto [window, scaling] : {
             Case{{360, 640}, {{360, 640}, true}},
             Case{{450, 800}, {{450, 800}, true}},
             Case{{1280, 770}, {{433, 770}, true}},    // a 1280 x 800 laptop
             Case{{539, 960}, {{539, 958}, true}},
             Case{{540, 960}, {{540, 960}, false}},    // once: sharp
             Case{{1920, 1050}, {{540, 960}, false}},
             Case{{1080, 1920}, {{1080, 1920}, false}},  // twice: sharp
             Case{{0, 0}, {{540, 960}, false}},        // no window size known
         }) {
        const GameScreenScaling got = ScaleGameScreen({540, 960}, window);
        EXPECT_EQ(got, scaling) << window.width << " x " << window.height << ": " << got.size.width << " x "
                                << got.size.height << (got.smooth ? " smooth" : " sharp");
    }
}

// SDL's dummy display is 1024 x 768: shorter than the portrait game screen.
TEST_F(EngineTest, TheWindowOpensResizesAndGoesFullScreenWithinTheDisplay) {
    PlatformOptions options;
    options.window = true;
    options.audio = false;
    Platform platform(engine, options);
    WindowDisplay& window = *platform.window();
    EXPECT_EQ(window.windowSize(), (PixelSize{432, 768}));
    EXPECT_EQ(window.shownSize(), (PixelSize{432, 768}));
    Device::SetOrientation(Device::Orientation::LandscapeLeft);
    RunFrames(1);
    EXPECT_EQ(window.windowSize(), (PixelSize{960, 540}));
    EXPECT_EQ(window.shownSize(), (PixelSize{960, 540}));  // once, whole
    Device::SetOrientation(Device::Orientation::Portrait);
    window.SetFullscreen(true);
    RunFrames(1);
    EXPECT_EQ(window.shownSize(), (PixelSize{432, 768}));
    window.SetFullscreen(false);
    RunFrames(1);
    EXPECT_EQ(window.shownSize(), (PixelSize{432, 768}));
    Device::Reset();
}
