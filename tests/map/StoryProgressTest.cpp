// The story on the map: what each build places, the townsfolk's scripts, the map monsters and their battles,
// obstacles and their tools, the cutscenes and the raft, with the real levels and their authored objects.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "battle/BattleWindow.h"
#include "battle/CampBattleOverMenu.h"
#include "castle/DecoMenu.h"
#include "core/Actor.h"
#include "core/DisplayWindow.h"
#include "core/Item.h"
#include "core/Quest.h"
#include "core/SaveLoad.h"
#include "core/SaveLoadKeys.h"
#include "core/WindowManager.h"
#include "map/MapCutscene.h"
#include "map/MapEnemy.h"
#include "map/MapItem.h"
#include "map/MapItemMenu.h"
#include "map/MapMovementController.h"
#include "map/Player.h"
#include "map/RandomMapTest.h"
#include "castle/CastleWindow.h"
#include "map/StoryMap.h"
#include "map/TravelCo.h"
#include "platform/Calendar.h"
#include "platform/Camera.h"
#include "platform/EncryptedPreferenceStore.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "support/GameTest.h"
#include "text/Language.h"

namespace {

// Indexes into the story's level list, passed to Resume and Record as the level.
constexpr int castleLevel = 0, houseLevel = 3;

// The tests work with two faces of a scripted object. Record is the authored object, whose goal
// outlives a build and is set before one to choose what gets placed. Placed is the copy standing
// in the current build. Resume builds anew, so a copy found before it must be looked up again
// afterwards.
class StoryProgressTest : public GameTest {
protected:
    // The fixed seed makes the draws that a test does not script repeat from run to run. Tutorial
    // 20 lies past the tutorial and quest 10 is the common starting point; tests that depend on
    // another value set it before they build.
    StoryProgressTest() {
        Random::Shared().InitState(5);
        sl().tutorial = 20;
        sl().currentQuest = 10;
        story().SetCurrentActors({0});
        // Raises a level of 0 to 1 and keeps a higher one. In these tests level 0 is a hero who
        // has not joined yet.
        for (const auto& hero : story().currDungeonActors) hero->level = std::max(hero->level, 1);
    }
    // Both values are static, so without the reset a language or game mode set in one test would
    // carry over into the next.
    ~StoryProgressTest() override {
        SaveLoad::currGameMode = GameMode::Dungeon;
        Language::currLang = 0;
    }

