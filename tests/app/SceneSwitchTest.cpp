/*
 * Drives the program from its demo window: each test taps one button, lets a few frames pass and
 * checks the scene that has taken the demo's place. The fixture builds the demo and keeps
 * references to two of its objects, so a test can confirm that the demo is gone before it reaches
 * into the new scene. Each test ends by searching the log for failures.
 */
#include <gtest/gtest.h>

#include "app/Scene.h"
#include "battle/BattleWindow.h"
#include "core/GenericWindow.h"
#include "core/SaveLoad.h"
#include "core/Windows.h"
#include "map/DungeonTopUI.h"
#include "map/MapMovementController.h"
#include "platform/Input.h"
#include "platform/Ref.h"
#include "support/PlatformTest.h"

namespace {

constexpr double frame = 1.0 / 60;

// Made before the engine and ended after it, as in the program.
struct ScenesFirst {
    // Bases are constructed in the order listed and destroyed in reverse, so holding this in the
    // first base, not in the fixture itself, gives it the longer life.
    Scenes scenes;
};

// The program's start: the demo window, from which the player reaches the game's screens and the walk.
class SceneSwitchTest : public ScenesFirst, public PlatformTest {
protected:
    SceneSwitchTest() {
        scenes.Build(engine, platform, SceneKind::Demo);
        engine.StartScene();
        RunFrames(1, frame);
        slime = engine.Find("Slime");
        demoCanvas = engine.Find("Canvas");
    }
    // The mode is static and outlives the engine, so it is put back for the next test in the
    // process.
    ~SceneSwitchTest() override { SaveLoad::currGameMode = GameMode::Dungeon; }

    // Taps a button of the demo window and lets the next scene build.
    void Show(const char* button) {
        TapObject(*engine.Find(std::string("Canvas/") + button));
        RunFrames(4, frame);
    }
    // The references still point to the demo's own objects, so an object named Canvas in the new
    // scene cannot be mistaken for the old one.
    bool DemoGone() const { return !slime && !demoCanvas && !engine.Find("Demo"); }

    Ref<SceneObject> slime, demoCanvas;
};

}  // namespace

TEST_F(SceneSwitchTest, TheWalkButtonGoesToTheHeroesHouseWhereKeysAndSwipesWalkTheFigureAndTheCameraFollows) {
    Show("WalkButton");
    ASSERT_TRUE(DemoGone());
    EXPECT_EQ(scenes.shown(), SceneKind::Walk);
    const WalkScene* walk = scenes.walk();
    ASSERT_TRUE(walk && walk->walker() && walk->camera);
    EXPECT_FALSE(engine.Find("SceneLoader")) << "the loader goes once the scene is built";
    EXPECT_EQ(walk->walker()->currentTile, 27) << "where a new game starts in the house";

    // The key is down for a single frame, then a second is left for the step: one press moves one
    // tile, 27 to 28.
    Input::InjectKey(Key::Right, true);
    RunFrames(1, frame);
    Input::InjectKey(Key::Right, false);
    RunSeconds(1.0, frame);
    EXPECT_EQ(walk->walker()->currentTile, 28);

    // Press and move fall in separate frames, giving a drag from y 300 to y 700 at the same x. A
    // step up lowers the tile number by 10, 28 to 18.
    Input::InjectMouseButton(0, true, {270, 300});
    RunFrames(1, frame);
    Input::InjectMouseMove({270, 700});
    RunSeconds(0.5, frame);
    Input::InjectMouseButton(0, false, {270, 700});
    RunSeconds(1.0, frame);
    EXPECT_EQ(walk->walker()->currentTile, 18) << "a swipe up";

    const Vec3 hero = walk->hero()->position(), camera = walk->camera->position();
    EXPECT_EQ((Vec2{camera.x, camera.y}), (Vec2{hero.x, hero.y}));
    EXPECT_FALSE(log.Contains(" failed: ")) << "no hook fails on the way";
}

TEST_F(SceneSwitchTest, TheGameScreensButtonBuildsTheCoreWithTheGreetingInTheDialogueWindow) {
    ASSERT_FALSE(scenes.core());
    Show("CoreButton");
    ASSERT_TRUE(DemoGone());
    CoreSession* core = scenes.core();
    ASSERT_TRUE(core);
    const auto shown = [&](Windows which) {
        return core->scene().windows.at(static_cast<size_t>(WindowIndex(which)))->object().shownSelf();
    };
    EXPECT_TRUE(shown(Windows::SplashWindow)) << "the splash opens first";
    EXPECT_TRUE(shown(Windows::DisplayWindow)) << "the greeting is on screen";
    EXPECT_FALSE(engine.Find("SceneLoader"));

    EXPECT_TRUE(core->Open(static_cast<int>(Windows::CastleWindow)));
    RunFrames(1, frame);
    EXPECT_TRUE(shown(Windows::CastleWindow));
    // Open takes the number of the Windows value, not a position in the list, and answers false
    // for 0 and 14.
    EXPECT_FALSE(core->Open(0));
    EXPECT_FALSE(core->Open(14));
    EXPECT_FALSE(log.Contains(" failed: ")) << "no hook fails on the way";
}

TEST_F(SceneSwitchTest, TheBattleButtonOpensAPracticeBattleOverTheStoryMapThatLeadsBackToTheDemo) {
    Show("BattleButton");
    ASSERT_TRUE(DemoGone());
    EXPECT_EQ(scenes.shown(), SceneKind::Battle);
    CoreSession* core = scenes.core();
    ASSERT_TRUE(core);
    auto& battle = static_cast<BattleWindow&>(*core->scene().windows.at(static_cast<size_t>(WindowIndex(Windows::BattleWindow))));
    EXPECT_TRUE(battle.object().shownSelf());
    EXPECT_TRUE(core->scene().windows.at(static_cast<size_t>(WindowIndex(Windows::StoryWindow)))->object().shownSelf());
    EXPECT_EQ(battle.heroList.size(), 3u);
    EXPECT_EQ(battle.enemyList.size(), 3u);
    // As over a story battle, the map's top bar is put away, clear of the turn strip.
    ASSERT_TRUE(core->scene().saveLoad->dti);
    EXPECT_FALSE(core->scene().saveLoad->dti->object().shownInScene());
    // Coarser frames than elsewhere in these tests: 120 of them instead of 360 for the same six
    // seconds.
    RunSeconds(6.0, 1.0 / 20);
    ASSERT_TRUE(battle.isHeroTurn) << "the first turns have come round to a hero";
    // The outcome of the battle, as an escape hands it over, leads back to the demo.
    battle.battleOverCallback.Invoke(true, false, true);
    RunFrames(4, frame);
    EXPECT_EQ(scenes.shown(), SceneKind::Demo);
    EXPECT_FALSE(log.Contains(" failed: "));
}
