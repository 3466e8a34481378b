/*
 * Follows the game from splash and title into a running game, then checks the clocks that run
 * inside it. StartUpTest writes a save or preferences first, opens the title and presses Continue,
 * then looks at which window came up and what was stored. ClocksTest skips the title by marking a
 * game as active, and moves either frame time or the calendar to test the save timer, the defence
 * energy, the daily and weekly updates and the save on pause. Both work on shared stores and on
 * static state such as the language, so the order of setup steps matters.
 */
#include "castle/CastleWindow.h"
#include "castle/DailyQuestMenu.h"
#include "core/IntroScene.h"
#include "core/OutputWindow.h"
#include "core/SettingsMenu.h"
#include "core/SaveLoad.h"
#include "core/SplashWindow.h"
#include "core/StartWindow.h"
#include "core/WindowManager.h"
#include "defence/DefenceMenu.h"
#include "map/StoryMap.h"
#include "online/LoginMenu.h"
#include "platform/Device.h"
#include "platform/EncryptedPreferenceStore.h"
#include "platform/Text.h"
#include "platform/UiRect.h"
#include "support/GameTest.h"
#include "text/Language.h"

namespace {
class StartUpTest : public GameTest {
protected:
    StartWindow& title() { return static_cast<StartWindow&>(window(Windows::StartWindow)); }
    EncryptedPreferenceStore& secure() { return EncryptedPreferenceStore::Shared(); }
    PreferenceStore& plain() { return PreferenceStore::Shared(); }
    // A save on this device at a tutorial step, as the local save writes it.
    void SaveAt(int tutorial) {
        // A complete new game is set up first and a few fields are then overwritten, so the save
        // holds consistent values for everything else.
        sl().SetUpNewGame(false);
        sl().tutorial = tutorial;
        sl().currentQuest = 12;
        sl().SetMiscQuest(7, 1);  // asked to make an account already: the castle does not ask again
        sl().lastStoryLevel = 3;  // the house
        sl().lastStoryTileNum = 27;
        sl().SaveAllInfoSecure();
        // The local save may still be under way when the call returns, so the helper waits for it
        // before a test loads the data.
        ASSERT_TRUE(sl().WaitForLocalSave());
        // Leaves the state of a program just started: the save exists but no game is running, so a
        // later true can only come from Continue.
        sl().gameActive = false;
    }
    void OpenTitle() {
        ASSERT_TRUE(manager().Open(WindowIndex(Windows::StartWindow), true));
        RunFrames(1);
    }
    const std::string& NoticeText() {
        return static_cast<OutputWindow&>(window(Windows::OutputWindow)).textInstance->text;
    }
};

class ClocksTest : public StartUpTest {
protected:
    // Stands in for the way through the title: the clock tests need a game in progress but no
    // particular window.
    ClocksTest() { sl().gameActive = true; }
    Text& timerText() { return *sl().cw->defEnergyTimeText; }
};
}  // namespace

TEST_F(StartUpTest, TheSplashGoesOnToTheTitleAfterSevenSecondsOrAtATap) {
    window(Windows::SplashWindow).SetEnabled(true);
    EXPECT_TRUE(Shown(Windows::SplashWindow));
    RunSeconds(6.8);
    EXPECT_TRUE(Shown(Windows::SplashWindow));
    // 6.8 and 7.2 seconds enclose the seven-second wait.
    RunSeconds(0.4);
    EXPECT_FALSE(Shown(Windows::SplashWindow));
    EXPECT_TRUE(Shown(Windows::StartWindow));
    EXPECT_EQ(title().chapterText->text, "V. " + Device::appVersion());

    // The second round leaves after one frame, so only the tap can have led to the title.
    manager().Open(WindowIndex(Windows::SplashWindow), true);
    RunFrames(1);
    TapObject(*window(Windows::SplashWindow).object().Find("Tap"));
    EXPECT_TRUE(Shown(Windows::StartWindow));
}