    StoryMap& story() { return *sl().sm; }
    // Builds a level with the hero on a tile, its set-up run.
    void Resume(int level, int tile) {
        // The build goes through the path for resuming a saved position: level, tile and the load
        // flag have to be in place before the window opens, because opening it is what starts the
        // build. The two frames then let the set-up finish.
        sl().lastStoryLevel = level;
        sl().lastStoryTileNum = tile;
        story().loadLastMap = true;
        manager().Open(WindowIndex(Windows::StoryWindow), true);
        RunFrames(2);
    }
    // The placed copy of a scripted object by its English name; null when it is not placed.
    MapEnemy* Placed(const std::string& name) {
        // The list can hold empty entries and objects already marked as destroyed, so both are
        // passed over. If two objects share a name, the first in the list is returned.
        for (const auto& placed : story().summonedActors) {
            MapEnemy* enemy = placed ? placed->GetComponent<MapEnemy>() : nullptr;
            if (enemy && !placed->IsDestroyed() && enemy->nickNames.front() == name) return enemy;
        }
        return nullptr;
    }
    // Returns the authored object behind a placed copy. Scripts run on a copy write their goal
    // through to it, which is why tests check progress here after the copy has gone.
    MapEnemy& Record(int level, size_t index) { return *story().SummonRecord(level, index); }
    int TileOf(const MapEnemy& placed) { return placed.GetComponent<MapMovementController>()->currentTile; }
    // Reads the dialogue after three seconds, time enough for the line to be typed out. Everything
    // else in the scene moves on by those three seconds too, so walkers may have changed tile
    // after this call.
    std::string Typed() {
        RunSeconds(3.0);
        return dynamic_cast<DisplayWindow&>(window(Windows::DisplayWindow)).textInstance->text;
    }
    // The id is used directly as the index, with no range check, so it must lie within the
    // inventory.
    Item& Held(int id) { return *sl().inventory[static_cast<size_t>(id)]; }
    Quest& QuestAt(int q) { return *sl().mainQuests[static_cast<size_t>(q)]; }
    // Fixes the date and varies the hour alone. The hour is captured by value because the calendar
    // keeps calling the function after this method has returned.
    void AtHour(int hour) {
        Calendar::SetSource([hour] { return DateTime::FromParts(2026, 5, 4, hour); }, 0);
    }
};

TEST_F(StoryProgressTest, TheTutorialStepsOfTheMapRunInTheirOrder) {
    QuestAt(0).goal.x = 0.f;
    sl().currentQuest = 0;
    struct Case {
        const char* what;
        int tutorial;
        // Random values handed to the build in this order. In the rat cases a draw of 0 puts the
        // rat on tile 31 and a draw of 1 puts it on tile 88.
        std::deque<float> draws;
        int tutorialAfter;
        float odds;
        int ratTile;  // -1: none
    };
    // The cases run on one story and their order matters. The first and the last both use tutorial
    // 20, yet expect odds of 0.25 and 0.3, because step 14 just before the last one has raised the
    // odds and they stay raised.
    for (const Case& c : {Case{"a game past the tutorial keeps the odds", 20, {}, 20, 0.25f, -1},
                          Case{"the first step: its lines, then the first rat", 1, {0.f}, 2, 0.f, 31},
                          Case{"the rats come back on the other tile", 2, {1.f}, 2, 0.f, 88},
                          Case{"early steps have no encounters", 13, {}, 13, 0.f, -1},
                          Case{"step 14 tells of the grass and opens it", 14, {}, 15, 0.3f, -1},
                          Case{"and it stays open", 20, {}, 20, 0.3f, -1}}) {
        SCOPED_TRACE(c.what);
        sl().tutorial = c.tutorial;
        // The script has to be set before the build, since the rat's tile is drawn during it.
        Random::Shared().Script(c.draws);
        Resume(houseLevel, 84);
        EXPECT_EQ(sl().tutorial, c.tutorialAfter);
        EXPECT_FLOAT_EQ(story().randomBattleOdds, c.odds);
        MapEnemy* rat = Placed("House Rat");
        EXPECT_EQ(rat ? TileOf(*rat) : -1, c.ratTile);
        if (c.tutorial == 1) {
            EXPECT_NE(Typed().find("Rise and shine"), std::string::npos);
        }
        // Leaves the map between cases, so that the next Resume enters the story window from
        // another one.
        manager().Open(WindowIndex(Windows::CastleWindow), true);
        RunFrames(1);
    }
}

TEST_F(StoryProgressTest, ANewGameChasesTheThreeRatsOutOfTheHouseWithTheArrowKeys) {
    sl().SetUpNewGame(false);
    story().SetCurrentActors({0});
    Resume(houseLevel, 27);
    EXPECT_EQ(sl().tutorial, 2);
    auto& battle = static_cast<BattleWindow&>(window(Windows::BattleWindow));
    // Each round fights one rat to the end. The next round finds its rat by name again, as the one
    // just beaten is no longer the target.
    for (int kill = 0; kill < 3; ++kill) {
        SCOPED_TRACE(kill);
        MapEnemy* rat = Placed("House Rat");
        ASSERT_TRUE(rat);
        // A rat that kept walking would move the goal of the path while the hero follows it.
        rat->PauseMovement(true);
        RunSeconds(0.6);  // a step under way ends
        MapMovementController& hero = *story().player->GetComponent<MapMovementController>();
        // The limit of 20 steps turns a rat that cannot be reached into a failed assertion below
        // instead of an endless loop.
        for (int step = 0; step < 20 && !Shown(Windows::BattleWindow); ++step) {
            const int next = hero.GetNextTileInPath(hero.currentTile, TileOf(*rat), false);
            // Tiles are numbered along the rows, ten to a row, so the difference gives the
            // direction. From tile 84, going to 85 is Right and to 83 is Left, while 94 gives 10
            // and means Down, and 74 gives -10 and means Up.
            const int d = next - hero.currentTile;
            const Key key = d == 1 ? Key::Right : d == -1 ? Key::Left : d > 0 ? Key::Down : Key::Up;
            Input::InjectKey(key, true);
            RunFrames(1);
            // The key is held for a single frame to ask for one step, and the wait lets that step
            // end before the current tile is read for the next one.
            Input::InjectKey(key, false);
            RunSeconds(0.6);
        }
        ASSERT_TRUE(Shown(Windows::BattleWindow));
        // Wins the battle without playing it: with no health left, the check finds the enemies
        // beaten and the battle over menu can be closed after the wait.
        for (const auto& monster : battle.enemyList) monster->health = 0;
        battle.CheckIfAllAlive();
        RunSeconds(2.0);
        battle.bom->CloseBattleOverMenu();
        RunSeconds(0.5);
        ASSERT_FALSE(Shown(Windows::BattleWindow));
    }
    EXPECT_EQ(sl().tutorial, 3) << "the rats are gone: heal next";
    EXPECT_EQ(sl().currentQuest, 1);
    EXPECT_EQ(Placed("House Rat"), nullptr);
}

TEST_F(StoryProgressTest, EachBuildPlacesWhatTheStoryAndItsKeysAllow) {
    struct Case {
        const char* what;
        int quest, hour, level;
        // Runs after quest and hour are set and before the build, so the goals it writes decide
        // what is placed.
        std::function<void()> before;
        const char* name;
        int tile;  // -1: not placed
    };
    // The fairy cases write the goal on level 22's record even when level 21 is built, because
    // both levels share one fairy. Her goal is also her spot: 3 puts her on tile 68 of level 21,
    // and 6 is the value that lets the Dark Fairy appear on level 22.
    const std::vector<Case> cases = {
        {"the unicorn at dawn", 10, 7, 7, [] {}, "Unicorn", 75},
        {"the unicorn at dusk", 10, 18, 7, [] {}, "Unicorn", 75},
        {"not at noon", 10, 12, 7, [] {}, "Unicorn", -1},
        {"not at midnight", 10, 0, 7, [] {}, "Unicorn", -1},
        {"the boulder before it is moved", 10, 12, 9, [this] { Record(9, 0).questGoal = 0; }, "BoulderStop", 48},
        {"one row lower once moved", 10, 12, 9, [this] { Record(9, 0).questGoal = 1; }, "BoulderStop", 58},
        {"the glowing fairy on its fourth spot", 46, 12, 21, [this] { Record(22, 0).questGoal = 3; }, "FairyGlow", 68},
        {"not on the other fairy level", 46, 12, 22, [this] { Record(22, 0).questGoal = 3; }, "FairyGlow", -1},
        {"not before its quest", 45, 12, 21, [this] { Record(22, 0).questGoal = 3; }, "FairyGlow", -1},
        {"the dark fairy once the fairy waits on its last spot", 46, 12, 22, [this] { Record(22, 0).questGoal = 6; },
         "Dark Fairy", 34},
        {"not before", 46, 12, 22, [this] { Record(22, 0).questGoal = 5; }, "Dark Fairy", -1},
        {"a finished object is never placed", 10, 12, 6, [this] { Record(6, 0).questGoal = 1; }, "Goblin Chieftain",
         -1},
        {"an open one is", 10, 12, 6, [this] { Record(6, 0).questGoal = 0; }, "Goblin Chieftain", 53},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sl().currentQuest = c.quest;
        AtHour(c.hour);
        c.before();
        Resume(c.level, 41);
        MapEnemy* placed = Placed(c.name);
        EXPECT_EQ(placed ? TileOf(*placed) : -1, c.tile);
    }
}

// A figure authored on a tile it cannot stand on (water, a tree) is left in the map's corner, where the hero never
// meets it: every level's placed figures stand on their tiles, at the quest that sends the party to them.
TEST_F(StoryProgressTest, EveryPlacedFigureStandsOnTheTileItIsAuthoredOn) {
    // A fixed hour keeps the result independent of the real clock. At noon the unicorn is not
    // placed, so this test does not compare its tile.
    AtHour(12);
    for (int level = 0; level < static_cast<int>(story().storyMaps.size()); ++level) {
        const CustomMap& authored = *story().storyMaps[static_cast<size_t>(level)];
        if (authored.summonObjs.empty()) continue;
        SCOPED_TRACE(authored.name);
        Resume(level, 41);
        for (const auto& placed : story().summonedActors) {
            const MapEnemy* copy = placed ? placed->GetComponent<MapEnemy>() : nullptr;
            if (!copy || placed->IsDestroyed()) continue;
            // The copy is matched to its authored entry by the pointer to its original, not by
            // name, so equal names cannot be mixed up. A copy without an authored entry on this
            // level is left unchecked.
            for (const MapSummon& summon : authored.summonObjs)
                if (summon.summonPrefab && summon.summonPrefab->GetComponent<MapEnemy>() == copy->original.get()) {
                    EXPECT_EQ(TileOf(*copy), summon.summonTileLocation) << copy->nickNames.front();
                }
        }
    }
}

TEST_F(StoryProgressTest, AChapterBlockStaysClosedUntilTheReleaseAndTheQuestAreBothThere) {
    CustomMap& level = *story().EditLevel(1);
    // Kept to compare with later: it is both the expected look of the opened tile and the proof
    // that the authored level stays as it was.
    const int open = level.GetMapInt()[33];
    // The four numbers are one block: tile 33 shows autotile 24 until release 2 and quest 12 are
    // reached. Release 1 with quest 12 keeps it closed, and so does release 2 with quest 11.
    level.chapterBlocks = {33.f, 24.f, 2.f, 12.f};
    struct Case {
        float release;
        int quest;
        bool closed;
    };
    for (const Case& c : {Case{1.f, 12, true}, Case{2.f, 11, true}, Case{2.f, 12, false}}) {
        sl().currentRelease = c.release;
        sl().currentQuest = c.quest;
        Resume(1, 41);
        EXPECT_EQ(story().map->TileAt(33)->autotileID, c.closed ? 24 : open) << c.release << " " << c.quest;
    }
    EXPECT_EQ(level.GetMapInt()[33], open) << "the level itself is not changed";
}

TEST_F(StoryProgressTest, AForestSometimesHidesABonusMonsterOnPlainLand) {
    for (const auto& [draw, placed] : {std::pair{0.f, true}, std::pair{1.f, false}}) {
        // The first draw decides whether the monster is hidden here: 0 places it and 1 does not.
        // The second value is the same in both cases, so it cannot explain the difference.
        Random::Shared().Script({draw, 0.f});
        Resume(5, 41);
        MapEnemy* prowler = Placed("Forest Prowler");
        ASSERT_EQ(prowler != nullptr, placed);
        if (prowler) {
            // The prowler's tile is drawn, so the test checks the kind of ground, autotile 15, and
            // not a tile number.
            EXPECT_EQ(story().map->TileAt(TileOf(*prowler))->autotileID, 15);
        }
    }
}

TEST_F(StoryProgressTest, TheTrollTalksAtQuestFourteenAndTradesHoneyFromQuestSixteen) {
    sl().miscQuests[1] = 0;
    sl().currentQuest = 14;
    QuestAt(14).goal.x = 0.f;
    Resume(7, 41);
    Placed("Troll")->NPCChoices(story());
    EXPECT_EQ(sl().miscQuests[1], 1);
    EXPECT_EQ(QuestAt(14).goal.x, 1.f);

    // There is no new build here. The script reads the current quest when the hero talks, so the
    // troll already standing on the map answers for quest 16.
    sl().currentQuest = 16;
    QuestAt(16).goal.x = 0.f;
    Placed("Troll")->NPCChoices(story());
    EXPECT_NE(Typed().find("Bridge closed"), std::string::npos) << "line 0 at another quest";
    EXPECT_EQ(sl().miscQuests[1], 2) << "from quest 16 the troll wants honey";
    Held(34).itemQuantity = 1;
    Placed("Troll")->NPCChoices(story());
    EXPECT_NE(Typed().find("No honey"), std::string::npos);
    // The price is two: one honey is refused above, and three leave one.
    Held(34).itemQuantity = 3;
    // The reference is taken before the trade because the troll hides during it. It is read again
    // before another frame runs.
    MapEnemy& troll = *Placed("Troll");
    troll.NPCChoices(story());
    EXPECT_EQ(Held(34).itemQuantity, 1);
    EXPECT_EQ(QuestAt(16).goal.x, 1.f);
    EXPECT_EQ(Record(7, 1).questGoal, 1);
    EXPECT_FALSE(troll.object().shownSelf());
    Resume(7, 41);
    EXPECT_EQ(Placed("Troll"), nullptr) << "gone for good";
}

TEST_F(StoryProgressTest, TownsfolkScriptsByTheirKeys) {
    // The gate asks for the monk, the monk gives his word.
    sl().currentQuest = 35;
    sl().miscQuests[5] = 0;
    Resume(16, 41);
    Placed("Monk")->NPCChoices(story());
    EXPECT_NE(Typed().find("Peace be with you"), std::string::npos);
    Placed("Saltend Gate")->NPCChoices(story());
    EXPECT_EQ(sl().miscQuests[5], 1);
    // This is the second talk with the monk. The first had no request to answer; now the gate has
    // set miscQuests[5] to 1, and his word completes both his own record and the gate's.
    MapEnemy& monk = *Placed("Monk");
    monk.NPCChoices(story());
    EXPECT_EQ(Record(16, 1).questGoal, 1);
    EXPECT_FALSE(monk.object().shownSelf());
    // His word opens the gate's second branch, which moves the quest on.
    EXPECT_EQ(Record(16, 0).questGoal, 1);
    QuestAt(35).goal.x = 0.f;
    Placed("Saltend Gate")->NPCChoices(story());
    EXPECT_EQ(QuestAt(35).goal.x, 1.f);
    EXPECT_NE(Typed().find("The monk vouched for you"), std::string::npos);

    // The treasure pays once, touched by the walking hero, and goes inside its own contact.
    const int gold = sl().goldStorage;
    // The hero starts on the tile left of the treasure, so one step to the right touches it.
    // Contact pays the gold but does not let him stay on that tile.
    Resume(1, 26);
    Input::InjectKey(Key::Right, true);
    RunFrames(1);
    Input::InjectKey(Key::Right, false);
    RunSeconds(1.5);
    EXPECT_EQ(sl().goldStorage, gold + 50);
    EXPECT_EQ(story().player->GetComponent<MapMovementController>()->currentTile, 26) << "stepped back";
    RunFrames(1);
    EXPECT_EQ(Placed("Treasure_0_1"), nullptr);
    // A second build shows that the treasure is remembered as taken, not merely removed from the
    // current map.
    Resume(1, 41);
    EXPECT_EQ(Placed("Treasure_0_1"), nullptr);

    // The queen counts the shadows left.
    Resume(25, 41);
    // With a goal of 30 the line has to name 21 left, so the count runs to 51.
    Placed("Fairy Queen")->questGoal = 30;
    Placed("Fairy Queen")->NPCChoices(story());
    EXPECT_NE(Typed().find("(x21)"), std::string::npos);

    // A German player hears the English lines under the German name.
    Language::currLang = 3;
    const auto line = Placed("Fairy Queen")->GetNPCDialogue(0);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->charName, "Feenkönigin");
    EXPECT_EQ(line->sentence, "Welcome, heroes of the Random Kingdom.");
    EXPECT_FALSE(Placed("Fairy Queen")->GetNPCDialogue(99)) << "past every list: nothing";
    Language::currLang = 1;
    Placed("Fairy Queen")->message_Japan.resize(1);
    EXPECT_EQ(Placed("Fairy Queen")->GetNPCDialogue(1)->sentence, "Shadows creep through my forest.")
        << "a line missing in Japanese is said in English";
    // Without an index the method returns the whole list of lines, not a single one.
    EXPECT_EQ(Placed("Fairy Queen")->GetNPCDialogue().size(), 7u);
}

