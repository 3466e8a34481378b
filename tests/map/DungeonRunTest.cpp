// The dungeon run in the real scene: what each tile kind does, the stairs, the bosses, the chest and the wisp.
#include <gtest/gtest.h>

#include "battle/BattleWindow.h"
#include "castle/CastleWindow.h"
#include "core/Actor.h"
#include "core/Item.h"
#include "core/SaveLoad.h"
#include "core/WindowManager.h"
#include "map/Map.h"
#include "map/MapMovementController.h"
#include "map/RandomMapTest.h"
#include "map/TileType.h"
#include "platform/EncryptedPreferenceStore.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "support/GameTest.h"

namespace {

constexpr int grass = 15, tree = 16, skull = 20, lair = 21, stairs = 23;

// Opens a real floor but records battles instead of fighting them. Tests put the figure on a tile
// kind, look at the menus, items or recorded monsters, and report a battle's outcome themselves
// through BattleOver.
class DungeonRunTest : public GameTest {
protected:
    DungeonRunTest() {
        dungeon().SetCurrentActors({0});
        // Takes the place of the battle window. Each start adds its monsters to the list, while
        // ground and decorations keep only the latest values.
        dungeon().battleStarter = [this](auto, RandomMapTest::ActorList monsters, int land, std::vector<int> decos) {
            battles.push_back(monsters);
            lastLand = land;
            lastDecos = decos;
        };
        // Seeded before the window opens, so each test begins on the same floor.
        Random::Shared().InitState(1);
        manager().Open(WindowIndex(Windows::GameWindow), true);
        RunFrames(2);
    }

    RandomMapTest& dungeon() { return *sl().cw->rmt; }
    Map& map() { return *dungeon().map; }
    int HeroTile() { return dungeon().player->GetComponent<MapMovementController>()->currentTile; }
    // The figure's tile takes a kind and the figure arrives on it.
    void Arrive(int kind, std::deque<float> draws = {}) {
        // The kind is written first because the action may change the tile, as a skull or lair
        // does when it turns to grass. No movement takes place; the callback is called directly.
        map().tiles[static_cast<size_t>(HeroTile())].autotileID = kind;
        // Scripted draws are used up in the order the tile action asks for them, so a change in
        // that order inside the action breaks the tests that pass values.
        Random::Shared().Script(std::move(draws));
        dungeon().TileActionCallBack(kind);
    }
    int Quantity(int item) { return sl().inventory[static_cast<size_t>(item)]->itemQuantity; }
    // The reference is tested first, so a menu that does not exist counts as not shown.
    bool Shown(const Ref<SceneObject>& o) { return o && o->shownSelf(); }
    // 1 means beaten and 0 means still on guard. Boss n belongs to floor 10 * n, so boss 2 guards
    // floor 20.
    int Boss(int n) { return EncryptedPreferenceStore::Shared().GetInt(RandomMapTest::BossKey(n)); }

    std::vector<RandomMapTest::ActorList> battles;
    // -1 until a battle has been started.
    int lastLand = -1;
    std::vector<int> lastDecos;
};

}  // namespace

TEST_F(DungeonRunTest, ATreeStepMayStartABattleAndGiveAFindInTheSameStep) {
    // Items are compared with their count beforehand, so the test doesn't depend on what a new
    // save holds.
    const int finds = Quantity(67);
    Arrive(tree, {0.1f, 0.f, 0.f, 0.f});  // a battle of one monster, then the find
    ASSERT_EQ(battles.size(), 1u);
    EXPECT_GE(battles[0].size(), 1u);
    EXPECT_LE(battles[0].size(), 3u);
    EXPECT_EQ(lastLand, 1) << "the first band's ground";
    EXPECT_EQ(lastDecos, std::vector<int>{4});
    EXPECT_EQ(Quantity(67), finds + 1);
    // 0.9 is too high for a battle and 5 too high for a find, so both counts stay as the first
    // step left them.
    Arrive(tree, {0.9f, 5.f});
    EXPECT_EQ(battles.size(), 1u);
    EXPECT_EQ(Quantity(67), finds + 1);
    EXPECT_EQ(map().tiles[static_cast<size_t>(HeroTile())].autotileID, tree) << "the tree stays";
}

TEST_F(DungeonRunTest, ASkullGivesItsItemOnceAndBecomesLand) {
    const int before = Quantity(42);
    Arrive(skull);
    EXPECT_EQ(Quantity(42), before + 1);
    EXPECT_EQ(map().tiles[static_cast<size_t>(HeroTile())].autotileID, grass);
}

