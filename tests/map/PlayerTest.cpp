/*
 * Drives a hero figure over an open story level with keys, swipes and held buttons, and checks
 * where it ends and what it shows. Input sets a pending direction on the player, the player passes
 * it to the walker one a frame, and the walker refuses it while a step is running. Touching
 * something makes the figure step back after its step. MakeHero must come first in a walking test,
 * because Thing, PressKey and the checks rely on the figure. The game mode is global and changes
 * these rules, so the fixture sets it and puts it back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "core/SaveLoad.h"
#include "core/TouchManager.h"
#include "map/MapMovementController.h"
#include "map/MoveInput.h"
#include "map/Player.h"
#include "platform/Animator.h"
#include "platform/Collider2D.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"
#include "platform/PreferenceStore.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "platform/TempFolder.h"
#include "support/EngineTest.h"

namespace {

constexpr double frame = 0.125;  // a step of 0.5 s takes four frames and ends in the fifth

// Gives each state its own picture, frame 0 for Idle and frame 1 for Walk, and lets the walker's
// triggers of the same names switch between them.
std::shared_ptr<const AnimatorController> HeroAnimations() {
    SpriteSets::Put({"test hero", {SpriteSets::Solid(16, 16), SpriteSets::Solid(16, 16)}});
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "test hero";
    controller->defaultState = "Idle";
    controller->states["Idle"] = {"Idle", "test hero", {0}, 8.f, true, "", {}};
    controller->states["Walk"] = {"Walk", "test hero", {1}, 8.f, true, "", {}};
    controller->transitions = {{"", "Walk", "Walk", "", true}, {"", "Idle", "Idle", "", true}};
    return controller;
}

// Destroys the object it sits on when that object touches anything, as a story-map reset does.
class DestroysOnContact : public Component {
public:
    void OnContactEnter(SceneObject&) override { Destroy(&object()); }
};

// Switches the hero's walking off when touched, as opening a battle does.
class StopsWalking : public Component {
public:
    // Has to be set by the test before the first contact, which follows it without a check.
    Ref<MapMovementController> walker;
    void OnContactEnter(SceneObject&) override { walker->SetEnabled(false); }
};

// A hero figure with walker, animator and trigger area on an open 10 by 10 story level, with the map mode's
// move input driving it.
class PlayerTest : public EngineTest {
protected:
    PlayerTest() {
        // The mode is static and outlives the test, so the destructor sets it back to Dungeon for
        // the tests that follow.
        SaveLoad::currGameMode = GameMode::Story;
        Input::Reset();
        // Input is added before physics, and both before any figure exists.
        engine.AddSystem(input);
        engine.AddSystem(physics);
    }
    ~PlayerTest() override {
        SaveLoad::currGameMode = GameMode::Dungeon;
        Input::Reset();
    }

    // Builds the figure on a tile, with anything the test adds first, and runs its first frame.
    void MakeHero(int tile, bool destroyerFirst = false) {
        hero = &root().CreateChild("Player Meadow");
        if (destroyerFirst) hero->AddComponent<DestroysOnContact>();
        walker = &hero->AddComponent<MapMovementController>();
        walker->map = std::make_shared<Map>();
        walker->map->NewStoryMap(10, 10);
        walker->speed = 0.5f;
        hero->AddComponent<SpriteRenderer>();
        animator = &hero->AddComponent<Animator>(HeroAnimations());
        player = &hero->AddComponent<Player>();
        hero->AddComponent<BoxCollider2D>(Vec2{8.f, 8.f});
        moveInput.currPlayer = player;
        // Puts the figure on its tile without walking there. It comes before the first frame, so
        // that the components start with the figure already in place.
        walker->MoveTo(tile, false);
        RunFrames(1, frame);
    }
    // Something tagged standing on a tile, with a trigger area.
    SceneObject& Thing(const char* tag, int tile) {
        SceneObject& thing = root().CreateChild(tag);
        thing.tag = tag;
        // The position is asked of the walker, so a hero must have been made before anything can
        // be placed.
        thing.SetPosition(walker->GetTilePos(tile));
        thing.AddComponent<BoxCollider2D>(Vec2{8.f, 8.f});
        return thing;
    }
    // The key is down for exactly one frame; the release is seen only when the next frame runs.
    void PressKey(Key key) {
        Input::InjectKey(key, true);
        RunFrames(1, frame);
        Input::InjectKey(key, false);
    }

    InputSystem input;
    Physics2D physics;
    MoveInput& moveInput = root().CreateChild("MoveButtons").AddComponent<MoveInput>();
    SceneObject* hero = nullptr;
    MapMovementController* walker = nullptr;
    Animator* animator = nullptr;
    Player* player = nullptr;
};

}  // namespace

TEST_F(PlayerTest, OneKeyPressGivesOneStepHoweverLongTheKeyIsHeld) {
    MakeHero(44);
    Input::InjectKey(Key::Right, true);
    // Twenty frames are 2.5 s, time for several steps of 0.5 s, yet the held key gives just the
    // one from 44 to 45.
    RunFrames(20, frame);
    EXPECT_EQ(walker->currentTile, 45);
    EXPECT_FALSE(walker->moving);
    EXPECT_EQ(player->lastDir, 3);
    EXPECT_EQ(player->GetCurrTile(), 45);
}

TEST_F(PlayerTest, OfTwoKeysInOneFrameOnlyTheFirstInTheOrderUpDownLeftRightCounts) {
    MakeHero(44);
    Input::InjectKey(Key::Right, true);
    Input::InjectKey(Key::Up, true);
    RunFrames(10, frame);
    EXPECT_EQ(walker->currentTile, 34);
    EXPECT_EQ(player->lastDir, 0);
}

TEST_F(PlayerTest, PendingStepsAreTakenOneAFrameAndARefusedOneIsUsedUp) {
    MakeHero(44);
    // Both steps are pending at once. Up is taken in the first frame, and the current tile is 34
    // as soon as that step begins, not when it ends. Right has to wait for the second frame, where
    // it is used up although the walker refuses it.
    player->up = player->right = true;
    RunFrames(1, frame);
    EXPECT_EQ(walker->currentTile, 34);
    EXPECT_TRUE(player->right);
    RunFrames(1, frame);
    EXPECT_FALSE(player->right) << "taken and refused: the walker is in a step";
    EXPECT_EQ(player->lastDir, 3) << "still recorded";
    RunFrames(10, frame);
    EXPECT_EQ(walker->currentTile, 34);
}

TEST_F(PlayerTest, ASwipeDuringAStepIsLostAndOneAfterItMovesOneTile) {
    MakeHero(44);
    TouchManager::onSwipe(1);
    // Two frames are 0.25 s, half a step, so the second swipe arrives while the walker is busy.
    // Had it been kept for later, the figure would end on 35 instead of 45.
    RunFrames(2, frame);
    TouchManager::onSwipe(3);
    RunFrames(10, frame);
    EXPECT_EQ(walker->currentTile, 45);
    // Swipe 3 goes up and swipe 1 right. These numbers differ from those in lastDir, where 0 is up
    // and 3 is right.
    TouchManager::onSwipe(3);
    RunFrames(10, frame);
    EXPECT_EQ(walker->currentTile, 35);
}

TEST_F(PlayerTest, AHeldButtonWalksTileAfterTileUntilAnObstacleAndStopsAfterItsStepWhenReleased) {
    MakeHero(40);
    // Kind 18 cannot be walked, so the walk from 40 ends at 43 although the button stays held for
    // 5 s.
    walker->map->tiles[44].autotileID = 18;
    moveInput.MoveHero(1);
    moveInput.MoveHero(2);  // ignored while a button is held
    RunFrames(40, frame);
    EXPECT_EQ(walker->currentTile, 43);
    moveInput.MoveReleased();
    moveInput.MoveHero(2);
    RunFrames(2, frame);
    // Released half way through the step down. The step is still completed, 43 to 53, but none
    // follows it to 63.
    moveInput.MoveReleased();
    RunFrames(20, frame);
    EXPECT_EQ(walker->currentTile, 53);
}

TEST_F(PlayerTest, TouchingSomethingStopsTheHeldButtonAndStepsBackOnceTheStepIsOver) {
    MakeHero(43);
    Thing("Enemy", 45);
    moveInput.MoveHero(1);
    // The figure walks 43, 44, 45 and touches the enemy there. The held button must be dropped, or
    // it would walk straight into the enemy again after the step back.
    RunFrames(40, frame);
    EXPECT_FALSE(moveInput.isHeldDown);
    EXPECT_EQ(walker->currentTile, 44) << "stepped onto 45 and back";
    EXPECT_EQ(player->lastDir, 2);
}

TEST_F(PlayerTest, AfterWalkingWasSwitchedOffByTheContactTheFigureFinishesItsStepThenStepsBack) {
    MakeHero(44);
    Thing("Enemy", 45).AddComponent<StopsWalking>().walker = walker;
    PressKey(Key::Right);
    RunFrames(20, frame);
    // A walker that is switched off in the middle of a step keeps its moving flag, which is how it
    // can finish the step when it is switched on again.
    EXPECT_TRUE(walker->moving) << "halted where it was";
    walker->SetEnabled(true);
    RunFrames(20, frame);
    EXPECT_EQ(walker->currentTile, 44);
    // Column 4 at 16 units a tile gives 64, so the figure stands exactly on the tile and not
    // somewhere between two.
    EXPECT_EQ(hero->position().x, 64.f);
}

TEST_F(PlayerTest, AFigureDestroyedInsideItsOwnContactIsGoneAtTheEndOfTheFrameAndRunsNothingMore) {
    // Runs with the destroyer ahead of the player and behind it, since the other contact handlers
    // then run after or before the object is marked for destruction.
    for (bool destroyerFirst : {true, false}) {
        MakeHero(44, destroyerFirst);
        if (!destroyerFirst) hero->AddComponent<DestroysOnContact>();
        SceneObject& monster = Thing("Enemy", 45);
        PressKey(Key::Right);
        RunFrames(20, frame);
        EXPECT_EQ(root().FindChild("Player Meadow"), nullptr) << destroyerFirst;
        // The step was still running as a routine when the figure was destroyed; it has to end
        // with its object.
        EXPECT_EQ(engine.routines().RunningCount(), 0u) << destroyerFirst;
        EXPECT_FALSE(log.Contains("failed")) << destroyerFirst;
        // Clears tile 45, so that the next round meets only its own monster.
        Destroy(&monster);
        RunFrames(1, frame);
    }
}

TEST_F(PlayerTest, NoWalkingInputAndNoStepBackInADefenceMatch) {
    MakeHero(44);
    SaveLoad::currGameMode = GameMode::Defence;
    // The thing stands on the hero's own tile, so there is contact without any step. On a story
    // level that contact would call for a step back.
    Thing("Enemy", 44);
    PressKey(Key::Right);
    player->up = true;
    RunFrames(20, frame);
    EXPECT_EQ(walker->currentTile, 44);
    EXPECT_FALSE(player->down);
}

TEST_F(PlayerTest, WalksBetweenStepsAreAnimatedAndTheFigureIdlesOnArrival) {
    MakeHero(44);
    RunFrames(2, frame);
    PressKey(Key::Right);
    // Two frames into the step the figure is still between tiles. The ten frames after it go well
    // past the 0.5 s a step takes.
    RunFrames(1, frame);
    EXPECT_EQ(animator->currentState(), "Walk");
    RunFrames(10, frame);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_EQ(animator->speed, 1.f);
}

TEST_F(PlayerTest, TheFigureKeepsWalkingBetweenStepsInTheDungeonAndWhileAMoveButtonIsHeld) {
    SaveLoad::currGameMode = GameMode::Dungeon;
    MakeHero(44);
    RunFrames(2, frame);
    PressKey(Key::Right);
    RunFrames(10, frame);
    EXPECT_EQ(animator->currentState(), "Walk") << "in the dungeon";
    // The figure stands on 45 when the mode changes. The held button walks it left to 44 and on
    // towards 43, and the release lets that second step finish before the figure idles.
    SaveLoad::currGameMode = GameMode::Story;
    moveInput.MoveHero(0);
    RunFrames(6, frame);
    EXPECT_EQ(animator->currentState(), "Walk") << "the button is still held";
    moveInput.MoveReleased();
    RunFrames(12, frame);
    EXPECT_EQ(walker->currentTile, 43);
    EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(PlayerTest, WithAnimationsOffTheFigureStandsStillBetweenSteps) {
    TempFolder folder;
    // The setting goes into a store in a temporary folder that stands in for the shared one until
    // the test ends, so neither real preferences nor other tests are touched. It is set before the
    // hero is made.
    auto store = PreferenceStore::OpenIn(folder.path());
    PreferenceStore::ScopedShared shared(*store);
    store->SetInt("Graphics", 1);
    MakeHero(44);
    EXPECT_EQ(animator->speed, 0.f);
    // Even with animations off the figure moves its legs during a step; only the time between
    // steps is still, at speed 0.
    PressKey(Key::Right);
    EXPECT_EQ(animator->speed, 1.f);
    RunFrames(10, frame);
    EXPECT_EQ(animator->speed, 0.f);
}

TEST_F(PlayerTest, SetUpHidesTheTowerPartsOnMapsAndShowsThemInADefenceMatch) {
    for (int mode : {1, 2}) {
        SaveLoad::currGameMode = static_cast<GameMode>(mode);
        SceneObject& figure = root().CreateChild("Figure");
        Player& tower = figure.AddComponent<Player>();
        SceneObject& holder = figure.CreateChild("BarHolder");
        // The parts are attached before the first frame runs, because that is when the player sets
        // itself up and hides or shows them.
        tower.defHealthBar = &holder.CreateChild("Bar");
        auto& bar = tower.defHealthBar->AddComponent<SpriteRenderer>();
        tower.weaponObj = &figure.CreateChild("Weapon");
        tower.dizzyAnim = &figure.CreateChild("Dizzy");
        // A value left over from before must be cleared in both modes.
        tower.poisonTime = 2;
        RunFrames(1, frame);
        const bool defence = mode == 2;
        EXPECT_EQ(holder.shownSelf(), defence) << mode;
        EXPECT_EQ(tower.weaponObj->shownSelf(), defence) << mode;
        EXPECT_FALSE(tower.dizzyAnim->shownSelf()) << mode;
        EXPECT_EQ(tower.poisonTime, 0);
        // Compares two truths, so it also fails if the bar turns green on a map.
        EXPECT_EQ(bar.color == (Color{0.f, 1.f, 0.f, 1.f}), defence) << mode;
        Destroy(&figure);
    }
}