TEST_F(StoryProgressTest, OnlyTheMonkMovesTheBoulderStop) {
    sl().currentQuest = 20;
    Record(9, 0).questGoal = 0;
    Resume(9, 41);
    Placed("BoulderStop")->NPCChoices(story());
    EXPECT_EQ(Record(9, 0).questGoal, 0) << "the knight cannot push it";
    // Replaces the whole party by the monk after the build. The script looks at the party when the
    // boulder is touched, so no new build is needed.
    story().currDungeonActors = {sl().heroActors[6]};
    MapEnemy& boulder = *Placed("BoulderStop");
    // Height grows upwards and a row is 16 units, so one row down is 16 less. This matches the
    // build test, where the moved boulder stands on tile 58 instead of 48.
    const float y = boulder.object().localPosition().y;
    boulder.NPCChoices(story());
    RunSeconds(2.0);
    EXPECT_EQ(Record(9, 0).questGoal, 1);
    // The same push also completes the first two objects of level 18, which depend on the boulder
    // having been moved.
    EXPECT_EQ(Record(18, 0).questGoal, 1);
    EXPECT_EQ(Record(18, 1).questGoal, 1);
    EXPECT_FLOAT_EQ(boulder.object().localPosition().y, y - 16.f) << "pushed one row down";
}

