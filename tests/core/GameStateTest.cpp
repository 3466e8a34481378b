/*
 * Checks the game state behind sl() together with what hangs off it: gold, gems, quests, recalls,
 * save strings, pop-ups, windows, music, and the tavern and ship menus. Cases set public fields
 * directly, call an operation, then read back the fields, the windows or the two preference
 * stores. The fixture marks a game as active, because saving depends on it, and MakeHeroes has to
 * run before Hero can be used. Several cases change the same state in steps, so later expectations
 * build on earlier lines and the order of statements matters.
 */
#include <limits>
#include <memory>

#include "castle/Badges.h"
#include "castle/Buildings.h"
#include "castle/CastleWindow.h"
#include "castle/DailyQuestMenu.h"
#include "castle/ShipMenu.h"
#include "castle/TavernMenu.h"
#include "castle/ThroneRoomMenu.h"
#include "core/A_AlterAttribute.h"
#include "core/DisplayWindow.h"
#include "core/GoldGain.h"
#include "core/Helpers.h"
#include "core/OutputWindow.h"
#include "core/SaveLoad.h"
#include "core/WindowManager.h"
#include "defence/DefenceMap.h"
#include "online/OnlineHelper.h"
#include "platform/Audio.h"
#include "platform/EncryptedPreferenceStore.h"
#include "support/GameTest.h"

namespace {
// Hero ids double as indexes into heroActors here, which holds because MakeHeroes empties the list
// and appends ids in ascending order.
class GameStateTest : public GameTest {
protected:
    // Without an active game AddGems writes nothing to either store, so the save checks below
    // would find no keys.
    GameStateTest() { sl().gameActive = true; }

    // Heroes 0 .. count-1 at the castle, each with a skill tree of 25 empty nodes.
    void MakeHeroes(int count) {
        // Actors left in the list would shift the new ones, and Hero(id) would then return an
        // actor with another id.
        sl().heroActors.clear();
        for (int id = 0; id < count; ++id) {
            auto hero = std::make_shared<Actor>();
            hero->id = id;
            hero->level = 1;
            // The first component stays 0, which is what leaves a node without effect; the party
            // test sets it to 1 on node 19 to switch the leader passive on.
            hero->skillTree.nodePoints.assign(25, Vec3{0.f, 1.f, 0.f});
            sl().heroActors.push_back(hero);
        }
    }
    // at() throws for an id outside the list, so a case that forgot MakeHeroes fails at once
    // instead of reading past the end.
    Actor& Hero(int id) { return *sl().heroActors.at(static_cast<size_t>(id)); }
    Badges& GoldBadge() { return *sl().GetBadge(16); }
};
}  // namespace

// Amounts of zero or less change neither the storage nor the badge. A positive amount raises both
// by the same number, here 20 to 30 and the badge by 10.
TEST_F(GameStateTest, AddGoldIgnoresNothingAndCountsGainsForTheGoldBadge) {
    sl().goldStorage = 20;
    // Only the difference is compared, so the case does not depend on the count the badge starts
    // with.
    const int badgeBefore = GoldBadge().badgeCurrAmount;
    for (int amount : {0, -5}) sl().AddGold(amount);
    EXPECT_EQ(sl().goldStorage, 20);
    EXPECT_EQ(GoldBadge().badgeCurrAmount, badgeBefore);
    sl().AddGold(10);
    EXPECT_EQ(sl().goldStorage, 30);
    EXPECT_EQ(GoldBadge().badgeCurrAmount, badgeBefore + 10);
}

// Spending more than is stored is not refused: 50 taken from 18 empties the storage instead of
// leaving -32 or the old 18.
TEST_F(GameStateTest, UseGoldNeverGoesBelowZero) {
    sl().goldStorage = 30;
    sl().UseGold(12);
    EXPECT_EQ(sl().goldStorage, 18);
    sl().UseGold(50);
    EXPECT_EQ(sl().goldStorage, 0);
}

// Unlike AddGold, AddGems applies a negative amount, so 5 and -3 give 2. The new total is written
// at once, without a separate save call.
TEST_F(GameStateTest, AddGemsTakesAnySignAndSavesTheGame) {
    sl().gemStorage = 5;
    sl().AddGems(-3);
    EXPECT_EQ(sl().gemStorage, 2);
    EXPECT_EQ(EncryptedPreferenceStore::Shared().GetInt("Gem"), 2);
    // The amount lies in the encrypted store, but the Secure marker lies in the plain one, so the
    // two need different lookups.
    EXPECT_EQ(PreferenceStore::Shared().GetInt("Secure"), 1);
}

