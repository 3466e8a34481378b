// Stage series: a spot's stages fought in order, its completion, and its daily and bought repeats.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/BattleWindow.h"
#include "battle/CampBattleOverMenu.h"
#include "core/Actor.h"
#include "core/DisplayWindow.h"
#include "core/Helpers.h"
#include "core/Item.h"
#include "core/Quest.h"
#include "core/SaveLoad.h"
#include "core/WindowManager.h"
#include "defence/DefenceMap.h"
#include "map/CampModeMenu.h"
#include "map/MapMode.h"
#include "map/MapMovementController.h"
#include "map/StoryMap.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "support/GameTest.h"

namespace {

// The camp stands on row 6, column 3. The party starts on tile 45, row 4, column 5, so it does not
// touch the spot before a test wants it to.
constexpr int campLevel = 2, campTile = 63, plainTile = 45;

// Opens a story level with three strong heroes near an unfinished camp spot. A spot exists twice:
// the authored one in storyMaps, which is saved and refreshed, and a copy placed on the map.
// Progress has to reach both, so the tests compare them.
class StageSeriesTest : public GameTest {
protected:
    StageSeriesTest() {
        // A fixed seed makes the random draws repeat from run to run; single draws that matter are
        // scripted by the tests.
        Random::Shared().InitState(7);
        sl().gameActive = true;
        sl().tutorial = 30;
        sl().currentQuest = 10;
        SaveLoad::currGameMode = GameMode::Story;
        story().SetCurrentActors({0, 1, 2});
        for (const auto& hero : story().currDungeonActors) {
            hero->level = 30;
            hero->SetHeroStats(false);
            hero->ResetHealth();
        }
        // The level and tile to resume are stored before the window opens, since loadLastMap makes
        // the opening read them.
        sl().lastStoryLevel = campLevel;
        sl().lastStoryTileNum = plainTile;
        story().loadLastMap = true;
        manager().Open(WindowIndex(Windows::StoryWindow), true);
        RunFrames(3);
    }
    ~StageSeriesTest() override { SaveLoad::currGameMode = GameMode::Dungeon; }