TEST_F(StoryProgressTest, TheGlowingFairyLeadsOverItsSpotsAndJoinsOnTheLast) {
    sl().currentQuest = 46;
    Record(22, 0).questGoal = 0;
    Resume(22, 41);
    Placed("FairyGlow")->NPCChoices(story());
    RunSeconds(0.5);
    EXPECT_EQ(Record(22, 0).questGoal, 1);
    EXPECT_NE(Placed("FairyGlow"), nullptr) << "spot 1 is on this level too";
    Placed("FairyGlow")->NPCChoices(story());
    RunFrames(1);
    EXPECT_EQ(Placed("FairyGlow"), nullptr) << "spot 2 is on the other level";

    // Goal 6 is her last spot. One talk there takes the goal to 8, passing over 7, raises the hero
    // from level 0 to 1 and advances the quest.
    Record(22, 0).questGoal = 6;
    sl().heroActors[4]->level = 0;
    QuestAt(46).goal.x = 0.f;
    Resume(22, 41);
    MapEnemy& fairy = *Placed("FairyGlow");
    fairy.NPCChoices(story());
    EXPECT_EQ(fairy.questGoal, 8);
    EXPECT_EQ(Record(22, 0).questGoal, 8);
    EXPECT_EQ(sl().heroActors[4]->level, 1);
    EXPECT_EQ(QuestAt(46).goal.x, 1.f);
}