TEST_F(GameStateTest, GoldGemAndGoldBadgeSumsStopAtTheIntRange) {
    // Amounts from a damaged save or from the backend are taken as they are; adding must never wrap.
    constexpr int most = std::numeric_limits<int>::max();
    constexpr int least = std::numeric_limits<int>::min();
    sl().goldStorage = most - 5;
    GoldBadge().badgeCurrAmount = most - 5;
    // The sum would pass the int maximum by 5. Storage and badge are separate counters, and both
    // have to stop at the limit.
    sl().AddGold(10);
    EXPECT_EQ(sl().goldStorage, most);
    EXPECT_EQ(GoldBadge().badgeCurrAmount, most);
    sl().gemStorage = most;
    sl().AddGems(1);
    EXPECT_EQ(sl().gemStorage, most);
    // One above the minimum, so that taking 3 away would go 2 below the range; the lower end has
    // to hold as well as the upper one.
    sl().gemStorage = least + 1;
    sl().AddGems(-3);
    EXPECT_EQ(sl().gemStorage, least);
}

TEST_F(GameStateTest, NothingIsSavedBeforeAGameWasLoadedOrStarted) {
    // Undoes what the fixture's constructor set, to stand for the time before a game is loaded.
    sl().gameActive = false;
    sl().AddGems(4);
    EXPECT_FALSE(EncryptedPreferenceStore::Shared().HasKey("Gem"));
    EXPECT_FALSE(PreferenceStore::Shared().HasKey("Secure"));
}

// The level of building 0 decides the share, and fractions are dropped. Half of 7 is 3.5 and
// credits 3, seventy percent of 7 is 4.9 and credits 4, and half of a single coin credits nothing.
TEST_F(GameStateTest, RecallingAKeptRunCreditsHalfOrSeventyPercentOfItsGold) {
    struct Case { int buildingLevel; int gold; int credited; };
    for (auto [level, gold, credited] : {Case{1, 7, 3}, Case{2, 7, 4}, Case{3, 10, 7}, Case{1, 1, 0}}) {
        sl().buildings.at(0)->buildingLevel = level;
        // The credit is added to what is stored, so each round has to start from zero.
        sl().goldStorage = 0;
        sl().lastStoryGold = gold;
        sl().lastStoryLevel = 5;
        sl().lastStoryTileNum = 43;
        // The flag picks the run: true settles the story values, false the dungeon values further
        // down.
        sl().ResetLastMapValuesAndGainHalf(true);
        EXPECT_EQ(sl().goldStorage, credited) << level << " " << gold;
        EXPECT_EQ(sl().lastStoryGold, 0);
        EXPECT_EQ(sl().lastStoryLevel, 0);
        EXPECT_EQ(sl().lastStoryTileNum, 0);
    }
    sl().lastDungeonGold = 9;
    sl().lastDungeonLevel = 12;
    // Level 0 still pays half: 9 gives 4.5, and 4 is credited.
    sl().buildings.at(0)->buildingLevel = 0;
    sl().ResetLastMapValuesAndGainHalf(false);
    EXPECT_EQ(sl().goldStorage, 4);
    EXPECT_EQ(sl().lastDungeonGold, 0);
    // A dungeon run goes back to level 1, whereas the story level above goes back to 0.
    EXPECT_EQ(sl().lastDungeonLevel, 1);
}

TEST_F(GameStateTest, TimeOfDayChangesAtSixTenSeventeenAndTwentyOne) {
    struct Case { int hour, minute, type; };
    // Each change belongs to the new period from its first minute: 5:59 is still type 0 and 6:00
    // is type 2. Type 2 occurs twice, from 6:00 and from 17:00, with type 1 between them from
    // 10:00.
    for (auto [hour, minute, type] : {Case{5, 59, 0}, Case{6, 0, 2}, Case{10, 0, 1}, Case{16, 59, 1},
                                      Case{17, 0, 2}, Case{20, 59, 2}, Case{21, 0, 0}}) {
        SetCalendar(DateTime::FromParts(2026, 3, 10, hour, minute));
        EXPECT_EQ(SaveLoad::GetTimeType(), type) << hour << ":" << minute;
    }
}

