#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "app/CoreSession.h"
#include "castle/Buildings.h"
#include "castle/CastleWindow.h"
#include "core/Actor.h"
#include "core/DisplayWindow.h"
#include "core/SaveLoad.h"
#include "defence/CustomDefMap.h"
#include "defence/Def_BattleOver.h"
#include "defence/Def_HeroChoice.h"
#include "defence/DefenceMap.h"
#include "defence/DefenceMenu.h"
#include "defence/DefenceTile.h"
#include "map/Player.h"
#include "platform/Button.h"
#include "platform/EncryptedPreferenceStore.h"
#include "platform/SceneObject.h"
#include "support/DefenceRunner.h"
#include "support/GameTest.h"

namespace {
// What the player does at one stop of a script, and the guide's first line the stop shows ("" for none new).
enum class Act { Read, Close, Tap, Swipe, Run };
struct Stop {
    Act act;
    const char* says = "";
    double seconds = 0.0;
};

// The scripted first match, stop by stop: each waits for the player (a tap on the pointer, the dialogue read
// or closed, the swipe hint) or for the match to play on.
const std::vector<Stop> lesson = {
    {Act::Read, "Let's go over the basics."},
    {Act::Tap, "Make their way down our Tax made, beautiful paved roads compliments of the King"},
    {Act::Close, "Make their way down our Tax made, beautiful paved roads compliments of the King"},
    {Act::Run, "", 3.6},  // the pointer follows the road
    {Act::Tap, "And eventually, find their way to our borders."},
    {Act::Tap, "Command Points allow us to summon heroes."},
    {Act::Tap, "Let's bring the Knight out front."},
    {Act::Tap},  // on the slot: the hero choice opens
    {Act::Tap},  // on the Knight's button: the Knight stands, the pointer moves to the start button
    {Act::Run, "", 8.1},
    {Act::Tap, "For every upgrade, melee heroes can stop an extra enemy."},
    {Act::Tap, "Upgrades increase attack range, shown in red square and a minor boost to stats."},
    {Act::Run, "", 6.1},
    {Act::Tap, "The Knight was damaged in that wave!"},
    {Act::Tap},  // the upgrade menu, the pointer on the rest switch
    {Act::Run, "", 3.1},
    {Act::Tap, "Here comes another wave! The Knight needs support."},
    {Act::Tap},
    {Act::Tap, "Uhh ohh, we need to get more command points, each enemy killed will provide more."},
    {Act::Run, "", 5.1},
    {Act::Tap},
    {Act::Tap},  // the Archeress is placed
    {Act::Run, "", 10.1},
    {Act::Tap, "WHOA thats a bunch of Slime! Take a look at the Archeress..."},
    {Act::Close, "Heroes gain MP when they attack (Be sure the skill is unlocked first!)"},
    {Act::Swipe},
    {Act::Run, "", 3.1},
    {Act::Tap, "Those slime absorbed her physical attack!"},
    {Act::Tap},  // the Jester is placed
    {Act::Close, "You got it! I'll let you take it from here."},
};

class DefenceTutorialTest : public ::testing::Test {
protected:
    SaveLoad& sl() { return run.sl(); }
    DefenceMap& map() { return run.map(); }
    DefenceMenu& menu() { return *sl().cw->defenceMenu; }
    DisplayWindow& dw() { return *sl().displayWindow; }
    Actor& hero(int id) { return *sl().heroActors.at(static_cast<size_t>(id)); }
    int Step() { return sl().miscQuests.at(DefenceMenu::tutorialQuest); }
    bool Talking() { return dw().object().shownSelf(); }
    std::string FirstLine() { return dw().dialogues.empty() ? std::string() : dw().dialogues.front().sentence; }
    bool Shown(const Ref<SceneObject>& object) { return object && object->shownSelf(); }