TEST_F(StoryProgressTest, TheFerryBuildsItsIsleFromTheHerosOwnContact) {
    sl().currentQuest = 46;
    QuestAt(46).goal.x = 0.f;
    Resume(21, 76);
    EXPECT_EQ(story().currMapLevel, 21);
    // The step from tile 76 touches the ferry, and the new level is built while that step is still
    // being handled. The old player object is replaced on the way, so the player is fetched from
    // the story again below.
    Input::InjectKey(Key::Right, true);
    RunFrames(1);
    Input::InjectKey(Key::Right, false);
    RunSeconds(2.0);
    EXPECT_EQ(story().currMapLevel, 24);
    EXPECT_EQ(QuestAt(46).goal.x, 1.f);
    ASSERT_TRUE(story().player);
    EXPECT_EQ(story().player->GetComponent<MapMovementController>()->currentTile, 85) << "put ashore";
}

TEST_F(StoryProgressTest, TheUnicornUnlocksTheDruidWhenFledAndLeavesWhenBeaten) {
    AtHour(7);
    sl().heroActors[8]->level = 0;
    Resume(7, 41);
    MapEnemy& record = Record(7, 0);
    record.questGoal = 0;
    // The result of a battle is reported to the record, not to the placed copy. Fleeing is enough
    // to set the goal and bring in the druid.
    record.CheckQuestGoalAfterRunFromBattle(story());
    EXPECT_EQ(record.questGoal, 1);
    EXPECT_EQ(sl().heroActors[8]->level, 1);
    // Set back so that the win is judged from the same start as the flight.
    record.questGoal = 0;
    record.CheckQuestGoalAfterBattle(story());
    EXPECT_NE(Typed().find("gallops into the light"), std::string::npos);
    // Removed objects are dropped from the search once a frame has run.
    RunFrames(1);
    EXPECT_EQ(Placed("Unicorn"), nullptr);
    EXPECT_EQ(Placed("Troll"), nullptr) << "the level's placed objects go with it";
}