TEST_F(DungeonRunTest, ALairHoldsAChestOrAnEliteAndBecomesLandEitherWay) {
    const int gold = sl().goldStorage;
    const int six = Quantity(6);
    // The first draw decides what the lair holds: 80 gives the chest and 10, further down, the
    // elite.
    Arrive(lair, {80.f, 0.f, 0.f});  // a chest on floor 1: item 5 and the zone item 6, no gold
    EXPECT_EQ(map().tiles[static_cast<size_t>(HeroTile())].autotileID, grass);
    EXPECT_EQ(Quantity(6), six + 1);
    EXPECT_EQ(sl().goldStorage, gold);
    EXPECT_TRUE(battles.empty());
    // The tile turned to grass after the chest; Arrive makes it a lair again.
    Arrive(lair, {10.f, 1.f});  // the elite, dropping item 6
    ASSERT_EQ(battles.size(), 1u);
    // Stops the test before the single monster is read from the list.
    ASSERT_EQ(battles[0].size(), 1u);
    EXPECT_EQ(battles[0][0]->level, 1);
    EXPECT_EQ(battles[0][0]->item, sl().inventory[6]);
    EXPECT_EQ(map().tiles[static_cast<size_t>(HeroTile())].autotileID, grass);
}

TEST_F(DungeonRunTest, TheStairsOfferTheNextFloorAndTheDeepestFloorIsBlocked) {
    Arrive(stairs);
    // The label and button checked next belong to this menu, so there is no point in going on
    // without it.
    ASSERT_TRUE(Shown(dungeon().descendMenu));
    EXPECT_EQ(dungeon().descendMenuNextLevelText->text, "Next Level : 2");
    EXPECT_TRUE(Shown(dungeon().descendToNextButton));
    dungeon().OnStayInLevelButton();
    EXPECT_FALSE(Shown(dungeon().descendMenu));
    // Only the number changes and the floor on screen remains the first one. The stairs decide by
    // currentLevel alone.
    dungeon().currentLevel = sl().lowestDungLevel;
    Arrive(stairs);
    EXPECT_EQ(dungeon().descendMenuNextLevelText->text, "Next Level : Blocked");
    EXPECT_FALSE(Shown(dungeon().descendToNextButton));
    EXPECT_FALSE(Shown(dungeon().bossBattleMenu)) << "no boss guards the deepest floor";
}

TEST_F(DungeonRunTest, DescendingBuildsTheNextFloorAndReturningBringsTheRunsGoldHome) {
    sl().lastDungeonGold = 120;
    // False goes one floor down, while true, used below, ends the run and returns to the castle.
    dungeon().DescendToNextLevel(false);
    RunFrames(2);
    EXPECT_EQ(dungeon().currentLevel, 2);
    EXPECT_EQ(sl().lastDungeonLevel, 2);
    // The side is 10 on floor 1 and grows to 11 here.
    EXPECT_EQ(dungeon().mapWidth, 11);
    EXPECT_EQ(HeroTile(), map().castleTile());
    // Read after the descent, so the difference measured is what the return alone pays out.
    const int gold = sl().goldStorage;
    dungeon().DescendToNextLevel(true);
    RunFrames(1);
    EXPECT_EQ(sl().goldStorage, gold + 120);
    // The run's gold moves into storage and is cleared, so it can't be paid twice. The saved level
    // also goes back to 1.
    EXPECT_EQ(sl().lastDungeonGold, 0);
    EXPECT_EQ(sl().lastDungeonLevel, 1);
    EXPECT_EQ(sl().heroActors[0]->currMode, HeroMode::Castle);
    EXPECT_TRUE(window(Windows::CastleWindow).object().shownSelf());
}

TEST_F(DungeonRunTest, ACheckpointBossGuardsItsStairsUntilBeatenThatDay) {
    // The flag lives in the preference store, outside the dungeon object, so the test sets the
    // state it needs.
    EncryptedPreferenceStore::Shared().SetInt(RandomMapTest::BossKey(1), 0);
    // Floor 10 is the first one with a checkpoint boss, whose menu appears in place of the one for
    // descending.
    dungeon().currentLevel = 10;
    Arrive(stairs);
    EXPECT_TRUE(Shown(dungeon().bossBattleMenu));
    EXPECT_FALSE(Shown(dungeon().descendMenu));
    dungeon().BossDescendBattleButton();
    ASSERT_EQ(battles.size(), 1u);
    EXPECT_EQ(battles[0].size(), 3u) << "the boss and two escorts";
    // The boss comes first in the list and the escorts follow.
    EXPECT_EQ(battles[0][0]->level, 30);
    // The recorder never ends a battle, so the win is reported here. The frames after it let floor
    // 11 be built.
    dungeon().BattleOver(true, false, false);
    RunFrames(2);
    EXPECT_EQ(Boss(1), 1);
    EXPECT_EQ(dungeon().currentLevel, 11) << "the win goes straight down";
    // Returns to floor 10 with the flag now at 1, so the stairs offer the way down without a
    // fight.
    dungeon().currentLevel = 10;
    Arrive(stairs);
    EXPECT_FALSE(Shown(dungeon().bossBattleMenu));
    EXPECT_TRUE(Shown(dungeon().descendMenu));
}