TEST_F(GameStateTest, PartyComesInSlotOrderAndOnlyItsLeaderHasTheLeaderPassive) {
    MakeHeroes(6);
    // Hero 2 gets slot 1 and hero 4 gets slot 0, so slot order is the reverse of id order and a
    // result sorted by id would fail.
    Hero(2).currMode = HeroMode::Story;
    Hero(2).spotInMap = 1;
    Hero(4).currMode = HeroMode::Story;
    Hero(4).spotInMap = 0;
    Hero(5).currMode = HeroMode::Dungeon;
    EXPECT_EQ(sl().GetLastDungeonActorsIdsSorted(true), (std::vector<int>{4, 2}));
    EXPECT_EQ(sl().GetLastDungeonActorsIdsSorted(false), (std::vector<int>{5}));
    EXPECT_FALSE(sl().GetLastLeaderPassive(true, 4));
    Hero(4).skillTree.nodePoints[19].x = 1.f;
    // Hero 2 gets the node as well, so the false expected for it below can only come from its not
    // leading the party.
    Hero(2).skillTree.nodePoints[19].x = 1.f;
    EXPECT_TRUE(sl().GetLastLeaderPassive(true, 4));
    EXPECT_FALSE(sl().GetLastLeaderPassive(true, 2));
    // Hero 4 leads the story party, but the dungeon party consists of hero 5 alone.
    EXPECT_FALSE(sl().GetLastLeaderPassive(false, 4));
    // With everyone at the castle the story party is empty, and asking for its leader must give
    // false without touching a first element.
    for (auto& hero : sl().heroActors) hero->currMode = HeroMode::Castle;
    EXPECT_FALSE(sl().GetLastLeaderPassive(true, 4));
}

// One call settles the whole quest: it takes the goal's 5 from the 7 ore, hands out gold and
// potion, moves to the next quest, clears progress and opens the dialogue.
TEST_F(GameStateTest, AnItemQuestTakesItsItemsGivesItsRewardAndOpensTheNextQuest) {
    auto ore = std::make_shared<Item>();
    ore->itemID = 0;
    ore->itemQuantity = 7;
    auto potion = std::make_shared<Item>();
    potion->itemID = 1;
    sl().inventory = {ore, potion};
    auto quest = std::make_shared<Quest>();
    quest->questType = Quest::QuestType::Item;
    quest->itemId = 0;
    // The first number of a goal is the progress and the second the target, so this quest is
    // complete.
    quest->goal = {5.f, 5.f};
    quest->goldAmount = 40;
    quest->items = {potion};
    auto next = std::make_shared<Quest>();
    next->questType = Quest::QuestType::Kills;
    // Progress starts at 2 on purpose; with 0 here the reset on opening the quest could not be
    // seen.
    next->goal = {2.f, 10.f};
    next->qSprite = {""};
    next->qName = {"Lumino"};
    next->qSentence = {"On to the next!"};
    sl().mainQuests = {quest, next};
    sl().currentQuest = 0;
    sl().goldStorage = 0;
    // The stored progress is filled too, since the reset has to reach the store and not just the
    // quest object.
    EncryptedPreferenceStore::Shared().SetInt("QuestGoal", 5);

    sl().AcceptCurrentNextQuest();

    EXPECT_EQ(ore->itemQuantity, 2);
    EXPECT_EQ(potion->itemQuantity, 1);
    EXPECT_EQ(sl().goldStorage, 40);
    EXPECT_EQ(sl().currentQuest, 1);
    EXPECT_EQ(next->goal.x, 0.f);  // a new quest starts from nothing
    EXPECT_EQ(EncryptedPreferenceStore::Shared().GetInt("QuestGoal"), 0);
    EXPECT_TRUE(Shown(Windows::DisplayWindow));
    auto& dialogue = static_cast<DisplayWindow&>(window(Windows::DisplayWindow));
    // An assertion that ends the test, because the next line would read past an empty list.
    ASSERT_EQ(dialogue.textArray.size(), 1u);
    EXPECT_EQ(dialogue.textArray[0], "On to the next!");
}