TEST_F(StoryProgressTest, TheDarkFairyIsOneScriptUnderBothSpellings) {
    for (const char* name : {"Dark Fairy", "DarkFairy"}) {
        SCOPED_TRACE(name);
        MapEnemy& dark = Record(22, 1);
        dark.nickNames.front() = name;
        dark.questGoal = 0;
        sl().currentQuest = 46;
        Record(22, 0).questGoal = 6;
        EXPECT_TRUE(dark.PreSummonChecks(story()));
        Record(22, 0).questGoal = 5;
        EXPECT_FALSE(dark.PreSummonChecks(story()));
        // With the general step after a battle switched off, a goal of 1 has to come from the
        // script chosen by the name.
        dark.increaseGoalAfterBattle = false;
        dark.CheckQuestGoalAfterBattle(story());
        EXPECT_EQ(dark.questGoal, 1);
    }
}

TEST_F(StoryProgressTest, AnObstacleNamingNoToolOrRewardOffersOnlyCraftAndGivesNothing) {
    sl().currentQuest = 30;
    Resume(castleLevel, 45);
    // A prefab built by hand, so that the item and reward ids keep their defaults; the obstacles
    // in the real levels name theirs.
    auto prefab = SceneObject::Create("Rock");
    prefab->tag = "MapItem";
    prefab->AddComponent<MapItem>();  // both ids left at -1
    SceneObject* rock = story().SummonMapMonster(*prefab, 46);
    MapItemMenu& menu = *story().mapItemMenu;
    menu.OpenMapItemMenu(*rock);
    EXPECT_TRUE(menu.object().shownSelf());
    EXPECT_EQ(menu.itemDurabilityText->text, "Craft");
    EXPECT_FALSE(menu.useButton->shownSelf());
    // Calls the handler directly although its button is hidden: the handler itself has to refuse
    // when no tool is named.
    menu.UseitemButton();
    EXPECT_FALSE(rock->IsDestroyed()) << "no tool, no use";
}

TEST_F(StoryProgressTest, AWalkIntoAMapMonsterStartsOneFixedBattleAndItsWinAdvancesTheQuest) {
    sl().currentQuest = 22;
    QuestAt(22).goal.x = 0.f;
    Record(castleLevel, 0).questGoal = 0;
    Resume(castleLevel, 13);
    MapEnemy& warlord = *Placed("Goblin Warlord");
    // One step left from tile 13 leads into the warlord, and the contact starts the battle.
    Input::InjectKey(Key::Left, true);
    RunFrames(1);
    Input::InjectKey(Key::Left, false);
    RunSeconds(1.0);
    ASSERT_TRUE(Shown(Windows::BattleWindow));
    auto& battle = static_cast<BattleWindow&>(window(Windows::BattleWindow));
    ASSERT_EQ(battle.enemyList.size(), 1u);
    EXPECT_EQ(battle.enemyList[0]->id, 103);
    EXPECT_FALSE(warlord.object().shownSelf());
    // Reports a win straight to the story, without playing the battle, to test what the map does
    // with the result.
    story().BattleOver(true, false, false);
    RunFrames(1);
    EXPECT_EQ(Record(castleLevel, 0).questGoal, 1);
    EXPECT_EQ(QuestAt(22).goal.x, 1.f);
    EXPECT_EQ(Placed("Goblin Warlord"), nullptr);
}

TEST_F(StoryProgressTest, AChaserWalksToTheHeroAndStaysPutWhenItCannotReachIt) {
    Resume(castleLevel, 45);
    SceneObject& prefab = *story().mapEnemies[1];
    SceneObject* chaser = story().SummonMapMonster(prefab, 48);
    auto* walker = chaser->GetComponent<MapMovementController>();
    int moves = 0;
    walker->moveActionCallBack.Add([&] { ++moves; });
    // Changes the tile number alone; the hero's object is not moved. The chaser finds its path by
    // tile number, so it now has a goal without a way to it.
    story().player->GetComponent<MapMovementController>()->currentTile = 0;  // a tree in the corner
    RunSeconds(3.0);
    EXPECT_EQ(walker->currentTile, 48);
    EXPECT_EQ(moves, 0) << "no step onto its own tile";
    // Back on tile 45 the hero is three tiles away in the chaser's own row, well within reach in
    // five seconds.
    story().player->GetComponent<MapMovementController>()->currentTile = 45;
    RunSeconds(5.0);
    EXPECT_TRUE(Shown(Windows::BattleWindow)) << "it reached the hero";
}