    // A new player at the first level panel: the defence tutorial's scripted picker is next.
    void SetUpTutorialGame() {
        run.session->OpenDefenceLesson();
        Close();
    }
    // Opens the team picker: at tutorial step 2 its script runs.
    void OpenPicker() {
        menu().ToHeroesButton();
        run.Frame();
    }
    void PressHint() {
        if (menu().clickHelper) menu().clickHelper->GetComponent<Button>()->Click();
        run.RunSeconds(0.1);
    }
    // Through the scripted picker into the first match.
    void StartLesson() {
        OpenPicker();
        Close();
        for (int press = 0; press < 4; ++press) PressHint();
        run.Frame();
    }
    void Read() {
        for (int i = 0; i < 100 && Talking() && !dw().textFinished; ++i) {
            dw().DisplayClick();
            run.Frame();
        }
    }
    void Close() {
        Read();
        run.RunUntil([this] { return !Talking(); }, 3.0);
        run.Frame();
    }
    void Do(const Stop& stop) {
        switch (stop.act) {
            case Act::Read: Read(); break;
            case Act::Close: Close(); break;
            case Act::Tap: map().clickHelperButton->Click(); break;
            case Act::Swipe: map().swipeHelper->GetComponent<Button>()->Click(); break;
            case Act::Run: run.RunSeconds(stop.seconds); break;
        }
        run.RunSeconds(0.05);
    }
    // Plays the lesson's stops first to last (exclusive), checking what the guide says at each.
    void Play(size_t first, size_t last) {
        for (size_t i = first; i < last; ++i) {
            if (*lesson[i].says) {
                EXPECT_EQ(FirstLine(), lesson[i].says) << "stop " << i;
            }
            Do(lesson[i]);
        }
    }
    void Leave() { map().CloseToCastle(); run.Frame(); }

