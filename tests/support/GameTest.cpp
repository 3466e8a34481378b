/*
 * Builds the session with the splash held still, and works the guide through real taps and screen
 * rectangles. The guide helpers let frames run around their taps, because the guide's text and its
 * changes of line need time to play out.
 */
#include "support/GameTest.h"

#include "core/DisplayWindow.h"
#include "platform/SceneObject.h"
#include "platform/UiRect.h"

GameTest::GameTest()
    : session(engine, LUMINO_DATA_DIR, {"game test pass phrase", EncryptedPreferenceStore::KdfLimits::Light(), {}}) {
    // The splash holds still, so that the title (which closes every window) never opens under a test's screens.
    window(Windows::SplashWindow).SetEnabled(false);
    RunFrames(1);
}

bool GameTest::GuideTakesATap() {
    auto& guide = static_cast<DisplayWindow&>(window(Windows::DisplayWindow));
    if (!guide.object().shownSelf()) return false;
    RunSeconds(4.0);  // the first line typed out
    const int line = guide.GetArrayPos();
    TapObject(*guide.object().Find("Panel"));
    RunSeconds(1.0);
    // A hidden guide has already given false above; a tap that leaves the line position unchanged
    // gives false too.
    return guide.GetArrayPos() != line;
}

bool GameTest::GuideCovers(const SceneObject& shown) {
    auto& guide = static_cast<DisplayWindow&>(window(Windows::DisplayWindow));
    const Rect area = ScreenRectOf(shown);
    const bool frameCovers = guide.charBorder->shownSelf() && ScreenRectOf(*guide.charBorder).Overlaps(area);
    return frameCovers || ScreenRectOf(guide.display->object()).Overlaps(area);
}

void GameTest::TapThroughTheGuide(int taps) {
    auto& guide = static_cast<DisplayWindow&>(window(Windows::DisplayWindow));
    // Whether the guide shows is asked again before each tap, so once it has closed no further tap
    // is made at its place.
    for (int tap = 0; tap < taps && guide.object().shownSelf(); ++tap) {
        TapObject(*guide.object().Find("Panel"));
        RunSeconds(0.6);
    }
}

bool GameTest::WhollyInside(const SceneObject& inner, const SceneObject& outer) {
    const Rect in = ScreenRectOf(inner), out = ScreenRectOf(outer);
    // Shared edges count as inside, so a rectangle lies wholly inside itself.
    return in.x >= out.x && in.y >= out.y && in.xMax() <= out.xMax() && in.yMax() <= out.yMax();
}
