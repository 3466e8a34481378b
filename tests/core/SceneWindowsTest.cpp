#include "core/WindowManager.h"

#include "castle/CastleWindow.h"
#include "core/Helpers.h"
#include "core/SaveLoad.h"
#include "support/GameTest.h"

namespace {
class SceneWindowsTest : public GameTest {};
}  // namespace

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
        manager().Open(WindowIndex(Windows::CastleWindow), true);
        (castle.*button)();
        EXPECT_TRUE(Shown(opens)) << static_cast<int>(opens);
        EXPECT_FALSE(Shown(Windows::CastleWindow));
        EXPECT_EQ(manager().currentWindowID, WindowIndex(opens));
    }
}
