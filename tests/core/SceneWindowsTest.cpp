/*
 * Checks that windows are registered in a fixed order and that opening one hides the one before.
 * One fixture fills a bare SceneAssembly by hand; the other uses the finished scene of GameTest
 * and asks which window is shown. Windows values count from 1 and list places from 0, and
 * WindowIndex turns the first into the second.
 */
#include "core/WindowManager.h"

#include <stdexcept>

#include "battle/GameOverWindow.h"
#include "castle/CastleWindow.h"
#include "core/CoreScene.h"
#include "core/Helpers.h"
#include "core/SaveLoad.h"
#include "core/SplashWindow.h"
#include "support/EngineTest.h"
#include "support/GameTest.h"

namespace {
class SceneWindowsTest : public GameTest {};
class SceneAssemblyTest : public EngineTest {};
}  // namespace

// The manager opens a window by its place in the list, so a room that makes its window too early or too late
// must stop the start rather than open the wrong screen.
TEST_F(SceneAssemblyTest, StopsOnAWindowMadeOutOfTheWindowOrder) {
    SceneAssembly scene;
    // The first place belongs to the splash window, so another is refused while the list is empty.
    // A second splash is refused as well, and the final count of 1 shows that a refused window is
    // not left in the list.
    EXPECT_THROW(scene.AddWindow<GameOverWindow>(Windows::GameOverWindow), std::logic_error);
    scene.AddWindow<SplashWindow>(Windows::SplashWindow);
    EXPECT_THROW(scene.AddWindow<SplashWindow>(Windows::SplashWindow), std::logic_error);
    EXPECT_EQ(scene.core.windows.size(), 1u);
}

TEST_F(SceneWindowsTest, StartUpShowsOnlyTheSplashAfterTheGreetingWasClosedAgain) {
    EXPECT_EQ(GenericWindow::manager.get(), &manager());
    EXPECT_EQ(Helpers::staticHelper.get(), &helpers());
    EXPECT_EQ(manager().windows.size(), 13u);
    EXPECT_EQ(manager().currentWindowID, 0);
    for (int value = 1; value <= 13; ++value) {
        const auto which = static_cast<Windows>(value);
        EXPECT_EQ(Shown(which), which == Windows::SplashWindow) << value;
    }
}

TEST_F(SceneWindowsTest, TheCastleNavigatesToTheDungeonStoryAndDefenceScreens) {
    auto& castle = static_cast<CastleWindow&>(window(Windows::CastleWindow));
    struct Case { void (GenericWindow::*button)(); Windows opens; };
    for (auto [button, opens] : {Case{&GenericWindow::OnNextWindow, Windows::GameWindow},
                                 Case{&GenericWindow::OnAnotherWindow, Windows::StoryWindow},
                                 Case{&GenericWindow::OnFourthWindow, Windows::DefenceWindow}}) {
        // The round before left another screen open, so the castle is opened again before its next
        // button is pressed.
        manager().Open(WindowIndex(Windows::CastleWindow), true);
        (castle.*button)();
        EXPECT_TRUE(Shown(opens)) << static_cast<int>(opens);
        EXPECT_FALSE(Shown(Windows::CastleWindow));
        EXPECT_EQ(manager().currentWindowID, WindowIndex(opens));
    }
}
