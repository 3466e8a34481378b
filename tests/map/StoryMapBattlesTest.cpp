// The story map's battles: what they fight, what their results change, and the way out after a defeat.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "battle/BattleWindow.h"
#include "battle/CampBattleOverMenu.h"
#include "battle/GameOverWindow.h"
#include "core/Actor.h"
#include "core/DisplayWindow.h"
#include "core/Item.h"
#include "core/Quest.h"
#include "core/SaveLoad.h"
#include "core/WindowManager.h"
#include "map/MapEnemy.h"
#include "map/MapMovementController.h"
#include "map/StoryMap.h"
#include "map/Town.h"
#include "map/TownMenu.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "platform/UiRect.h"
#include "support/GameTest.h"

namespace {

constexpr int castleLevel = 0;
// The hero rests here in these tests, so no battle starts except those a test asks for.
constexpr int grassTile = 45;  // a plain tile of level 0 that starts nothing

// Each test begins with the story window open on the castle level and heroes 0 and 1 in the party.
// A test then starts a battle through the map, or reports a result to it directly, and looks at
// what changed in the save, the windows and the map.
class StoryMapBattlesTest : public GameTest {
protected:
    StoryMapBattlesTest() {
        // A fixed seed makes the draws that no test scripts repeat from run to run.
        Random::Shared().InitState(3);
        sl().tutorial = 4;
        sl().currentQuest = 3;
        SaveLoad::currGameMode = GameMode::Story;
        story().SetCurrentActors({0, 1});
        for (const auto& hero : story().currDungeonActors) {
            // Raises a hero below level 1 and leaves higher ones as they are.
            hero->level = std::max(hero->level, 1);
            hero->SetHeroStats(false);
            hero->ResetHealth();
        }
        sl().lastStoryLevel = castleLevel;
        sl().lastStoryTileNum = grassTile;
        // The flag makes the opening below resume on the saved level and tile, so all three values
        // must be set before the window opens.
        story().loadLastMap = true;
        manager().Open(WindowIndex(Windows::StoryWindow), true);
        RunFrames(2);
    }
    // The game mode is static and outlives the fixture, so it is put back for the tests that
    // follow.
    ~StoryMapBattlesTest() override { SaveLoad::currGameMode = GameMode::Dungeon; }