TEST_F(StartUpTest, TheFirstTitleShowsTheNoticeOnceAndTheGuestName) {
    OpenTitle();
    EXPECT_TRUE(title().updateParent->shownSelf());
    // The notice lies between the logo and the party on the meadow.
    const Rect notice = ScreenRectOf(*title().updateParent);
    for (const char* below : {"Logo", "Figure0", "Figure1", "Figure2", "Figure3"}) {
        const Rect r = ScreenRectOf(*title().object().Find(below));
        // The notice may lie wholly above or wholly below each of these, so their vertical ranges
        // must not overlap.
        EXPECT_TRUE(r.yMax() <= notice.y || r.y >= notice.yMax()) << below;
    }
    // Showing the notice stores this key, and the next opening finds it and keeps the notice away.
    EXPECT_EQ(plain().GetInt("V1.401"), 1);
    EXPECT_EQ(title().username->text, Language::guestUser[0]);
    title().ClosePromo();
    // The title reads the stored language each time it opens, so the second opening switches both
    // the current language and the guest name to index 3.
    plain().SetInt("Language", 3);
    OpenTitle();
    EXPECT_FALSE(title().updateParent->shownSelf());
    EXPECT_EQ(Language::currLang, 3);
    EXPECT_EQ(title().username->text, Language::guestUser[3]);
    // The language is static and would otherwise carry over into later tests.
    Language::currLang = 0;
}

TEST_F(StartUpTest, ContinueOnAFirstStartTellsTheOpeningStoryThenBeginsANewGameInTheHouse) {
    secure().SetInt("Gem", 40);
    OpenTitle();
    title().Continue();
    // A first start offers a new game or an account's game; the new one begins.
    ASSERT_TRUE(title().loginMenu->newGameChoices->shownSelf());
    TapObject(*title().loginMenu->newGameChoices->Find("New"));
    RunFrames(1);
    EXPECT_TRUE(sl().gameActive);
    IntroScene& intro = *title().intro->GetComponent<IntroScene>();
    EXPECT_TRUE(title().intro->shownSelf());
    EXPECT_FALSE(Shown(Windows::StoryWindow));
    // The mark is written when the story ends, not when the game is set up. A start broken off
    // during the story therefore still reads 0.
    EXPECT_EQ(secure().GetInt("NewGame"), 0);
    intro.currScene = static_cast<int>(intro.skits.size()) - 1;  // tapped through to the last scene
    intro.ClickNextSkit();
    RunFrames(1);
    EXPECT_FALSE(title().intro->shownSelf());
    EXPECT_TRUE(Shown(Windows::StoryWindow));
    // The house's first tutorial step has told its lines and moved on by the frame after the build.
    EXPECT_EQ(sl().tutorial, 2);
    EXPECT_EQ(sl().lastStoryLevel, 3);
    EXPECT_EQ(sl().lastStoryTileNum, 27);
    ASSERT_EQ(title().storyMap->currDungeonActors.size(), 1u);
    EXPECT_EQ(title().storyMap->currDungeonActors[0], sl().heroActors[0]);
    EXPECT_EQ(secure().GetInt("NewGame"), 1);
    EXPECT_EQ(secure().GetInt("Tutorial"), 2);
    EXPECT_TRUE(sl().saveTimerCo);
    // Once per run.
    sl().gameActive = false;
    title().Continue();
    EXPECT_FALSE(sl().gameActive);
}

TEST_F(StartUpTest, TheTitlePutsTheOnScreenButtonsWhereThePlayerMovedThem) {
    SceneObject& holder = *sl().cw->settingsMenu->GetComponent<SettingsMenu>()->uiHolder;
    OpenTitle();
    EXPECT_EQ(holder.localPosition().x, 0.f) << "no offset kept";
    plain().SetInt(SettingsMenu::uiXKey, -4);
    plain().SetInt(SettingsMenu::uiYKey, 6);
    OpenTitle();
    EXPECT_EQ(holder.localPosition().x, -4.f);
    EXPECT_EQ(holder.localPosition().y, 6.f);
}

TEST_F(StartUpTest, ContinueLoadsTheSaveOnTheStoryMapEarlyAndAtTheCastleLater) {
    // These are the two sides of the boundary: step 7 still resumes on the story map, step 8 goes
    // to the castle.
    for (auto [tutorial, castle] : {std::pair{7, false}, std::pair{8, true}}) {
        SaveAt(tutorial);
        title().pressed = false;
        OpenTitle();
        title().Continue();
        RunFrames(1);
        EXPECT_TRUE(sl().gameActive);
        EXPECT_EQ(sl().tutorial, tutorial);
        EXPECT_EQ(Shown(Windows::CastleWindow), castle) << tutorial;
        EXPECT_EQ(Shown(Windows::StoryWindow), !castle) << tutorial;
        // Early in the story the map resumes the saved run.
        EXPECT_TRUE(castle || title().storyMap->currMapLevel == 3) << title().storyMap->currMapLevel;
    }
}