TEST_F(StoryProgressTest, ObstaclesNeedTheirToolAfterQuestTwentyFour) {
    Resume(13, 41);
    MapEnemy& rock = *Placed("Boulder");
    MapItemMenu& menu = *story().mapItemMenu;
    Item& hammer = Held(46);
    sl().currentQuest = 23;
    rock.NPCChoices(story());
    EXPECT_FALSE(menu.object().shownSelf()) << "before quest 24 the guide only remarks";
    EXPECT_NE(Typed().find("hammer could break"), std::string::npos);

    sl().currentQuest = 24;
    hammer.itemQuantity = 0;
    rock.NPCChoices(story());
    EXPECT_TRUE(menu.object().shownSelf());
    EXPECT_EQ(menu.itemDurabilityText->text, "Craft");
    EXPECT_FALSE(menu.useButton->shownSelf());

    hammer.itemQuantity = 2;
    // One use is left on the current hammer out of five. Using it spends that hammer, so two
    // become one, and the durability starts again at 5.
    hammer.toolDurability = {1.f, 5.f};
    QuestAt(24).goal.x = 0.f;
    // The reward is checked against what was held before, so the starting amount does not matter.
    const int ore = Held(5).itemQuantity;
    rock.NPCChoices(story());
    EXPECT_EQ(menu.itemDurabilityText->text, "D : 1");
    ASSERT_TRUE(menu.useButton->shownSelf());
    menu.UseitemButton();
    RunSeconds(1.0);
    EXPECT_EQ(hammer.itemQuantity, 1);
    EXPECT_FLOAT_EQ(hammer.toolDurability.x, 5.f) << "a fresh hammer in hand";
    EXPECT_EQ(Held(5).itemQuantity, ore + 1);
    EXPECT_EQ(QuestAt(24).goal.x, 0.f) << "at quest 24 nothing advances";
    EXPECT_EQ(Record(13, 1).questGoal, 0) << "so it comes back";
    EXPECT_FALSE(menu.object().shownSelf());

    sl().currentQuest = 25;
    QuestAt(25).goal.x = 0.f;
    // The rock broken at quest 24 left its goal at 0, so this build places it again. Breaking it
    // at quest 25 sets the goal and advances the quest.
    Resume(13, 41);
    Placed("Boulder")->NPCChoices(story());
    menu.UseitemButton();
    RunSeconds(1.0);
    EXPECT_EQ(QuestAt(25).goal.x, 1.f);
    EXPECT_EQ(Record(13, 1).questGoal, 1);
}

TEST_F(StoryProgressTest, APickupPaysOnce) {
    Resume(castleLevel, 45);
    auto prefab = SceneObject::Create("Coins");
    prefab->tag = "MapItem";
    auto& coins = prefab->AddComponent<MapItem>();
    coins.mapItemType = 1;
    // For this item type the number is the gold paid, so the first pick-up adds 50 and the second
    // adds nothing.
    coins.itemNeeded = 50;
    SceneObject* placed = story().SummonMapMonster(*prefab, 46);
    const int gold = sl().goldStorage;
    placed->GetComponent<MapItem>()->PickUp(sl());
    placed->GetComponent<MapItem>()->PickUp(sl());
    EXPECT_EQ(sl().goldStorage, gold + 50);
    EXPECT_FALSE(placed->shownSelf());
}

TEST_F(StoryProgressTest, TheDungeonPausesItsTownsfolkButNotItsMonsters) {
    RandomMapTest& dungeon = *sl().cw->rmt;
    SceneObject& holder = story().object().CreateChild("Floor");
    SceneObject& wisp = holder.CreateChild("Wisp");
    wisp.tag = "NPC";
    MapEnemy& calm = wisp.AddComponent<MapEnemy>();
    SceneObject& monster = holder.CreateChild("Monster");
    monster.tag = "Enemy";
    MapEnemy& wild = monster.AddComponent<MapEnemy>();
    // The tag decides who is paused: the object tagged NPC stops, while the one tagged Enemy keeps
    // moving, though both carry the same component.
    dungeon.summonedActors = {&wisp, &monster};
    dungeon.PauseSummonedActorMovement(true);
    EXPECT_TRUE(calm.isPaused);
    EXPECT_FALSE(wild.isPaused);
    dungeon.PauseSummonedActorMovement(false);
    EXPECT_FALSE(calm.isPaused);
    // The list holds plain pointers to objects that hang under the story's own object, so it is
    // emptied before the dungeon could use them again.
    dungeon.summonedActors.clear();
}