    DefenceRunner run;
};

TEST_F(DefenceTutorialTest, TheScriptedPickerLendsTheArcheressAndPicksTheLessonTeam) {
    SetUpTutorialGame();
    ASSERT_EQ(Step(), 2);
    OpenPicker();
    EXPECT_EQ(hero(1).level, 15);
    EXPECT_EQ(hero(1).skillTree.nodePoints[4].x, 1.f);
    EXPECT_TRUE(menu().archressNotUnlocked);
    EXPECT_TRUE(menu().archSkillNotUnlocked);
    EXPECT_EQ(FirstLine(), "Be mindful when choosing who will defend.");
    Close();
    EXPECT_TRUE(Shown(menu().clickHelper));
    PressHint();
    EXPECT_EQ(menu().currHeroes, (std::vector<int>{0}));
    PressHint();
    PressHint();
    EXPECT_EQ(menu().currHeroes, (std::vector<int>{0, 1, 2}));
    PressHint();
    // The fourth press starts the match; the lesson begins at once.
    EXPECT_EQ(SaveLoad::currGameMode, GameMode::Defence);
    EXPECT_EQ(map().currHeroes.size(), 3u);
    EXPECT_EQ(FirstLine(), "Let's go over the basics.");
    EXPECT_FALSE(Shown(map().startButton));
}

TEST_F(DefenceTutorialTest, AHintPressOnlyAddsItsHeroAndAReplayedPickerCountsAfresh) {
    SetUpTutorialGame();
    OpenPicker();
    Close();
    // The player picks the Archeress by hand before the hint points at her; the hint leaves her in.
    menu().HeroButtons(1);
    PressHint();
    PressHint();
    EXPECT_EQ(menu().currHeroes, (std::vector<int>{1, 0}));
    // Left early and opened again: the hints count from the first hero once more.
    menu().CloseHeroChoice();
    OpenPicker();
    Close();
    EXPECT_EQ(menu().clickHelperTutNum, 0);
    for (int press = 0; press < 3; ++press) PressHint();
    EXPECT_EQ(menu().currHeroes, (std::vector<int>{0, 1, 2}));
}

TEST_F(DefenceTutorialTest, TheWholeLessonStepByStep) {
    SetUpTutorialGame();
    StartLesson();
    const int startCoins = map().defCoins;
    Play(0, 8);
    // The Knight stands on its slot, paid for; the match waits for the start.
    DefenceTile* knightSlot = map().GetDefenceTileButtonByID(46);
    ASSERT_NE(knightSlot, nullptr);
    EXPECT_TRUE(knightSlot->tileOccupied);
    EXPECT_EQ(knightSlot->tileActor->id, 0);
    EXPECT_EQ(map().defCoins, startCoins - 80);  // the Knight's price
    EXPECT_FALSE(map().ClockRunning());
    Play(8, 10);
    EXPECT_TRUE(map().ClockRunning());
    EXPECT_TRUE(Shown(map().clickStopper));
    EXPECT_EQ(sl().defenceEnergy, DefenceMenu::maxEnergy - 1);
    Play(10, 13);
    EXPECT_TRUE(map().paused);
    EXPECT_EQ(hero(0).def_level, 2);  // upgraded
    EXPECT_LT(hero(0).def_health, hero(0).maxHealth);
    Play(13, 22);
    ASSERT_NE(map().GetDefenceTileButtonByID(53), nullptr);
    EXPECT_EQ(map().GetDefenceTileButtonByID(53)->tileActor->id, 1);
    EXPECT_GE(map().defCoins, 0);
    Play(22, 25);
    EXPECT_EQ(hero(1).def_skillPoints, map().skillPointsNeeded);
    EXPECT_TRUE(Shown(map().swipeHelper));
    Play(25, 26);
    // The scripted cast spent the points (a hit since may have earned one back) and its skill is out.
    EXPECT_LT(hero(1).def_skillPoints, map().skillPointsNeeded);
    EXPECT_FALSE(map().skillParent->Children().empty());
    Play(26, lesson.size());
    EXPECT_EQ(map().GetDefenceTileButtonByID(23)->tileActor->id, 2);
    EXPECT_FALSE(Shown(map().clickStopper));
    EXPECT_FALSE(map().paused);
    EXPECT_EQ(Step(), 3);
    EXPECT_FALSE(map().matchIsOver);
}

// Left at any stop, the lesson stays due with the loan kept, and the next match plays it whole again.
class LeavingTheLesson : public DefenceTutorialTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(LeavingTheLesson, KeepsTheStepAndTheNextMatchReplaysTheWholeLesson) {
    SetUpTutorialGame();
    StartLesson();
    Play(0, GetParam());
    Leave();
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(hero(1).level, 15);  // still lent for the lesson to come
    EXPECT_FALSE(Shown(map().clickHelper));
    StartLesson();
    EXPECT_EQ(menu().currHeroes, (std::vector<int>{0, 1, 2}));
    Play(0, lesson.size());
    EXPECT_EQ(Step(), 3);
    // Leaving after the lesson takes the loan back.
    Leave();
    EXPECT_EQ(hero(1).level, 0);
    EXPECT_EQ(hero(1).skillTree.nodePoints[4].x, 0.f);
    EXPECT_FALSE(menu().archressNotUnlocked);
}

// Before the pointer, on the road, before the start, in the first wait, during the rest (the lesson's step
// 20), before the Archeress, at the swipe, and before the last line.
INSTANTIATE_TEST_SUITE_P(AtStops, LeavingTheLesson, ::testing::Values(0u, 3u, 8u, 9u, 16u, 21u, 25u, 29u));

TEST_F(DefenceTutorialTest, AMatchEndedDuringTheLessonsWaitStaysEnded) {
    SetUpTutorialGame();
    StartLesson();
    Play(0, 12);  // the upgrade is paid and the match plays for 6 seconds
    map().currHealth = 1;
    map().TakeCastleDamage();
    const std::string before = FirstLine();
    run.RunSeconds(8.0);
    EXPECT_TRUE(map().matchIsOver);
    EXPECT_TRUE(map().paused);
    EXPECT_TRUE(map().battleOverMenu->object().shownSelf());
    EXPECT_EQ(FirstLine(), before);  // the guide says nothing over the results
    EXPECT_FALSE(Shown(map().clickHelper));
    EXPECT_FALSE(Shown(map().clickStopper));
    EXPECT_EQ(Step(), 2);
}

TEST_F(DefenceTutorialTest, ThePlacementsUseTheHeroesThePlayerPlacedAlready) {
    SetUpTutorialGame();
    StartLesson();
    Play(0, 6);  // the guide points at the Knight's slot
    // The player puts the Knight on another slot, and the Jester on the Knight's.
    map().currSelectedTile = 23;
    map().SpawnHeroButtons(0);
    map().currSelectedTile = 46;
    map().SpawnHeroButtons(2);
    const int coins = map().defCoins;
    Play(6, 8);
    EXPECT_EQ(map().defCoins, coins);  // nobody placed, nothing paid or topped up
    Play(8, 13);
    EXPECT_EQ(map().GetDefenceTileButtonByID(23)->tileActor->id, 0);
    EXPECT_EQ(map().GetDefenceTileButtonByID(46)->tileActor->id, 2);
    // The upgrade menu opened on the Knight where it stands (the coins left do not pay the upgrade).
    EXPECT_EQ(map().currSelectedActor, 0);
    EXPECT_EQ(map().currSelectedTile, 23);
    Play(13, lesson.size());
    EXPECT_EQ(hero(2).def_level, 1);  // never placed twice
    EXPECT_EQ(Step(), 3);
}

// A save during the loan (the pause before the game is killed) writes the heroes the player owns, at any quest.
class SavingDuringTheLoan : public DefenceTutorialTest, public ::testing::WithParamInterface<int> {};

TEST_P(SavingDuringTheLoan, AKillAfterAPauseSaveDoesNotKeepTheHero) {
    SetUpTutorialGame();
    sl().currentQuest = GetParam();
    StartLesson();
    Play(0, 12);
    sl().OnPause(true);
    EXPECT_EQ(EncryptedPreferenceStore::Shared().GetInt("Level1"), 0);
    EXPECT_EQ(hero(1).level, 15);  // the lesson goes on with her
    EXPECT_EQ(hero(1).skillTree.nodePoints[4].x, 1.f);
    sl().LoadAllInfoSecure();  // the start after the kill
    EXPECT_EQ(hero(1).level, 0);
    EXPECT_EQ(hero(1).skillTree.nodePoints[4].x, 0.f);
}

INSTANTIATE_TEST_SUITE_P(Quests, SavingDuringTheLoan, ::testing::Values(36, 40));

// Each explanation of a new kind of enemy: the tutorial step, kingdom and level that call it, its waits and lines.
struct Explanation {
    int step, kingdom, level;
    double firstWait;
    const char* says;
    double secondWait;  // 0: one dialogue only
    const char* alsoSays;
    int stepAfter;
};

class EnemyExplanations : public DefenceTutorialTest, public ::testing::WithParamInterface<Explanation> {
protected:
    void OpenAt(int step, int kingdom, int level) {
        sl().buildings.at(7)->buildingLevel = 20;  // hearts enough for the long waits
        run.Open(kingdom, level);
        sl().SetMiscQuest(DefenceMenu::tutorialQuest, step);
        run.Start();
        run.Frame();
    }
};

TEST_P(EnemyExplanations, ExplainOnceAtTheirMatch) {
    const Explanation e = GetParam();
    OpenAt(e.step, e.kingdom, e.level);
    const std::string before = FirstLine();
    run.RunSeconds(e.firstWait - 0.2);
    EXPECT_FALSE(map().paused);
    EXPECT_EQ(FirstLine(), before);
    run.RunSeconds(0.4);
    EXPECT_TRUE(map().paused);
    EXPECT_EQ(FirstLine(), e.says);
    Close();
    EXPECT_FALSE(map().paused);
    if (e.secondWait > 0.0) {
        EXPECT_EQ(Step(), e.step);
        run.RunSeconds(e.secondWait + 0.2);
        EXPECT_TRUE(map().paused);
        EXPECT_EQ(FirstLine(), e.alsoSays);
        Close();
        EXPECT_FALSE(map().paused);
    }
    EXPECT_EQ(Step(), e.stepAfter);
    // Once: the same match again shows nothing.
    Leave();
    OpenAt(e.stepAfter, e.kingdom, e.level);
    const std::string after = FirstLine();
    run.RunSeconds(e.firstWait + e.secondWait + 1.0);
    EXPECT_EQ(FirstLine(), after);
    EXPECT_EQ(Step(), e.stepAfter);
}

TEST_P(EnemyExplanations, StayDueWhenTheMatchEndsInTheirWait) {
    const Explanation e = GetParam();
    OpenAt(e.step, e.kingdom, e.level);
    const std::string before = FirstLine();
    map().currHealth = 1;
    map().TakeCastleDamage();
    run.RunSeconds(e.firstWait + 1.0);
    EXPECT_TRUE(map().paused);
    EXPECT_EQ(FirstLine(), before);
    EXPECT_EQ(Step(), e.step);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EnemyExplanations,
    ::testing::Values(Explanation{3, 3, 0, 5.0, "Watch out! Some monsters can shoot back at ranged units.", 0.0, "", 4},
                      Explanation{4, 4, 0, 3.0, "Ohh c'mon, now flying monsters?", 30.0,
                                  "It seems the fighting area has gotten larger!", 5},
                      Explanation{5, 5, 6, 10.0, "Some monsters have super special abilities! For instance...", 0.0, "",
                                  6}));

TEST_F(DefenceTutorialTest, NoExplanationAtOtherLevelsOrSteps) {
    for (auto [step, kingdom, level] : {std::tuple{4, 4, 1}, {4, 3, 0}, {3, 4, 0}, {6, 5, 6}}) {
        sl().buildings.at(7)->buildingLevel = 20;
        run.Open(kingdom, level);
        sl().SetMiscQuest(DefenceMenu::tutorialQuest, step);
        run.Start();
        const std::string before = FirstLine();
        run.RunSeconds(11.0);
        EXPECT_FALSE(map().paused) << kingdom << "/" << level;
        EXPECT_EQ(FirstLine(), before);
        EXPECT_EQ(Step(), step);
        Leave();
    }
}

}  // namespace