TEST_F(StartUpTest, AnAccountWithoutAConnectionLoadsHereAndSaysSoUnlessAskedNotTo) {
    // Three conditions make up this case: no network, no known connection, and a player who uses
    // an account.
    Device::SetReachability(Device::Reachability::NotReachable);
    SaveLoad::internetConnected = false;
    plain().SetInt("Online", 1);
    for (int dontAsk : {0, 1}) {
        SaveAt(9);
        plain().SetInt("DontAskInternet", dontAsk);
        title().pressed = false;
        // The first round leaves the panel and the text behind. Without clearing them the second
        // round, which expects neither, would see the first one's message.
        title().loginMenu->object().SetShown(false);
        title().loginMenu->noInternetMenu->SetShown(false);
        static_cast<OutputWindow&>(window(Windows::OutputWindow)).textInstance->text.clear();
        OpenTitle();
        title().Continue();
        RunFrames(1);
        EXPECT_TRUE(Shown(Windows::CastleWindow));
        // The castle may open the account menu for its own invitation to register; the no-internet panel is ours.
        EXPECT_EQ(title().loginMenu->noInternetMenu->shownSelf(), dontAsk == 0);
        EXPECT_EQ(NoticeText() == Language::noInternet[0], dontAsk == 0);
    }
}

TEST_F(ClocksTest, TheSaveTimerCountsAcrossRunsAndUploadsOnlyForAnAccountAtTheCastleOnALocalNetwork) {
    secure().SetInt("LastSave", 570);
    sl().StartSaveTimer();
    // Two running timers would add 60 in the first window instead of 30 and give 630.
    sl().StartSaveTimer();  // one timer a run
    // One second beyond two minutes keeps every later check clear of the tick. Each window adds 30
    // to the counter: 570, 600, 630, 660.
    RunSeconds(121.0, 0.5);
    EXPECT_EQ(secure().GetInt("LastSave"), 600);  // a guest: no upload, the counter goes on
    sl().isLoggedIn = true;
    Device::SetReachability(Device::Reachability::ViaLocalAreaNetwork);
    RunSeconds(120.0, 0.5);
    EXPECT_EQ(secure().GetInt("LastSave"), 630);  // not at the castle
    // With the player logged in and at the castle, the network kind is the last condition left, so
    // the next window isolates it.
    manager().Open(WindowIndex(Windows::CastleWindow), true);
    Device::SetReachability(Device::Reachability::ViaCarrierDataNetwork);
    RunSeconds(120.0, 0.5);
    EXPECT_EQ(secure().GetInt("LastSave"), 660);  // carrier data only
    Device::SetReachability(Device::Reachability::ViaLocalAreaNetwork);
    // Capturing starts here, so the message can only come from the window in which the counter
    // goes back to 0.
    LogCapture upload;
    RunSeconds(120.0, 0.5);
    EXPECT_EQ(secure().GetInt("LastSave"), 0);
    EXPECT_TRUE(upload.Contains("Saving"));
}