    StoryMap& story() { return *sl().sm; }
    CampModeMenu& menu() { return *story().cmm; }
    BattleWindow& bw() { return static_cast<BattleWindow&>(window(Windows::BattleWindow)); }
    MapMode& authored() { return *story().storyMaps[campLevel]->campModes.front(); }
    // The copy the level build put on the map.
    MapMode* Placed() {
        // Looks the copy up on every call, skipping empty and destroyed entries, because a pointer
        // kept from before a battle might be out of date. Null means that no spot stands on the
        // map.
        for (const auto& object : story().summonedActors)
            if (object && !object->IsDestroyed())
                if (auto* spot = object->GetComponent<MapMode>()) return spot;
        return nullptr;
    }
    // Calls the spot's contact handler directly, without walking or physics. A failed assertion
    // here leaves only this helper, not the calling test.
    void Touch() {
        MapMode* spot = Placed();
        ASSERT_NE(spot, nullptr);
        spot->OnContactEnter(*story().player);
    }
    // Every monster falls; the result screen closes.
    void Win() {
        ASSERT_TRUE(Shown(Windows::BattleWindow));
        // Kills the monsters without fighting and asks the window to notice. The result screen
        // needs up to two seconds of game time to appear, and after closing it two frames pass
        // before the map is looked at.
        for (const auto& m : bw().enemyList) m->health = 0;
        bw().CheckIfAllAlive();
        Random::Shared().Script({5.f});
        RunSeconds(2.0);
        ASSERT_TRUE(bw().battleOverMenu->shownSelf());
        bw().bom->CloseBattleOverMenu();
        RunFrames(2);
    }
    std::string Line() {
        auto& dw = static_cast<DisplayWindow&>(window(Windows::DisplayWindow));
        // Gives the first waiting sentence, or an empty string when the window is closed or has no
        // lines. An empty result therefore means that nobody is speaking.
        return Shown(Windows::DisplayWindow) && !dw.dialogues.empty() ? dw.dialogues.front().sentence : "";
    }
};

// Follows one spot through its whole life: three stages in order, completion, a time with nothing
// to do, three repeats, a purchase of more and the refill on a new day. Each part starts from the
// state the one before it left, so the order matters.
TEST_F(StageSeriesTest, ASeriesIsFoughtToItsEndThenRepeatedUntilItsRepeatsAreUsedUp) {
    ASSERT_NE(Placed(), nullptr) << "the unfinished spot stands on its tile";
    EXPECT_EQ(Placed()->object().GetComponent<MapMovementController>()->currentTile, campTile);
    EXPECT_EQ(Placed()->original.get(), &authored());
    // Read before the first stage. The whole series may add 1 to the quest, not 1 for each stage,
    // and never beyond the goal's upper value y.
    const float progress = sl().GetCurrentQuest()->goal.x;
    for (int stage = 0; stage < 3; ++stage) {
        SCOPED_TRACE(stage);
        if (stage == 0) {
            // The hero walks onto the spot from the tile above and steps back off it.
            auto* walker = story().player->GetComponent<MapMovementController>();
            // Tile 53 is straight above 63, so one step down touches the spot. The 1.5 s leave
            // time for that step and the step back.
            walker->MoveTo(campTile - 10, false);
            RunFrames(1);
            Input::InjectKey(Key::Down, true);
            RunFrames(1);
            Input::InjectKey(Key::Down, false);
            RunSeconds(1.5);
            EXPECT_EQ(walker->currentTile, campTile - 10);
        }
        // In stages 2 and 3 nothing touches the spot again: the menu has to come back by itself
        // after the win before.
        ASSERT_TRUE(menu().object().shownSelf());
        EXPECT_EQ(menu().modeInfo[0]->text, std::to_string(stage + 1) + " / 3");
        if (stage == 0) {
            // Stage 1 is (4, -1, 4): two pictures, two monsters.
            EXPECT_FALSE(menu().monsters[1]->object().shownSelf());
            EXPECT_TRUE(menu().monsters[2]->object().shownSelf());
        }
        Random::Shared().Script({5.f});
        menu().BattleButton();
        EXPECT_EQ(bw().enemyList.size(), stage == 2 ? 3u : 2u);
        EXPECT_EQ(Line(), stage == 0 ? authored().GetDialogue(0)->sentence : "") << "the first line before stage 1 only";
        // The opening line has to go, so that a line read later is not this one.
        window(Windows::DisplayWindow).Close();
        Win();
        EXPECT_EQ(authored().currentLevel, stage + 1);
        // If the copy has gone, -1 makes the check fail instead of following a null pointer.
        EXPECT_EQ(Placed() ? Placed()->currentLevel : -1, stage + 1);
    }
    EXPECT_FALSE(menu().object().shownSelf());
    EXPECT_EQ(sl().GetCurrentQuest()->goal.x, std::min(progress + 1.f, sl().GetCurrentQuest()->goal.y));
    EXPECT_EQ(Line(), authored().GetDialogue(1)->sentence);

    // Finished, before the repeats open.
    window(Windows::DisplayWindow).Close();
    Touch();
    EXPECT_FALSE(menu().object().shownSelf());
    auto& dw = static_cast<DisplayWindow&>(window(Windows::DisplayWindow));
    RunSeconds(4.0);  // typed out
    EXPECT_EQ(dw.textInstance->text, "Nothing here at the moment...");

    // Late in the story, with the kingdom's last defence level won: three repeats against level-30 monsters.
    sl().currentQuest = 40;
    // Both conditions are met here, the later quest and a star on the last defence level, before
    // the spot is touched again.
    sl().dm->defenceMaps[0].defLevels.back().stars = 1;
    Touch();
    ASSERT_TRUE(menu().object().shownSelf());
    EXPECT_EQ(menu().modeInfo[2]->text, "3/3");
    EXPECT_EQ(menu().modeInfo[0]->text, "3 / 3");
    EXPECT_TRUE(menu().repeatItemHolder->shownSelf());
    int monsterPower = 0;
    // The expected power is summed from the same three monsters raised to level 30. Only the part
    // after the slash is searched for, so the party's own power in front of it does not matter.
    for (int id : {6, 5, 4}) monsterPower += sl().storyMonsterList[static_cast<size_t>(id)]->GetLeveledMonsterClone(true, 30)->GetPower();
    EXPECT_NE(menu().modeInfo[1]->text.find(" / " + std::to_string(monsterPower)), std::string::npos) << menu().modeInfo[1]->text;
    for (int repeat = 0; repeat < 3; ++repeat) {
        SCOPED_TRACE(repeat);
        Random::Shared().Script({5.f});
        menu().BattleButton();
        for (const auto& monster : bw().enemyList) EXPECT_EQ(monster->level, 30);
        // Does the work of Win by hand, because the rewards have to be read while the result
        // screen is still open.
        for (const auto& m : bw().enemyList) m->health = 0;
        bw().CheckIfAllAlive();
        Random::Shared().Script({5.f});
        RunSeconds(2.0);
        // The rolled drops give way to the repeat rewards: element 2 and one of 0 and 1.
        ASSERT_EQ(bw().bom->items.size(), 2u);
        // The first reward is fixed. The second is drawn from two, so it is covered only by the
        // count of two above.
        EXPECT_EQ(bw().bom->items[0], authored().repeatItems[2]);
        bw().bom->CloseBattleOverMenu();
        RunFrames(2);
        // The count goes 2, 1, 0 over the three repeats, and at 0 the same button offers a
        // purchase instead of a battle.
        EXPECT_EQ(authored().dailyRepeats, 2 - repeat);
    }
    EXPECT_EQ(menu().battleButtonText->text, "Reset");
    sl().gemStorage = 2;
    menu().RefreshGems();
    // The text is price, then gems owned. With 2 gems the price of 3 is out of reach, hence the
    // red.
    EXPECT_EQ(menu().gemAmount->text, "3 / 2");
    EXPECT_EQ(menu().gemAmount->color, sl().helper->redColor);
    menu().BattleButton();
    EXPECT_EQ(authored().dailyRepeats, 0) << "2 gems buy nothing";
    // 5 - 3 leaves 2 gems and takes the repeats from 0 back to 3.
    sl().gemStorage = 5;
    menu().BattleButton();
    EXPECT_EQ(sl().gemStorage, 2);
    EXPECT_EQ(authored().dailyRepeats, 3);
    EXPECT_EQ(authored().resets, 0) << "buying repeats does not set resets";
    EXPECT_FALSE(Shown(Windows::BattleWindow)) << "the purchase starts no battle";

    // A new day refills a finished series and clears its resets, also for the copy standing on the map.
    authored().dailyRepeats = Placed()->dailyRepeats = 0;
    authored().resets = Placed()->resets = 1;
    // Puts the last login on yesterday, which is what makes the daily update treat today as new.
    sl().lastDayLogin = Calendar::Now().AddDays(-1).Day();
    sl().lastLoginTime = Calendar::Now().AddDays(-1);
    sl().DailyUpdates();
    EXPECT_EQ(authored().dailyRepeats, 3);
    EXPECT_EQ(authored().resets, 0);
    menu().CloseCampModeMenu();
    // Opens the menu through the copy, which shows 3/3 only if the refresh reached the map as
    // well.
    Touch();
    EXPECT_EQ(menu().modeInfo[2]->text, "3/3");
    EXPECT_EQ(menu().battleButtonText->text, "Battle");
}

TEST_F(StageSeriesTest, TheMonasteryTellsItsStoryBeforeItOpens) {
    MapMode& monastery = *story().storyMaps[8]->campModes.front();
    ASSERT_EQ(monastery.nickName, "Monastery");
    struct Case { int quest; bool toldAfter; int progress; };
    // Quest 18 is too early, so nothing is told or counted. Quest 19 tells the story, marks it in
    // miscQuests and moves the quest by 1. The menu stays closed in both.
    for (const Case& c : {Case{18, false, 0}, Case{19, true, 1}}) {
        sl().currentQuest = c.quest;
        sl().miscQuests[4] = 0;
        // Comes after the quest is chosen, because GetCurrentQuest depends on it.
        sl().GetCurrentQuest()->goal.x = 0.f;
        menu().LoadCampModeMenu(&monastery);
        EXPECT_FALSE(menu().object().shownSelf()) << c.quest;
        EXPECT_EQ(sl().miscQuests[4] == 1, c.toldAfter) << c.quest;
        EXPECT_EQ(sl().GetCurrentQuest()->goal.x, static_cast<float>(c.progress)) << c.quest;
    }
    sl().currentQuest = monastery.questReadyToEnter;
    menu().LoadCampModeMenu(&monastery);
    EXPECT_TRUE(menu().object().shownSelf());
}

TEST_F(StageSeriesTest, DialogueInAMissingLanguageIsTheEnglishLine) {
    MapMode spot;
    spot.storyDialogues = {Dialogue("", "", "en0"), Dialogue("", "", "en1")};
    spot.storyDialogues_Japan = {Dialogue("", "", "ja0")};
    struct Case { int index, language; const char* line; };
    // Language 1 has one line, so index 0 is found and index 1 falls back to English. Languages 4
    // and 9 have no lines here and fall back too. Index 2 is past the English lines as well and
    // gives null.
    for (const Case& c : {Case{0, 1, "ja0"}, Case{1, 1, "en1"}, Case{0, 4, "en0"}, Case{1, 9, "en1"}, Case{2, 0, nullptr}}) {
        const Dialogue* line = spot.GetDialogue(c.index, c.language);
        // Null is turned into a word on both sides, since a string cannot be built or compared
        // from a null pointer.
        EXPECT_EQ(line ? line->sentence : std::string("none"), c.line ? c.line : "none") << c.index << " " << c.language;
    }
}

TEST_F(StageSeriesTest, TheSaveKeepsEachSpotsProgressRepeatsAndResets) {
    authored().currentLevel = 2;
    authored().dailyRepeats = 1;
    authored().resets = 1;
    // With the last login set to today, no new day lies between saving and loading; a new day
    // would refill the repeats and clear the resets.
    sl().lastDayLogin = Calendar::Now().Day();
    sl().lastLoginTime = Calendar::Now();
    sl().SaveAllInfoSecure();
    // The save has to be finished before the values are changed and read back.
    ASSERT_TRUE(sl().WaitForLocalSave());
    // Overwrites all three values, so the checks pass only if loading really restores them.
    authored().currentLevel = 0;
    authored().dailyRepeats = 3;
    authored().resets = 0;
    sl().LoadAllInfoSecure();
    EXPECT_EQ(authored().currentLevel, 2);
    EXPECT_EQ(authored().dailyRepeats, 1);
    EXPECT_EQ(authored().resets, 1);
    // The progress just loaded must not leak into a new game, which starts at stage 0 with three
    // repeats.
    sl().SetUpNewGame(false);
    EXPECT_EQ(authored().currentLevel, 0);
    EXPECT_EQ(authored().dailyRepeats, 3);
}

}  // namespace