// The lesson on the game as the player's build assembles it, every step taken by a tap on the screen.
class DefenceLessonOnScreenTest : public GameTest {
protected:
    DefenceMenu& menu() { return *sl().cw->defenceMenu; }
    DefenceMap& map() { return *sl().dm; }
    // The pointer or hint the lesson shows, if any.
    SceneObject* ShownHint() {
        for (SceneObject* hint : {menu().clickHelper.get(), map().clickHelper.get(), map().swipeHelper.get()})
            if (hint && hint->shownInScene()) return hint;
        return nullptr;
    }
};

TEST_F(DefenceLessonOnScreenTest, TheGuideSpeaksAboveTheHeroChoiceAndEveryChoiceTakesItsPointersTap) {
    session.OpenDefenceLesson();
    TapThroughTheGuide();
    menu().ToHeroesButton();
    int talksOverTheChoice = 0;
    for (int tap = 0; tap < 400 && map().lessonStep <= 26; ++tap) {
        if (map().heroChoiceMenu && map().heroChoiceMenu->shownSelf() && Shown(Windows::DisplayWindow)) {
            ++talksOverTheChoice;
            for (const Ref<Def_HeroChoice>& choice : map().heroChoiceButtons)
                if (choice->object().shownInScene()) {
                    EXPECT_FALSE(GuideCovers(choice->object())) << "step " << map().lessonStep;
                }
        }
        if (Shown(Windows::DisplayWindow)) TapObject(*window(Windows::DisplayWindow).object().Find("Panel"));
        else if (SceneObject* hint = ShownHint()) TapObject(*hint);
        RunSeconds(0.5);
    }
    EXPECT_GT(talksOverTheChoice, 0);
    // The Knight and the Archeress were placed by taps on the pointer over their choices.
    EXPECT_GT(map().lessonStep, 26);
    ASSERT_NE(map().GetDefenceTileButtonByID(53), nullptr);
    EXPECT_TRUE(map().GetDefenceTileButtonByID(53)->tileOccupied);
}
