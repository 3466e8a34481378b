#include <gtest/gtest.h>

#include "app/Scene.h"
#include "core/GenericWindow.h"
#include "core/IntroScene.h"
#include "core/SaveLoad.h"
#include "core/StartWindow.h"
#include "core/Windows.h"
#include "platform/EncryptedPreferenceStore.h"
#include "support/PlatformTest.h"
#include "support/PlayerFolder.h"

namespace {
constexpr double frame = 1.0 / 60;

// The program as it starts: the game on the player's own save.
class GameStartTest : public PlayerFolder, public PlatformTest {
protected:
    GameStartTest() {
        scenes.Build(engine, platform, SceneKind::Game);
        RunFrames(1, frame);
    }
    ~GameStartTest() override { SaveLoad::currGameMode = GameMode::Dungeon; }

    const CoreScene& game() { return scenes.core()->scene(); }
    SaveLoad& sl() { return *game().saveLoad; }
    bool Shown(Windows which) { return game().windows.at(static_cast<size_t>(WindowIndex(which)))->object().shownSelf(); }
    // From the splash through the title's Continue.
    void ContinueFromTheTitle() {
        ASSERT_TRUE(Shown(Windows::SplashWindow));
        RunSeconds(7.5, frame);
        ASSERT_TRUE(Shown(Windows::StartWindow));
        SceneObject& title = game().windows.at(static_cast<size_t>(WindowIndex(Windows::StartWindow)))->object();
        // On the first start the player picks a language first.
        SceneObject& languages = *engine.Find("LanguageMenu");
        if (languages.shownSelf()) TapObject(*languages.Find("Panel/Accept"));
        TapObject(*title.Find("ContinueButton"));
        // A first start offers a new game or an account's game: a new one.
        SceneObject* fresh = engine.root().Find("LoginMenu/Panel/NewGameChoices");
        if (fresh && fresh->shownSelf()) TapObject(*fresh->Find("New"));
        RunFrames(2, frame);
    }
};
}  // namespace

TEST_F(GameStartTest, ANewPlayerStartsPlaysClosesTheWindowAndContinuesWhereTheyWere) {
    EXPECT_EQ(scenes.core()->storeFolder(), folder.path());
    ContinueFromTheTitle();
    EXPECT_TRUE(sl().gameActive);
    // A new game tells its opening story first; after its last scene the story map opens.
    IntroScene& intro = *engine.Find("IntroScene")->GetComponent<IntroScene>();
    EXPECT_TRUE(intro.object().shownSelf());
    intro.currScene = static_cast<int>(intro.skits.size()) - 1;
    intro.ClickNextSkit();
    RunFrames(2, frame);
    EXPECT_TRUE(Shown(Windows::StoryWindow));
    sl().tutorial = 9;  // played on to the castle
    sl().goldStorage = 250;
    sl().heroActors[0]->exp = 3;
    engine.NotifyQuit();  // the window closes

    scenes.SwitchTo(SceneKind::Game);  // the program starts again on the same folder
    RunFrames(3, frame);
    ASSERT_TRUE(scenes.core());
    EXPECT_FALSE(sl().gameActive);
    ContinueFromTheTitle();
    EXPECT_TRUE(sl().gameActive);
    EXPECT_TRUE(Shown(Windows::CastleWindow));
    EXPECT_EQ(sl().goldStorage, 250);
    EXPECT_EQ(sl().heroActors[0]->exp, 3);
}

TEST_F(GameStartTest, APauseSavesSoAKilledGameLosesNothing) {
    ContinueFromTheTitle();
    sl().goldStorage = 99;
    engine.Pause(true);
    scenes.SwitchTo(SceneKind::Game);
    RunFrames(3, frame);
    EXPECT_EQ(EncryptedPreferenceStore::Shared().GetInt("Gold"), 99);
}