TEST_F(DungeonRunTest, ALostBossBattleSetsNoFlagAndEndsTheRun) {
    EncryptedPreferenceStore::Shared().SetInt(RandomMapTest::BossKey(2), 0);
    dungeon().currentLevel = 20;
    Arrive(stairs);
    dungeon().BossDescendBattleButton();
    dungeon().BattleOver(false, false, false);
    // The defeat screen doesn't appear at once; the wait gives it time to open.
    RunSeconds(2.5);
    EXPECT_EQ(Boss(2), 0);
    EXPECT_EQ(dungeon().currentLevel, 20);
    EXPECT_TRUE(window(Windows::GameOverWindow).object().shownSelf());
}

TEST_F(DungeonRunTest, TheDailyResetFreesEveryBossAboveTheDeepestFloor) {
    // A boss is freed when its floor lies above the deepest one. At 40, bosses 1 to 3 are reset
    // and boss 4 keeps its 1; at 60, boss 5 on floor 50 is reset too and boss 6 is not.
    for (int deepest : {40, 60}) {
        sl().lowestDungLevel = deepest;
        // All flags are raised again for each depth, so a 1 afterwards shows a flag the reset left
        // alone.
        for (int n = 0; n <= 6; ++n) EncryptedPreferenceStore::Shared().SetInt(RandomMapTest::BossKey(n), 1);
        dungeon().ResetBossesDaily();
        for (int n = 0; n <= 3; ++n) EXPECT_EQ(Boss(n), 0) << deepest << " boss " << n;
        EXPECT_EQ(Boss(4), deepest > 40 ? 0 : 1) << "floor 40's boss is fought once the dungeon goes deeper";
        EXPECT_EQ(Boss(5), deepest > 50 ? 0 : 1);
        EXPECT_EQ(Boss(6), 1);
    }
    // The new day's update runs it.
    for (int n = 0; n <= 3; ++n) EncryptedPreferenceStore::Shared().SetInt(RandomMapTest::BossKey(n), 1);
    // Days of a month run from 1 to 31, so 0 differs from today's on whatever date the test runs.
    sl().lastDayLogin = 0;  // no day of a month
    sl().DailyUpdates();
    for (int n = 0; n <= 3; ++n) EXPECT_EQ(Boss(n), 0) << "after the daily update, boss " << n;
}

TEST_F(DungeonRunTest, TouchingTheWispOpensItsOfferAndHidesIt) {
    sl().lastDungeonGold = 20;
    // The figure stands on inner land, so the tile to its right exists and lies in the same row.
    const int next = HeroTile() + 1;
    // Whatever the generator put there is replaced by plain land before the wisp is placed on it.
    map().tiles[static_cast<size_t>(next)].autotileID = grass;
    dungeon().SummonMapMonster(*dungeon().mapMonsters.front(), next);
    // A new figure is added at the end of the list, so this is the wisp just summoned.
    SceneObject& wisp = *dungeon().summonedActors.back();
    RunFrames(2);
    // Standing next to the wisp isn't enough; the offer opens only when the figure reaches it.
    EXPECT_FALSE(Shown(dungeon().wispMenu));
    dungeon().player->GetComponent<MapMovementController>()->MoveTo(next, false);
    RunFrames(3);
    EXPECT_TRUE(Shown(dungeon().wispMenu));
    // Half of the 20 gold set above.
    EXPECT_EQ(dungeon().wispGoldText->text, "Gold : 10");
    EXPECT_FALSE(wisp.shownSelf());
}

TEST_F(DungeonRunTest, TheWispHealsForHalfTheRunsGold) {
    const auto& hero = sl().heroActors[0];
    // An odd amount shows the rounding. Half of 15 is cut to 7, and after accepting the run holds
    // 7, not 8: its gold is set to the rounded half.
    sl().lastDungeonGold = 15;
    // Low enough that a missing heal can't go unnoticed.
    hero->health = 1;
    // Called directly, so no wisp has to be met on the map.
    dungeon().OnWispFound();
    EXPECT_TRUE(Shown(dungeon().wispMenu));
    EXPECT_EQ(dungeon().wispGoldText->text, "Gold : 7");
    dungeon().OnWispButtons(true);
    EXPECT_EQ(sl().lastDungeonGold, 7);
    EXPECT_EQ(hero->health, hero->maxHealth);
    EXPECT_FALSE(Shown(dungeon().wispMenu));
    EXPECT_TRUE(dungeon().summonedActors.empty()) << "the ores go with the wisp";
    dungeon().OnWispFound();
    // Refusing costs nothing, so the 7 left from the first offer stay.
    dungeon().OnWispButtons(false);
    EXPECT_EQ(sl().lastDungeonGold, 7);
}