// The index may end one past the last quest, and that position means the line is finished:
// GetCurrentQuest gives null, no dialogue opens, and accepting again pays nothing.
TEST_F(GameStateTest, AcceptingTheLastQuestEndsTheLineWithoutReadingPastIt) {
    auto last = std::make_shared<Quest>();
    last->questType = Quest::QuestType::Other;
    last->goldAmount = 15;
    sl().mainQuests = {last};
    sl().currentQuest = 0;
    sl().goldStorage = 0;
    sl().AcceptCurrentNextQuest();
    EXPECT_EQ(sl().goldStorage, 15);
    EXPECT_EQ(sl().currentQuest, 1);
    EXPECT_EQ(sl().GetCurrentQuest(), nullptr);
    EXPECT_FALSE(Shown(Windows::DisplayWindow));
    sl().AcceptCurrentNextQuest();  // past the end: nothing
    EXPECT_EQ(sl().goldStorage, 15);
    EXPECT_EQ(sl().currentQuest, 1);
}

TEST_F(GameStateTest, QuestProgressIsHeldBetweenZeroAndTheTarget) {
    auto quest = std::make_shared<Quest>();
    quest->goal = {2.f, 5.f};
    sl().mainQuests = {quest};
    sl().currentQuest = 0;
    // 2 plus 10 would be 12 and is held at the target 5; the following step of -8 would give -3
    // and is held at 0.
    sl().AddToCurrentQuestGoal(10);
    EXPECT_EQ(quest->goal.x, 5.f);
    sl().AddToCurrentQuestGoal(-8);
    EXPECT_EQ(quest->goal.x, 0.f);
}

TEST_F(GameStateTest, MessagesOpenTheDialogueWindowOverTheCurrentScreen) {
    manager().Open(WindowIndex(Windows::CastleWindow), true);
    sl().LocalMessage(std::vector<std::string>{"One", "Two"});
    EXPECT_TRUE(Shown(Windows::CastleWindow));
    EXPECT_TRUE(Shown(Windows::DisplayWindow));
    // The dialogue becomes the current window while the castle stays visible beneath it, so being
    // shown and being current are separate states.
    EXPECT_EQ(manager().currentWindowID, WindowIndex(Windows::DisplayWindow));
    auto& dialogue = static_cast<DisplayWindow&>(window(Windows::DisplayWindow));
    EXPECT_EQ(dialogue.textArray, (std::vector<std::string>{"One", "Two"}));
    EXPECT_EQ(dialogue.charSet.size(), 3u);
}

// Gold and gems share a single pop-up, so the later gain replaces both text and colour. A loss
// shows its minus sign, while a gain shows no plus.
TEST_F(GameStateTest, GoldAndGemGainsShowThePopUpInTheirColour) {
    auto& popUp = *sl().goldGainObj;
    sl().AddGold(10);
    EXPECT_TRUE(popUp.object().shownSelf());
    EXPECT_EQ(popUp.goldAddedText->text, "10");
    EXPECT_EQ(popUp.GetComponent<Image>()->color, (Color{1.f, 0.92f, 0.f, 1.f}));
    sl().AddGems(-3);
    EXPECT_EQ(popUp.goldAddedText->text, "-3");
    EXPECT_EQ(popUp.GetComponent<Image>()->color, (Color{0.25f, 1.f, 0.f, 1.f}));
}

TEST_F(GameStateTest, NoticesOpenOverTheCurrentScreenInTheirColour) {
    manager().Open(WindowIndex(Windows::CastleWindow), true);
    const Color yellow{1.f, 0.92f, 0.016f, 1.f};
    // The colour passed in has to reach the text unchanged, as the last check compares all of its
    // components.
    sl().OutputMessage("Saved all data", yellow);
    EXPECT_TRUE(Shown(Windows::CastleWindow));
    EXPECT_TRUE(Shown(Windows::OutputWindow));
    auto& notice = static_cast<OutputWindow&>(window(Windows::OutputWindow));
    EXPECT_EQ(notice.textInstance->text, "Saved all data");
    EXPECT_EQ(notice.textInstance->color, yellow);
}