// Energy bought above the full five (a war horn at the blacksmith) outlives the next start.
TEST_F(ClocksTest, EnergyEarnedWhileClosedCountsOnlyTimeForwards) {
    struct Case { int energy, left, minutesAway, energyAfter, leftAfter; bool counting; };
    // A point takes 120 minutes. With 30 left and 150 away, 30 complete the fourth point and the
    // other 120 use up the whole next wait, leaving 0. Energy that is full or above five keeps its
    // number and does not count. A wait of 700 is cut to 500.
    for (const Case& c : {Case{3, 30, 150, 4, 0, true}, Case{4, 50, 600, 5, 50, false}, Case{3, 30, -300, 3, 30, true},
                          Case{2, 700, 10, 2, 500, true}, Case{7, 30, 600, 7, 30, false}}) {
        sl().defenceEnergy = c.energy;
        sl().defTimeLeft = c.left;
        // A negative absence puts the last login in the future, as after a clock set back; nothing
        // may be gained or lost.
        sl().lastLoginTime = Calendar::Now().AddMinutes(-c.minutesAway);
        sl().SetDefenceOnLoad();
        EXPECT_EQ(sl().defenceEnergy, c.energyAfter) << c.minutesAway;
        EXPECT_EQ(sl().defTimeLeft, c.leftAfter) << c.minutesAway;
        EXPECT_EQ(sl().defTimeCoActive || sl().defTimeCo, c.counting) << c.minutesAway;
        EXPECT_EQ(timerText().object().shownSelf(), c.counting);
        RunFrames(1);
    }
    // 150 minutes away: the fifth point a minute later, and the countdown ends.
    sl().defenceEnergy = 3;
    sl().defTimeLeft = 30;
    sl().lastLoginTime = Calendar::Now().AddMinutes(-150);
    sl().SetDefenceOnLoad();
    sl().StartDefenceEnergyCountdown();  // a second start replaces the first countdown
    // The wait stands at 0, so the first minute tick brings the fifth point. The extra second
    // makes sure that the tick has happened.
    RunSeconds(61.0, 0.5);
    EXPECT_EQ(sl().defenceEnergy, 5);
    // The countdown ends itself and hides the timer in the frames after the point is given.
    RunFrames(2);
    EXPECT_FALSE(sl().defTimeCoActive);
    EXPECT_FALSE(timerText().object().shownSelf());
}

TEST_F(ClocksTest, TheEnergyTimerShowsHoursAndMinutes) {
    sl().defenceEnergy = 2;
    sl().defTimeLeft = 65;
    sl().StartDefenceEnergyCountdown();
    EXPECT_EQ(timerText().text, "1:05");
    // The time left is kept in minutes and falls by one for each minute played, so 60.5 s take it
    // from 65 to 64.
    RunSeconds(60.5, 0.5);
    EXPECT_EQ(timerText().text, "1:4");
    EXPECT_EQ(sl().defTimeLeft, 64);
}

TEST_F(ClocksTest, AResumeCreditsThePauseOnceAndNeverTakesEnergyForAClockSetBack) {
    sl().currentQuest = 12;
    // Marks today as already seen, so the first resume is about energy and not about a new day.
    sl().lastDayLogin = Calendar::Now().Day();
    sl().lastLoginTime = Calendar::Now();
    sl().defenceEnergy = 2;
    sl().defTimeLeft = 100;
    sl().OnPause(true);
    // Of the 180 minutes, 100 finish the third point and 80 go into the next wait of 120, which
    // leaves 40.
    SetCalendar(Calendar::Now().AddMinutes(180));
    sl().OnPause(false);
    // Crediting the same 180 minutes again would raise the energy past 3, so the first resume has
    // to use up the pause.
    sl().OnPause(false);  // the focus and the restore both resume
    EXPECT_EQ(sl().defenceEnergy, 3);
    EXPECT_EQ(sl().defTimeLeft, 40);
    sl().OnPause(true);
    SetCalendar(Calendar::Now().AddMinutes(-300));
    sl().OnPause(false);
    EXPECT_EQ(sl().defenceEnergy, 3);
    EXPECT_EQ(sl().defTimeLeft, 40);
    // Early in the story a resume changes nothing.
    sl().currentQuest = 5;
    sl().OnPause(true);
    SetCalendar(Calendar::Now().AddMinutes(600));
    sl().OnPause(false);
    EXPECT_EQ(sl().defenceEnergy, 3);
}

