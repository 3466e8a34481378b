#pragma once
#include "app/GameScene.h"
#include "core/DisplayWindow.h"
#include "core/GenericWindow.h"
#include "core/RecordLoader.h"
#include "core/SplashWindow.h"
#include "core/WindowManager.h"
#include "map/CustomMapLoader.h"
#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/Sprite.h"
#include "support/PlatformTest.h"

// The game core's scene as the game builds it, without authored records (the message windows read none), on
// the engine layer drawing off screen, at 60 frames a second. The window manager has started. A speaker's
// portrait "test_face" is a plain square of faceColour.
class MessageWindowsTest : public PlatformTest {
protected:
    static constexpr uint32_t faceColour = 0xE6AA5AFF;

    MessageWindowsTest() {
        SpriteSets::Put({"test_face", {SpriteSets::Solid(16, 16, Color::FromBytes(0xE6, 0xAA, 0x5A))}});
        scene = BuildGameScene(engine, records, levels, ReadSceneValues(std::filesystem::path(LUMINO_DATA_DIR) / "scene.json"));
        // The splash holds still, so that the title (which closes every window) never opens under the windows
        // these tests time.
        window<SplashWindow>(Windows::SplashWindow).SetEnabled(false);
        RunFrames(1);
    }

    SaveLoad& sl() { return *scene.saveLoad; }
    WindowManager& manager() { return *scene.manager; }
    template <class T>
    T& window(Windows which) {
        return static_cast<T&>(*scene.windows.at(static_cast<size_t>(WindowIndex(which))));
    }
    DisplayWindow& dw() { return window<DisplayWindow>(Windows::DisplayWindow); }
    bool Shown(Windows which) { return scene.windows.at(static_cast<size_t>(WindowIndex(which)))->object().shownSelf(); }
    // A tap in the middle of the screen, and the frame that delivers it.
    void TapScreen() {
        Input::InjectClick({Device::screenWidth() / 2.f, Device::screenHeight() / 2.f});
        RunFrames(1);
    }

    RecordSet records;
    StoryLevels levels;
    CoreScene scene;
};