TEST_F(GameStateTest, TheLocalSaveWritesHeroTextsAndTheSaveMarker) {
    MakeHeroes(1);
    // Only the first component of each node is saved. The 3s and the trailing 1 are there to show
    // up in Tree0 if another component were written.
    Hero(0).skillTree.nodePoints = {{1.f, 3.f, 0.f}, {0.f, 3.f, 1.f}};
    // All levels come first and all experience after the exclamation mark, in ability order:
    // levels 2 and 0, then experience 15 and 0, give 2,0!15,0.
    for (auto [level, exp] : {std::pair{2, 15}, std::pair{0, 0}}) {
        auto ability = std::make_shared<A_AlterAttribute>();
        ability->level = level;
        ability->exp = exp;
        Hero(0).abilities.push_back(ability);
    }
    sl().goldStorage = 321;
    sl().SaveAllInfoSecure();
    const auto& store = EncryptedPreferenceStore::Shared();
    EXPECT_EQ(store.GetString("Tree0"), "1,0");
    EXPECT_EQ(store.GetString("Abi0"), "2,0!15,0");
    EXPECT_EQ(store.GetInt("Gold"), 321);
    EXPECT_EQ(store.GetInt("NewSaveStrings"), 1);
    // The login time is stored as text, and parsing it has to give back the present calendar time
    // without loss.
    EXPECT_EQ(Calendar::FromText(store.GetString("LastLoginTime")), Calendar::Now());
}

// Three calls pay 500 once. Egg 0 leaves a stored 1 behind, whereas egg 1 neither pays nor leaves
// a key.
TEST_F(GameStateTest, TheEasterEggPaysOnceAndOnlyEggZeroPays) {
    sl().goldStorage = 0;
    helpers().EasterEgg(0);
    helpers().EasterEgg(0);
    helpers().EasterEgg(1);
    EXPECT_EQ(sl().goldStorage, 500);
    EXPECT_EQ(PreferenceStore::Shared().GetInt("Egg0"), 1);
    EXPECT_FALSE(PreferenceStore::Shared().HasKey("Egg1"));
}

TEST_F(GameStateTest, MusicChangesOnlyWithSoundOnAndOneChangeRunsAtATime) {
    PreferenceStore::Shared().SetInt("Sound", 0);
    helpers().currSong = 0;
    helpers().SetAudio(1);
    EXPECT_FALSE(helpers().audioCo.IsRunning());
    EXPECT_EQ(helpers().currSong, 0);
    PreferenceStore::Shared().SetInt("Sound", 1);
    Audio::SetMusicVolume(0.5f);
    helpers().SetAudio(1);
    // A copy of the handle is kept because the next SetAudio puts a new routine into audioCo, and
    // the old one must still be checked.
    const RoutineHandle first = helpers().audioCo;
    RunFrames(5);  // fading out
    const float reached = Audio::musicVolume();
    EXPECT_LT(reached, 0.5f);
    helpers().SetAudio(2);
    EXPECT_FALSE(first.IsRunning());
    EXPECT_TRUE(helpers().audioCo.IsRunning());
    RunSeconds(2.0);
    EXPECT_FALSE(helpers().audioCo.IsRunning());
    EXPECT_EQ(helpers().currSong, 2);
    // The second change began while the volume was already lowered. It has to return to the 0.5
    // from before the first fade, not to the level that the interrupted fade had reached.
    EXPECT_FLOAT_EQ(Audio::musicVolume(), 0.5f);
}

TEST_F(GameStateTest, TheTavernHealsByItsLevelAndRecallsKeepTheirShare) {
    MakeHeroes(2);
    for (auto& hero : sl().heroActors) {
        hero->maxHealth = 100;
        hero->health = 50;
    }
    auto& tavern = *sl().cw->tavernMenu->GetComponent<TavernMenu>();
    struct Case { int level; int health; };
    for (auto [level, health] : {Case{0, 50}, Case{1, 60}, Case{3, 75}}) {
        // Building 3 sets the healing: nothing at level 0, 10 points at level 1 and 25 at level 3,
        // for heroes with a maximum of 100.
        sl().buildings.at(3)->buildingLevel = level;
        for (auto& hero : sl().heroActors) hero->health = 50;
        tavern.DailyTavernUpdate();
        EXPECT_EQ(Hero(1).health, health) << level;
    }
    // The tavern is still at level 3 from the loop, so 95 plus 25 would be 120 and has to stop at
    // the maximum.
    Hero(0).health = 95;
    tavern.DailyTavernUpdate();
    EXPECT_EQ(Hero(0).health, 100);
    for (auto [level, share] : {std::pair{3, 0.8f}, std::pair{2, 0.65f}, std::pair{1, 0.5f}}) {
        // The recall share follows building 0, not the tavern's own building 3.
        sl().buildings.at(0)->buildingLevel = level;
        EXPECT_EQ(tavern.RecallPercOff(), share) << level;
    }
}

