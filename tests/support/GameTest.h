#pragma once
#include "app/CoreSession.h"
#include "core/GenericWindow.h"
#include "support/PlatformTest.h"
#include "support/ScopedEnvironment.h"

class SaveLoad;
class Helpers;
class WindowManager;

// The real scene with the real data, built as the program builds it, on the fake clock and calendar and fixed
// seeds, drawn off-screen without sound, with the player's data folder (and so both stores) in the session's
// fresh folder. The window manager has started: the splash shows, and holds still (a test of the splash lets it
// run).
class GameTest : public PlatformTest {
protected:
    GameTest();

    SaveLoad& sl() { return *scene().saveLoad; }
    Helpers& helpers() { return *scene().helpers; }
    WindowManager& manager() { return *scene().manager; }
    const CoreScene& scene() const { return session.scene(); }
    // The window at a Windows value.
    GenericWindow& window(Windows which) { return *scene().windows.at(static_cast<size_t>(WindowIndex(which))); }
    // Whether the window's object is shown.
    bool Shown(Windows which) { return window(which).object().shownSelf(); }
    // Whether the guide is speaking and a tap on its panel, once the line has typed out, moves it to the next
    // line: so the guide lies over whatever screen it speaks of.
    bool GuideTakesATap();
    // Whether the guide's panel or the frame with its name lies over any part of `shown`.
    bool GuideCovers(const SceneObject& shown);
    // Whether `inner`'s rectangle lies wholly inside `outer`'s on the screen.
    static bool WhollyInside(const SceneObject& inner, const SceneObject& outer);
    // Taps the guide's panel until it has closed (at most `taps` times).
    void TapThroughTheGuide(int taps = 20);

    CoreSession session;
    ScopedEnvironment dataHomeVariable{"LUMINO_DATA_HOME", session.storeFolder().string()};
};