namespace {
// The dungeon with its battles as the game opens them.
class DungeonBattleTest : public GameTest {
protected:
    DungeonBattleTest() {
        dungeon().SetCurrentActors({0});
        manager().Open(WindowIndex(Windows::GameWindow), true);
        RunFrames(2);
    }
    RandomMapTest& dungeon() { return *sl().cw->rmt; }
    // The cast is unchecked and relies on this window index always holding a BattleWindow.
    BattleWindow& battle() { return static_cast<BattleWindow&>(window(Windows::BattleWindow)); }
};
}  // namespace

TEST_F(DungeonBattleTest, TheFirstCheckpointBossesEscortsEnterAtLevelOneAtLeast) {
    EncryptedPreferenceStore::Shared().SetInt(RandomMapTest::BossKey(1), 0);
    // Setting the floor is enough, as the boss battle is started from its button handler and not
    // from the stairs.
    dungeon().currentLevel = 10;
    Random::Shared().Script({0.f, 0.f});  // both escorts drawn from the first entry of the list
    dungeon().BossDescendBattleButton();
    const auto enemies = battle().enemyList;
    ASSERT_EQ(enemies.size(), 3u);
    // Starts at 1 to skip the boss. An escort at level 0 or without health would not be a real
    // opponent, hence both checks.
    for (size_t k = 1; k < enemies.size(); ++k) {
        EXPECT_GE(enemies[k]->level, 1) << "escort " << k;
        EXPECT_GT(enemies[k]->health, 0) << "escort " << k;
    }
}

namespace {
// The floor as the game builds it, its battles in the real battle window.
class DungeonWispTest : public GameTest {
protected:
    DungeonWispTest() {
        dungeon().SetCurrentActors({0});
        Random::Shared().InitState(1);
        manager().Open(WindowIndex(Windows::GameWindow), true);
        RunFrames(2);
    }
    RandomMapTest& dungeon() { return *sl().cw->rmt; }
    // A wisp in the middle of an open square of land well away from the figure.
    SceneObject& OpenSquareWisp() {
        Map& map = *dungeon().map;
        const int hero = dungeon().player->GetComponent<MapMovementController>()->currentTile;
        const int columns = map.columns, rows = static_cast<int>(map.tiles.size()) / columns;
        // Picks the half of the map the figure is not in. With 10 columns and the figure in column
        // 2 the centre is column 6, so the square covers 4 to 8; from column 7 it is 3, covering 1
        // to 5. Both stay off the border.
        const int column = hero % columns < columns / 2 ? columns - 4 : 3;
        const int row = hero / columns < rows / 2 ? rows - 4 : 3;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                map.tiles[static_cast<size_t>((row + dy) * columns + column + dx)].autotileID = grass;
        // Summoned after the land is laid, so it has grass on all sides from its first frame.
        dungeon().SummonMapMonster(*dungeon().mapMonsters.front(), row * columns + column);
        return *dungeon().summonedActors.back();
    }
    static int TileOf(const SceneObject& o) { return o.GetComponent<MapMovementController>()->currentTile; }
    // Whether the object leaves its tile within some seconds of play.
    bool Wanders(const SceneObject& o) {
        const int start = TileOf(o);
        // Up to 360 frames, six seconds at 60 a second. The tile is read after every single frame,
        // so a step away and back is not missed, and the loop ends at the first move.
        for (int frame = 0; frame < 6 * 60; ++frame) {
            RunFrames(1);
            if (TileOf(o) != start) return true;
        }
        return false;
    }
};

}  // namespace

TEST_F(DungeonWispTest, TheWispWandersAndHoldsStillThroughABattleAndItsOffer) {
    SceneObject& wisp = OpenSquareWisp();
    // Shows first that this wisp does move. Without that, the two checks for standing still could
    // pass for the wrong reason.
    EXPECT_TRUE(Wanders(wisp));
    dungeon().StartBattle();
    // Wanders takes its starting tile when called, so a step begun before the battle must finish
    // first or it would count as wandering.
    RunSeconds(1.0);  // a step under way ends
    EXPECT_FALSE(Wanders(wisp)) << "held still while the party fights";
    // Ending the battle releases the wisp, which the next check needs before the offer holds it
    // again.
    dungeon().BattleOver(true, false, false);
    EXPECT_TRUE(Wanders(wisp)) << "and drifting again after";
    dungeon().OnWispFound();
    RunSeconds(1.0);
    EXPECT_FALSE(Wanders(wisp)) << "held still while its offer is open";
}