TEST_F(GameStateTest, RecallingAllHeroesSendsHomeOnlyThatMapsPartyAndCreditsItsGold) {
    MakeHeroes(3);
    Hero(0).currMode = HeroMode::Story;
    Hero(1).currMode = HeroMode::Dungeon;
    Hero(2).currMode = HeroMode::Story;
    sl().lastStoryGold = 10;
    sl().goldStorage = 0;
    auto& castle = *sl().cw;
    // Selects which party is recalled and which run is settled, so hero 1 stays in the dungeon.
    // The story gold of 10 is credited at half.
    castle.isStoryMap = true;
    castle.RecallAllHeroes();
    EXPECT_EQ(Hero(0).currMode, HeroMode::Castle);
    EXPECT_EQ(Hero(1).currMode, HeroMode::Dungeon);
    EXPECT_EQ(Hero(2).currMode, HeroMode::Castle);
    EXPECT_EQ(sl().goldStorage, 5);
    EXPECT_EQ(sl().lastStoryGold, 0);
}

TEST_F(GameStateTest, SaveStringsOfBuildingsAndKingdoms) {
    // Levels repeat 0, 1, 2, which makes a swapped or skipped building visible in the saved text.
    for (size_t k = 0; k < sl().buildings.size(); ++k) sl().buildings[k]->buildingLevel = static_cast<int>(k % 3);
    auto& kingdoms = sl().dm->defenceMaps;
    kingdoms.resize(1);
    kingdoms[0].isUnlocked = true;
    kingdoms[0].isPresentTaken = 0;
    kingdoms[0].defLevels.resize(3);
    // Stars go on the middle level, so the text also proves the order of the levels.
    kingdoms[0].defLevels[1].stars = 2;
    EXPECT_EQ(sl().oh->GetBuildingSaveData(), "0,1,2,0,1,2,0,1");
    EXPECT_EQ(sl().oh->GetDefMapSaveData(0), "1,0");
    EXPECT_EQ(sl().oh->GetDefLevelSaveData(0), "0,2,0");
    // Just one map exists, so index 4 has to be answered without reading the list.
    EXPECT_EQ(sl().oh->GetDefLevelSaveData(4), "");
}

TEST_F(GameStateTest, ChangesAgainstTheLastLocalSaveAreNoticed) {
    auto& online = *sl().oh;
    EXPECT_FALSE(online.CheckIfVoyageAltered());  // no save holds a voyage yet
    // The save sets the baseline: directly after it, live state and stored state agree and nothing
    // counts as altered.
    sl().SaveAllInfoSecure();
    EXPECT_FALSE(online.CheckIfVoyageAltered());
    EXPECT_FALSE(online.CheckIfDailyCollectedChanged());
    EXPECT_FALSE(online.CheckIfDailyQuestCollected());
    auto& ship = *sl().cw->shipMenu->GetComponent<ShipMenu>();
    ship.isOnVoyage = true;
    ship.currentActors = {1};
    EXPECT_TRUE(online.CheckIfVoyageAltered());
    sl().SaveAllInfoSecure();
    EXPECT_FALSE(online.CheckIfVoyageAltered());
    // The voyage flag stays as saved and only the crew differs, which must be enough to count as
    // altered.
    ship.currentActors = {1, 2};
    EXPECT_TRUE(online.CheckIfVoyageAltered());
    // The same edit has to trip the first check and leave the second one false.
    sl().dqm->questAmounts[3] = {1.f, 2.f, 0.f};
    EXPECT_TRUE(online.CheckIfDailyCollectedChanged());
    EXPECT_FALSE(online.CheckIfDailyQuestCollected());
}

TEST_F(GameStateTest, HeroesLeftAtSeaComeHomeOnlyWhenNoVoyageRuns) {
    MakeHeroes(2);
    Hero(1).currMode = HeroMode::Voyage;
    auto& ship = *sl().cw->shipMenu->GetComponent<ShipMenu>();
    ship.isOnVoyage = true;
    ship.InitializeAllVoyagesFirstTime();
    EXPECT_EQ(Hero(1).currMode, HeroMode::Voyage);
    ship.isOnVoyage = false;
    // The routine checks again on every call, despite its name: the first call left hero 1 at sea
    // because a voyage was running, and this one brings the hero home.
    ship.InitializeAllVoyagesFirstTime();
    EXPECT_EQ(Hero(1).currMode, HeroMode::Castle);
    EXPECT_TRUE(log.Contains("some heroes were left at sea"));
}