TEST_F(StoryProgressTest, TheRaftGoesToFiveHarboursAndBreaksOneTripInFour) {
    sl().currentQuest = 44;
    Resume(15, 41);
    story().TravelOrFishButton(1);
    SceneObject& buttons = *story().travelButtonParent;
    // Reads the five buttons anew on each call, so the same check serves before and after the
    // quest changes. Quest 45 adds the last harbour to those of quest 44; the third stays hidden
    // in both.
    auto shown = [&] {
        std::vector<bool> out;
        for (size_t b = 0; b < 5; ++b) out.push_back(buttons.child(b).shownSelf());
        return out;
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false, true, false}));
    sl().currentQuest = 45;
    story().SetTravelButton();
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false, true, true}));

    sl().currentQuest = 42;
    QuestAt(42).goal.x = 0.f;
    // A single raft, so the break leaves none and the second trip has to be refused.
    Held(63).itemQuantity = 1;
    Random::Shared().Script({0.f});  // the raft breaks
    story().TravelButtons(0);
    // The trip is a timed sequence; eight seconds let it finish, so the travel picture is hidden
    // again when it is checked.
    RunSeconds(8.0);
    EXPECT_EQ(story().currMapLevel, 1);
    EXPECT_EQ(story().player->GetComponent<MapMovementController>()->currentTile, 32);
    EXPECT_EQ(Held(63).itemQuantity, 0);
    EXPECT_EQ(QuestAt(42).goal.x, 1.f);
    EXPECT_FALSE(story().travelCo->travelParent->shownSelf());
    story().TravelOrFishButton(1);
    EXPECT_EQ(story().raftAmount->text, "0");
    story().TravelButtons(1);
    EXPECT_EQ(story().currMapLevel, 1) << "no raft, no trip";
}

TEST_F(StoryProgressTest, AZoomThatWouldNeverShrinkEndsAtOnce) {
    MapCutscene& cutscene = *story().cutScene;
    cutscene.mainCam->orthographicSize = 80.f;
    Resume(castleLevel, 45);
    bool ended = false;
    // The routine is a static function that takes its data as parameters, because a coroutine
    // keeps its parameters in its own frame. A lambda's captures would be lost with the lambda
    // while the routine still waits.
    struct Run {
        static Routine Zoom(MapCutscene* c, bool* done) {
            co_await c->ZoomCam(30.f, 0.5f);
            *done = true;
        }
    };
    cutscene.StartRoutine(Run::Zoom(&cutscene, &ended));
    // The flag is set after the awaited zoom returns, so finding it true after one frame shows
    // that the zoom did not wait for a size it could not reach.
    RunFrames(1);
    EXPECT_TRUE(ended);
}

TEST_F(StoryProgressTest, TheGoalsOfTheScriptedObjectsOutliveASaveAndANewGameClearsThem) {
    Record(7, 1).questGoal = 1;
    Record(22, 0).questGoal = 4;
    SaveKeys::SaveAll(sl(), EncryptedPreferenceStore::Shared());
    // Cleared between saving and loading, so that the values found afterwards must have come from
    // the store.
    Record(7, 1).questGoal = 0;
    Record(22, 0).questGoal = 0;
    SaveKeys::LoadAll(sl(), EncryptedPreferenceStore::Shared());
    EXPECT_EQ(Record(7, 1).questGoal, 1);
    EXPECT_EQ(Record(22, 0).questGoal, 4);
    EXPECT_EQ(Record(21, 0).questGoal, 4) << "both fairy levels share the fairy";
    sl().SetUpNewGame(false);
    EXPECT_EQ(Record(7, 1).questGoal, 0);
}

TEST_F(StoryProgressTest, TheUnicornComesBackEachDayUntilTheDruidJoinsAndTheQueensStyleStays) {
    // The goal starts at 1 in both rounds. With the druid at level 0 the day's update puts it back
    // to 0, and with the druid at level 1 it stays at 1.
    for (const auto& [druidLevel, goal] : {std::pair{0, 0}, std::pair{1, 1}}) {
        sl().heroActors[8]->level = druidLevel;
        Record(7, 0).questGoal = 1;
        // Makes the last login lie in the past, so the update counts as the first of a new day in
        // both rounds.
        sl().lastDayLogin = 0;
        sl().DailyUpdates();
        EXPECT_EQ(Record(7, 0).questGoal, goal) << druidLevel;
    }
    DecoMenu& deco = *story().decoMenu;
    // Both styles start locked, so the one unlocked below must follow from the queen's goal of 52.
    deco.decoTypeUnlocked.assign(2, 0);
    Record(25, 0).questGoal = 52;
    sl().TempFix();
    EXPECT_EQ(deco.decoTypeUnlocked[1], 1);
}

}  // namespace