    StoryMap& story() { return *sl().sm; }
    BattleWindow& bw() { return static_cast<BattleWindow&>(window(Windows::BattleWindow)); }
    GameOverWindow& gameOver() { return static_cast<GameOverWindow&>(window(Windows::GameOverWindow)); }
    // These are the level's own templates, not copies. Tests clone them before changing health or
    // quest numbers, with the level's list left alone.
    const std::vector<std::shared_ptr<Actor>>& levelMonsters() { return story().storyMaps[castleLevel]->levelMonsters; }
    // The ids of the monsters' templates.
    std::vector<int> Ids(const std::vector<std::shared_ptr<Actor>>& monsters) {
        std::vector<int> ids;
        // Battle monsters are copies that point weakly at their template. The template must still
        // be alive here, since the locked pointer is used unchecked.
        for (const auto& monster : monsters) ids.push_back(monster->originalActor.lock()->id);
        return ids;
    }
    Quest& CurrentQuest() { return *sl().GetCurrentQuest(); }
    // A map monster's template with no script of its own.
    MapEnemy& Template() {
        templateObject = SceneObject::Create("Prowler");
        templateObject->tag = "Enemy";
        templateObject->AddComponent<MapMovementController>();
        return templateObject->AddComponent<MapEnemy>();
    }
    // Keeps the template alive for the whole test, because Template() hands out only a reference
    // into it. A second call replaces the object, and a reference from the first is then no longer
    // good.
    std::shared_ptr<SceneObject> templateObject;
    int ShownFireworks() {
        const auto children = story().object().Children();
        return static_cast<int>(std::count_if(children.begin(), children.end(), [](const SceneObject* child) {
            // A firework that is hidden or already destroyed doesn't count, even if it is still
            // listed among the children.
            return child->name == "FireWorks" && child->shownSelf() && !child->IsDestroyed();
        }));
    }
};

TEST_F(StoryMapBattlesTest, EncountersFightTheTutorialMonsterThenOneThenUpToThreeOnTheScriptedStream) {
    const auto& pool = levelMonsters();
    StoryMap& map = story();
    map.StartBattle();
    ASSERT_TRUE(Shown(Windows::BattleWindow));
    // Fatal, since the lines below read the first enemy.
    ASSERT_EQ(bw().enemyList.size(), 1u);
    EXPECT_EQ(bw().enemyList[0]->item, map.infMeat) << "the tutorial monster drops meat";
    EXPECT_EQ(bw().enemyList[0]->originalActor.lock(), pool[0]);
    EXPECT_NE(bw().enemyList[0], pool[0]) << "a copy";
    map.EndBattle();

    struct Case {
        const char* what;
        int quest;
        std::deque<float> draws;
        std::vector<int> picks;  // indexes into the level's monsters
    };
    // The first draw picks the opening monster. From quest 8 the second draw gives the size of the
    // party, and each further slot takes one draw. With 1, 3, 10, 80 the opener is monster 1, two
    // slots follow, 10 brings monster 0 and 80 leaves its slot empty. In the next case 49 brings
    // monster 1 and 69 monster 2. A count of 1 takes no further draws.
    for (const Case& c : {Case{"quest 7: one of the first two", 7, {1.f}, {1}},
                          Case{"quest 8: two more slots, one empty", 8, {1.f, 3.f, 10.f, 80.f}, {1, 0}},
                          Case{"quest 8: three, by the odds' edges", 8, {0.f, 3.f, 49.f, 69.f}, {0, 1, 2}},
                          Case{"quest 8: a count of one", 8, {0.f, 1.f}, {0}}}) {
        SCOPED_TRACE(c.what);
        sl().currentQuest = c.quest;
        Random::Shared().Script(c.draws);
        std::vector<int> expected;
        for (int k : c.picks) expected.push_back(pool[static_cast<size_t>(k)]->id);
        // Compares template ids in order, so the opener must come first and an empty slot must
        // leave no gap.
        EXPECT_EQ(Ids(map.AssignMonsterBattle()), expected);
    }
}

TEST_F(StoryMapBattlesTest, AWonBattlePaysLevelsAndHandsBackToTheMap) {
    auto monster = levelMonsters()[0]->GetLeveledMonsterClone(true, 10);
    monster->questKillIndex = sl().currentQuest;
    auto twin = levelMonsters()[0]->GetLeveledMonsterClone(true, 10);
    twin->questKillIndex = sl().currentQuest;
    // Read before the battle, so that the payout is compared with what the monsters carried going
    // in.
    const int gold = monster->gold + twin->gold;
    const float progress = CurrentQuest().goal.x;
    const int level = sl().heroActors[0]->level;
    MapEnemy& record = Template();
    // Puts a copy of the template on tile 46, beside the hero. The template remains the record:
    // the battle removes the placed copy, while the after-battle count goes to the record.
    SceneObject* placed = story().SummonMapExtras(record.object(), grassTile + 1, 1);
    sl().lastStoryGold = 0;
    // The draw must be queued before the battle starts, because the ambush is rolled during the
    // start.
    Random::Shared().Script({5.f});  // no ambush
    story().StartPreDeterminedBattle({monster, twin}, 2, placed->GetComponent<MapEnemy>());
    for (const auto& m : bw().enemyList) m->health = 0;
    // Setting health to 0 ends nothing by itself; this call notices that no enemy is left and
    // begins the victory.
    bw().CheckIfAllAlive();
    // Queued only now, so that the roll at the end of the battle gets this value and not one meant
    // for the start.
    Random::Shared().Script({5.f});  // not lucky
    RunSeconds(2.0);
    ASSERT_TRUE(bw().battleOverMenu->shownSelf());
    // Closing the menu is what hands the result to the map. The expectations below hold only after
    // it.
    bw().bom->CloseBattleOverMenu();
    RunFrames(2);
    EXPECT_FALSE(Shown(Windows::BattleWindow));
    EXPECT_EQ(sl().lastStoryGold, gold);
    EXPECT_GT(sl().heroActors[0]->level, level) << "two level-10 monsters lift a level-1 hero";
    // Progress stops at the goal. With 2 of 3 done, two more kills give 3 and not 4.
    EXPECT_EQ(CurrentQuest().goal.x, std::min(progress + 2.f, CurrentQuest().goal.y)) << "each monster counts once";
    EXPECT_EQ(record.questGoal, 1) << "the map monster's after-battle rule raised its record";
    EXPECT_TRUE(placed->IsDestroyed());
    EXPECT_EQ(story().battleType, 0);
    EXPECT_TRUE(story().questIncreases.empty());
    // A handler left behind would be called again when a later battle ends.
    EXPECT_FALSE(bw().battleOverCallback.HasHandlers()) << "the map's handler is gone";
    EXPECT_EQ(ShownFireworks(), 1) << "a level-up sets off fireworks";
    RunSeconds(2.1);
    EXPECT_EQ(ShownFireworks(), 0) << "and they burn out";
}

TEST_F(StoryMapBattlesTest, RunningFromAnEncounterStillCountsItsMonsters) {
    auto monster = levelMonsters()[0]->Clone();
    monster->questKillIndex = sl().currentQuest;
    // A freed town's kill quest for that monster.
    Town& town = *sl().townRef->townList.at(0);
    town.townLiberated = 1;
    // The town's lists run in parallel: slot 0 is the kill quest, with its monster in goalId[0]
    // and its progress and target in goals[0].
    town.questType = {Town::Kill, Town::Collect};
    town.goalId[0] = monster->id;
    town.goals[0] = {0.f, 5.f};
    const float progress = CurrentQuest().goal.x;
    MapEnemy& record = Template();
    SceneObject* placed = story().SummonMapExtras(record.object(), grassTile + 1, 1);
    story().StartPreDeterminedBattle({monster}, 2, placed->GetComponent<MapEnemy>());
    // Reports the result straight to the map without playing the battle. Running is true, false,
    // true, against three times false for a defeat.
    story().BattleOver(true, false, true);
    EXPECT_EQ(CurrentQuest().goal.x, std::min(progress + 1.f, CurrentQuest().goal.y));
    EXPECT_EQ(town.goals[0].x, 1.f) << "the town's kill quest counts it";
    EXPECT_EQ(record.questGoal, 0) << "running counts only for the unicorn";
    EXPECT_TRUE(placed->IsDestroyed()) << "the monster run from is gone";
}

TEST_F(StoryMapBattlesTest, AMonsterMetOnlyInAFixedBattleIsItsOwnRecordForTheMonsterBook) {
    auto record = std::make_shared<Actor>(*levelMonsters()[0]);
    // The copied record still points at the level's template. Clearing the pointer makes it a
    // monster without one, as in a fixed battle.
    record->originalActor.reset();
    record->isUnlocked = false;
    auto copy = levelMonsters()[1]->Clone();
    story().StartPreDeterminedBattle({record, copy}, 2);
    // The link is a weak pointer, so a monster that is its own template doesn't keep itself alive.
    EXPECT_EQ(record->originalActor.lock(), record);
    EXPECT_EQ(copy->originalActor.lock(), levelMonsters()[1]) << "a copy still reveals its template";
    EXPECT_TRUE(record->isUnlocked) << "meeting it in battle shows it in the book";
    story().EndBattle();
}

TEST_F(StoryMapBattlesTest, TheBattleLessonShowsTheSettingsListWithRunOnItsSideWhileItsLineSpeaksOfIt) {
    sl().currentQuest = 0;
    // The lesson is set up by quest 0 with no progress; both are set before the battle starts.
    CurrentQuest().goal.x = 0.f;
    story().StartPreDeterminedBattle({levelMonsters()[0]->Clone()}, 2);
    auto& talk = static_cast<DisplayWindow&>(window(Windows::DisplayWindow));
    SceneObject& run = *bw().object().Find("ActionsGroup/RunCommand/RunButton");
    const auto onLine = [&talk] { return talk.textArray.at(static_cast<size_t>(talk.GetArrayPos())); };
    ASSERT_TRUE(Shown(Windows::DisplayWindow));
    // Taps on until the line about the list comes up. The limit of 20 turns a line that never
    // comes into a failed expectation below instead of an endless loop.
    for (int tap = 0; tap < 20 && onLine() != "The list on one side holds the battle settings, such as Run."; ++tap) {
        // The button must stay hidden on every line before the one that speaks of it.
        EXPECT_FALSE(run.shownInScene()) << onLine();
        TapObject(*talk.object().Find("Panel"));
        RunSeconds(0.5);
    }
    RunSeconds(0.5);
    EXPECT_TRUE(run.shownInScene());
    EXPECT_FALSE(GuideCovers(run));
    // The left edge already lies past the middle, so the whole button is in the right half.
    EXPECT_GT(ScreenRectOf(run).x, static_cast<float>(screen().width()) / 2.f) << "on the side opposite the skills";
    TapThroughTheGuide();
    EXPECT_FALSE(run.shownInScene()) << "the list shows again only at a tap on the turn strip";
    story().EndBattle();
}

TEST_F(StoryMapBattlesTest, ADefeatOpensTheGameOverWindowAfterTwoSecondsWithTheKeptGold) {
    sl().lastStoryGold = 101;
    const int gold = sl().goldStorage;
    const float progress = CurrentQuest().goal.x;
    auto monster = levelMonsters()[0]->Clone();
    monster->questKillIndex = sl().currentQuest;
    story().StartPreDeterminedBattle({monster}, 2);
    // A round maximum for the health expected below: 11 fits a quarter of 45, which is 11.25, with
    // the fraction dropped.
    for (const auto& hero : story().currDungeonActors) hero->maxHealth = 45;
    story().BattleOver(false, false, false);
    // The two waits stand on either side of the two seconds: closed at 1.9, open at 2.1.
    RunSeconds(1.9);
    EXPECT_FALSE(Shown(Windows::GameOverWindow));
    RunSeconds(0.2);
    EXPECT_TRUE(Shown(Windows::GameOverWindow));
    EXPECT_FALSE(Shown(Windows::StoryWindow));
    EXPECT_FALSE(Shown(Windows::BattleWindow));
    EXPECT_EQ(gameOver().currGoldAmt->text, "101");
    // Half of 101 in whole numbers is 50; the odd coin is lost.
    EXPECT_EQ(gameOver().halfGoldAmt->text, "50");
    EXPECT_EQ(sl().goldStorage, gold + 50);
    EXPECT_EQ(sl().lastStoryGold, 0);
    EXPECT_EQ(CurrentQuest().goal.x, progress) << "a defeat counts nothing";
    for (int id : {0, 1}) {
        EXPECT_EQ(sl().heroActors[static_cast<size_t>(id)]->currMode, HeroMode::Castle);
        EXPECT_EQ(sl().heroActors[static_cast<size_t>(id)]->health, 11);
    }
    gameOver().OnNext();
    RunFrames(1);
    EXPECT_TRUE(Shown(Windows::CastleWindow));
}

TEST_F(StoryMapBattlesTest, TheGameOverWindowKeepsHalfOrAllAndSendsOnlyItsPartyHome) {
    struct Case {
        const char* what;
        GameMode mode;
        int runGold;
        bool passive;
        std::string kept;
        int gained;
    };
    auto& leader = *sl().heroActors[3];
    // The leader's passive keeps the full sum, otherwise half is kept and rounded down: 101 gives
    // 50 and 9 gives 4. The mode decides which run's gold is read.
    for (const Case& c : {Case{"story, no passive", GameMode::Story, 101, false, "50", 50},
                          Case{"story, the leader keeps all", GameMode::Story, 101, true, "101", 101},
                          Case{"nothing gathered", GameMode::Story, 0, true, "0", 0},
                          Case{"dungeon", GameMode::Dungeon, 9, false, "4", 4}}) {
        SCOPED_TRACE(c.what);
        SaveLoad::currGameMode = c.mode;
        // Clears what the last case left, so that the leader is the only hero of the party under
        // test.
        for (const auto& hero : sl().heroActors) hero->currMode = HeroMode::Castle;
        const HeroMode party = c.mode == GameMode::Story ? HeroMode::Story : HeroMode::Dungeon;
        leader.currMode = party;
        // The first place in the party, which makes this hero the one whose passive counts.
        leader.spotInMap = 0;
        leader.maxHealth = 45;
        leader.health = 45;
        // Only ever grows the list, so that node 19 exists; points already there are kept.
        leader.skillTree.nodePoints.resize(std::max<size_t>(leader.skillTree.nodePoints.size(), 20));
        leader.skillTree.nodePoints[19].x = c.passive ? 1.f : 0.f;
        auto& other = *sl().heroActors[4];
        // Puts a second hero into the mode that isn't ending, to show that only the losing party
        // goes home.
        other.currMode = party == HeroMode::Story ? HeroMode::Dungeon : HeroMode::Story;
        other.health = 30;
        (c.mode == GameMode::Story ? sl().lastStoryGold : sl().lastDungeonGold) = c.runGold;
        // A value other than 1, so that a reset can be told from a level left alone.
        sl().lastDungeonLevel = 7;
        // Taken before the window opens, because opening it already pays out the gold and sends
        // the heroes home.
        const int gold = sl().goldStorage;
        manager().Open(WindowIndex(Windows::GameOverWindow), true);
        EXPECT_EQ(gameOver().currGoldAmt->text, std::to_string(c.runGold));
        EXPECT_EQ(gameOver().halfGoldAmt->text, c.kept);
        EXPECT_EQ(gameOver().passiveActive->shownSelf(), c.passive && c.runGold != 0);
        EXPECT_EQ(sl().goldStorage, gold + c.gained);
        EXPECT_EQ(leader.currMode, HeroMode::Castle);
        EXPECT_EQ(leader.health, 11);
        EXPECT_EQ(other.health, 30) << "the other party keeps its state";
        EXPECT_NE(other.currMode, HeroMode::Castle);
        // Only a lost dungeon run starts again at level 1; a lost story run leaves the dungeon's
        // level at 7.
        EXPECT_EQ(sl().lastDungeonLevel, c.mode == GameMode::Dungeon ? 1 : 7);
    }
}

}  // namespace