TEST_F(ClocksTest, TheDailyAndWeeklyUpdatesNoticeTheSameDayAndWeekNumberLater) {
    const DateTime now = Calendar::Now();
    struct Case { DateTime last; bool daily, weekly; };
    // The last two cases share their day number with today, so comparing days alone would miss
    // them; the whole date has to decide. Yesterday is a new day but not a new week.
    for (const Case& c : {Case{now, false, false}, Case{now.AddDays(-1), true, false},
                          Case{DateTime::FromParts(now.Year(), now.Month() == 1 ? 12 : now.Month() - 1, now.Day(), 9), true, true},
                          Case{DateTime::FromParts(now.Year() - 1, now.Month(), now.Day(), 9), true, true}}) {
        sl().lastDayLogin = c.last.Day();
        // The stored week equals the current one in every case, so the week number alone never
        // reports a change. The year-old case shows why the date is needed as well.
        sl().lastWeekLogin = SaveLoad::GetCurrentWeek();
        sl().lastLoginTime = c.last;
        // The first number is progress: a daily update sets it to 0, and otherwise it stays at 1.
        sl().dqm->questAmounts[0] = {1.f, 3.f, 1.f};
        EXPECT_EQ(sl().WeeklyUpdates(), c.weekly) << Calendar::ToText(c.last);
        EXPECT_FALSE(sl().WeeklyUpdates()) << "a week is new only once: " << Calendar::ToText(c.last);
        sl().DailyUpdates();
        EXPECT_EQ(sl().dqm->questAmounts[0].x == 0.f, c.daily) << Calendar::ToText(c.last);
        EXPECT_EQ(sl().lastDayLogin, now.Day());
    }
}

TEST_F(ClocksTest, ANewGameIsTodaysDailyUpdate) {
    // Setting up a new game counts as today's login, so the pause and resume below must leave the
    // quest progress alone.
    sl().SetUpNewGame(false);
    sl().currentQuest = 12;
    sl().dqm->questAmounts[0] = {1.f, 3.f, 0.f};
    sl().OnPause(true);
    sl().OnPause(false);
    EXPECT_EQ(sl().dqm->questAmounts[0].x, 1.f);
}

TEST_F(ClocksTest, APauseSavesEverythingAndGivesBackWhatTheDefenceTutorialLends) {
    sl().SetUpNewGame(false);
    sl().currentQuest = 36;
    sl().goldStorage = 4321;
    Actor& lent = *sl().heroActors[1];
    lent.level = 5;
    lent.skillTree.nodePoints[4].x = 1.f;
    // These two flags mark the level and the skill point of hero 1 as lent. The save must write
    // them as 0 while the values in memory stay as they are.
    sl().cw->defenceMenu->archressNotUnlocked = true;
    sl().cw->defenceMenu->archSkillNotUnlocked = true;
    sl().OnPause(true);
    // What a start after the process was killed here finds.
    EXPECT_EQ(secure().GetInt("Gold"), 4321);
    EXPECT_EQ(secure().GetInt("Level1"), 0);
    // The tree is stored as numbers with commas. Four nodes fill the first eight characters, so
    // the ninth belongs to node 4, the lent one.
    EXPECT_EQ(secure().GetString("Tree1").substr(0, 8), "0,0,0,0,");
    EXPECT_EQ(secure().GetString("Tree1").substr(8, 1), "0");
    // The tutorial goes on with the lent hero.
    EXPECT_EQ(lent.level, 5);
    EXPECT_EQ(lent.skillTree.nodePoints[4].x, 1.f);
    // Quitting saves once more and has to hold the loan back in the same way.
    sl().OnQuit();
    EXPECT_EQ(secure().GetInt("Level1"), 0);
}

#ifdef LUMINO_DEV_SHORTCUTS
TEST_F(StartUpTest, TheDeveloperShortcutsSetAChapterAndWipeTheDevice) {
    OpenTitle();
    title().SetToChapter3();
    EXPECT_EQ(sl().currentQuest, 34);
    EXPECT_EQ(sl().tutorial, 27);
    EXPECT_EQ(sl().heroActors[5]->level, 20);
    EXPECT_EQ(sl().heroActors[6]->level, 20);
    EXPECT_EQ(sl().goldStorage, 5000);
    // The shortcut stores its own value, 2, where a normal start writes 1, and saves at once, as
    // the quest number below shows.
    EXPECT_EQ(secure().GetInt("NewGame"), 2);
    EXPECT_EQ(secure().GetInt("CurrentQuest"), 34);
    title().TempButton();
    // Wiping removes the keys and the mark that the data is secure, but the store object remains
    // in use.
    EXPECT_FALSE(SaveLoad::IsDataSecure());
    EXPECT_FALSE(secure().HasKey("CurrentQuest"));
    secure().SetInt("Gold", 3);  // the store still writes what opens
    EXPECT_EQ(secure().GetInt("Gold"), 3);
}
#endif
