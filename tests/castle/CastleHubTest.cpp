/*
 * Drives the castle window through the shared state returned by sl(): a test writes a tutorial
 * step and a quest number there, opens the window, calls a hub method, then reads which objects
 * are shown and which text the player sees. The order matters, because opening the castle runs
 * tutorial checks of its own that can move both numbers. Values a test needs at the moment of a
 * call are therefore set after the opening, while tests of the opening itself set them before.
 * Ship movement and animations advance only while the test runs frames.
 */
#include <gtest/gtest.h>

#include "castle/CastleWindow.h"
#include "core/DisplayWindow.h"
#include "core/OutputWindow.h"
#include "core/SettingsMenu.h"
#include "core/WindowManager.h"
#include "defence/Def_PartChooser.h"
#include "defence/DefenceMap.h"
#include "defence/DefenceMenu.h"
#include "platform/Button.h"
#include "platform/EncryptedPreferenceStore.h"
#include "platform/Image.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "support/GameTest.h"
#include "text/Language.h"

namespace {
class CastleHubTest : public GameTest {
protected:
    // The list must be sized before a test indexes it, since later code reads and writes entries
    // directly. All entries but one start at zero, which is the state of a player who has not yet
    // been through the matching lesson.
    CastleHubTest() {
        sl().gameActive = true;
        sl().miscQuests.assign(20, 0);
        sl().miscQuests[7] = 1;  // the account question is answered
    }

    CastleWindow& hub() { return static_cast<CastleWindow&>(window(Windows::CastleWindow)); }
    void OpenHub() { manager().Open(WindowIndex(Windows::CastleWindow), true); }
    // Returns an empty string when the window is hidden as well as when it has no text object.
    // Text left over from an earlier notice is therefore not mistaken for a new one, and comparing
    // with "" means that no notice is up.
    std::string Notice() {
        auto& notice = static_cast<OutputWindow&>(window(Windows::OutputWindow));
        return Shown(Windows::OutputWindow) && notice.textInstance ? notice.textInstance->text : "";
    }
    // A queued line is taken from the front of dialogues. With the queue empty, the sentence is
    // rebuilt from charSet, whose code points have to be encoded as UTF-8 before they can be
    // compared with ordinary strings. A hidden window counts as silence whatever it still holds.
    std::string Said() {
        auto& dw = static_cast<DisplayWindow&>(window(Windows::DisplayWindow));
        if (!Shown(Windows::DisplayWindow)) return "";
        if (!dw.dialogues.empty()) return dw.dialogues.front().sentence;
        return Utf8::Encode(std::u32string(dw.charSet.begin(), dw.charSet.end()));
    }
    // Writes every hero, not just the first ones, so a lower number locks heroes again.
    // SetHeroes(3) gives levels 2, 2, 2 and then 0 for the rest.
    void SetHeroes(int unlocked) {
        for (size_t i = 0; i < sl().heroActors.size(); ++i) sl().heroActors[i]->level = static_cast<int>(i) < unlocked ? 2 : 0;
    }
};
}  // namespace

// Tries the menus on both sides of their gates and checks that a refusal tells the player why,
// through whichever of the two message windows it uses.
TEST_F(CastleHubTest, EachMenuOpensOnlyPastItsGate) {
    struct Case {
        int menu, tutorial, quest;
        bool opens;
        const char* refusal;  // the start of the notice or line shown instead ("" none)
    };
    // Most menus have a refused row and an accepted row one step apart, so a gate shifted by one
    // fails: Settings is refused at tutorial 6 and opens at 7. The tavern rows show that the quest
    // decides there: tutorial 30 with quest 4 is refused, while tutorial 8 with quest 5 opens.
    const Case cases[] = {
        {CastleWindow::StoryParty, 12, 5, false, "Let's spend some time in the Tavern"},
        {CastleWindow::StoryParty, 13, 5, true, ""},
        {CastleWindow::DungeonParty, 21, 9, false, "You will probably want to see the Blacksmith"},
        {CastleWindow::DungeonParty, 22, 9, true, ""},
        {CastleWindow::Settings, 6, 0, false, "You must see the King"},
        {CastleWindow::Settings, 7, 0, true, ""},
        {CastleWindow::ThroneRoom, 0, 0, true, ""},
        {CastleWindow::Treasure, 16, 7, false, "We have more important things"},
        {CastleWindow::Treasure, 17, 7, true, ""},
        {CastleWindow::Tavern, 30, 4, false, "You must see the King before roaming the castle."},
        {CastleWindow::Tavern, 8, 5, true, ""},
        {CastleWindow::BlackSmith, 17, 7, false, "Check out Sirens rock"},
        {CastleWindow::BlackSmith, 18, 7, true, ""},
        {CastleWindow::DefenceWorld, 30, 35, false, "Unlocked after Quest 36"},
        {CastleWindow::DefenceWorld, 30, 36, true, ""},
        {CastleWindow::Nothing, 30, 40, false, "Coming Soon..."},
        {CastleWindow::ComingSoon, 30, 40, false, "Coming Soon..."},
    };
    // Both party entries lead to the same dungeon menu object. Nothing and ComingSoon have no menu
    // to look at, so the settings menu takes their place and is expected to stay hidden.
    const std::map<int, SceneObject*> menus = {
        {CastleWindow::StoryParty, &hub().dungeonMenu->object()}, {CastleWindow::DungeonParty, &hub().dungeonMenu->object()},
        {CastleWindow::Settings, hub().settingsMenu.get()},      {CastleWindow::ThroneRoom, hub().throneRoomMenu.get()},
        {CastleWindow::Treasure, hub().treasureMenu.get()},      {CastleWindow::Tavern, hub().tavernMenu.get()},
        {CastleWindow::BlackSmith, hub().blackSmithMenu.get()},  {CastleWindow::DefenceWorld, &hub().defenceMenu->object()},
        {CastleWindow::Nothing, hub().settingsMenu.get()},       {CastleWindow::ComingSoon, hub().settingsMenu.get()},
    };
    for (const Case& c : cases) {
        // The castle is opened at a late step and quest, and the case's own numbers are written
        // only afterwards. Opened with them in place, the tutorial checks could change them first,
        // as they turn step 7 at quest 3 into step 8 at quest 4.
        sl().tutorial = 30;
        sl().currentQuest = 40;
        OpenHub();
        sl().tutorial = c.tutorial;
        sl().currentQuest = c.quest;
        hub().OpenMenu(c.menu);
        EXPECT_EQ(menus.at(c.menu)->shownSelf(), c.opens) << c.menu << " at " << c.tutorial << "/" << c.quest;
        // The refusal may be in either window, so the two texts are joined. Rows that open carry
        // an empty refusal, which find() locates at position 0 in any text, so this check passes
        // for them.
        const std::string shown = Notice() + Said();
        EXPECT_NE(shown.find(c.refusal), std::string::npos) << c.menu << ": " << shown;
        manager().Open(WindowIndex(Windows::CastleWindow), true);  // closes the notices
        // Without this, a refused case could see a menu left open by an earlier one: StoryParty at
        // 13/5 shows the very object that DungeonParty at 21/9 must find hidden.
        for (auto& [menu, object] : menus) object->SetShown(false);
    }
    // DefenceWorld is the last row that opens. The two refused rows after it, and the castle being
    // reopened each time, must leave the mode it set alone.
    EXPECT_EQ(SaveLoad::currGameMode, GameMode::Defence);
}

// The same menu entry is used twice, told apart by the tutorial quest's value: at 4 the progress
// is kept and displayed, at 0 the lesson starts and the first level's stars are wiped.
TEST_F(CastleHubTest, TheDefenceEntrySetsUpTheKingdomsAndStartsTheFirstVisitsLesson) {
    sl().tutorial = 30;
    sl().currentQuest = 40;
    OpenHub();
    DefenceMenu& defence = *hub().defenceMenu;
    CustomDefMap& first = sl().dm->defenceMaps.at(0);
    first.isUnlocked = true;
    // Two stars on every level make the label predictable: a map of ten levels would read 20/30,
    // as each level counts for three at most.
    for (Def_Levels& level : first.defLevels) level.stars = 2;
    sl().SetMiscQuest(DefenceMenu::tutorialQuest, 4);  // a returning player
    hub().OpenMenu(CastleWindow::DefenceWorld);
    EXPECT_EQ(defence.defParts[0]->levelStarText->text, std::to_string(2 * first.defLevels.size()) + "/" +
                                                            std::to_string(3 * first.defLevels.size()));
    EXPECT_TRUE(defence.defParts[0]->levelButton->shownSelf());
    EXPECT_EQ(sl().miscQuests[DefenceMenu::tutorialQuest], 4);

    // Hidden by hand so that finding it shown below proves the second call opened it.
    defence.object().SetShown(false);
    sl().SetMiscQuest(DefenceMenu::tutorialQuest, 0);  // the very first visit
    hub().OpenMenu(CastleWindow::DefenceWorld);
    EXPECT_TRUE(defence.object().shownSelf());
    EXPECT_EQ(sl().miscQuests[DefenceMenu::tutorialQuest], 1) << "the lesson has begun";
    EXPECT_EQ(first.defLevels[0].stars, 0);
}

// Covers the two separate conditions on the ship menu, the number of unlocked heroes and the time
// left on a voyage.
TEST_F(CastleHubTest, TheShipOpensWithFourHeroesAndWaitsWhileAway) {
    sl().tutorial = 30;
    sl().currentQuest = 40;
    OpenHub();
    SetHeroes(3);
    hub().OpenMenu(CastleWindow::Ship);
    EXPECT_FALSE(hub().shipMenu->shownSelf());
    EXPECT_EQ(Notice(), "Acquire 4 heroes to begin a voyage!");
    SetHeroes(4);
    // isOnVoyage stays true for both of the following calls, so the flag alone does not keep the
    // menu shut. The remaining time does: 5 refuses, 0 opens.
    hub().ship->isOnVoyage = true;
    hub().ship->currVoyageTime = 5;
    hub().OpenMenu(CastleWindow::Ship);
    EXPECT_FALSE(hub().shipMenu->shownSelf());
    hub().ship->currVoyageTime = 0;  // time used up, rewards not yet collected
    hub().OpenMenu(CastleWindow::Ship);
    EXPECT_TRUE(hub().shipMenu->shownSelf());
}

TEST_F(CastleHubTest, ComingSoonStopsOnceTheLighthouseIsBuilt) {
    sl().tutorial = 30;
    OpenHub();
    // One level on building 6 is enough to silence the notice that this same entry gives in the
    // gate table.
    sl().buildings[6]->buildingLevel = 1;
    hub().OpenMenu(CastleWindow::ComingSoon);
    EXPECT_EQ(Notice(), "");
}

// An opening checks the tutorial twice. The first check moves step 7 to 8 and quest 3 to 4; if the
// second repeated that work, the quest would end at 5.
TEST_F(CastleHubTest, TheWelcomeRunsOnceAcrossBothTutorialChecksOfAnOpening) {
    sl().tutorial = 7;
    sl().currentQuest = 3;
    OpenHub();
    EXPECT_EQ(sl().tutorial, 8);
    EXPECT_EQ(sl().currentQuest, 4);  // the next quest accepted once
    EXPECT_EQ(PreferenceStore::Shared().GetInt("NewGame"), 2);
    auto& dw = static_cast<DisplayWindow&>(window(Windows::DisplayWindow));
    ASSERT_FALSE(dw.dialogues.empty());
    EXPECT_EQ(dw.dialogues.front().sentence, Language::GetTutLang(7).front()) << Shown(Windows::DisplayWindow);
    EXPECT_FALSE(hub().clickHelper->shownSelf());  // hidden by the opening after the first check

    // Step 20 is the opposite case to step 7: here the second check still has a pointer to show,
    // so the hiding in between does not last.
    sl().tutorial = 20;
    OpenHub();
    EXPECT_TRUE(hub().clickHelper->shownSelf());  // the second check shows it again
    EXPECT_EQ(hub().clickHelper->localPosition().x, CastleWindow::pointerAtBlackSmith.x);
}

// Calls the tutorial check directly, without an opening around it, so each case gets exactly one
// check.
TEST_F(CastleHubTest, TutorialStepsMoveOnOnlyAtTheirQuest) {
    struct Case { int tutorial, quest, after; };
    // Steps 16 and 28 are each tried at their quest and one quest later: 16 at quest 7 becomes 17,
    // but at quest 8 it stays 16. Step 10 must stay last, because the assertions after the loop
    // read the helpers as that case leaves them.
    for (auto [tutorial, quest, after] : {Case{16, 7, 17}, Case{16, 8, 16}, Case{28, 11, 29}, Case{28, 12, 28},
                                          Case{10, 6, 10}}) {
        sl().tutorial = tutorial;
        sl().currentQuest = quest;
        hub().TutorialOnOpen();
        EXPECT_EQ(sl().tutorial, after) << tutorial << " at quest " << quest;
    }
    EXPECT_TRUE(hub().swipeHelper->shownSelf());
    hub().TurnOffSwipeHelper();
    EXPECT_FALSE(hub().swipeHelper->shownSelf());
    EXPECT_EQ(hub().clickHelper->localPosition().x, CastleWindow::pointerAtTavern.x);
}

// Checks two small texts on the castle screen, each refreshed by calling its update method after
// the state behind it has changed.
TEST_F(CastleHubTest, EnergyCounterAndShipSignReadTheirTimes) {
    sl().currentQuest = 35;
    hub().SetDefCounter();
    EXPECT_FALSE(hub().defEnergyText->object().shownSelf());
    sl().currentQuest = 36;
    sl().defenceEnergy = 3;
    hub().SetDefCounter();
    EXPECT_EQ(hub().defEnergyText->text, "3 / 5");
    struct Case { int minutes; const char* text; };
    hub().ship->isOnVoyage = true;
    // Hours are written without padding and minutes with two digits: 65 is 1 hour and 5 minutes,
    // so "1:05", and 600 gives "10:00". A negative time is not split at all but shown as "00:00",
    // with two zeros for the hours.
    for (auto [minutes, text] : {Case{5, "0:05"}, Case{60, "1:00"}, Case{65, "1:05"}, Case{600, "10:00"},
                                 Case{-1, "00:00"}}) {
        hub().ship->currVoyageTime = minutes;
        hub().UpdateShipBoard();
        EXPECT_EQ(hub().voyageText->text, text) << minutes;
    }
}

// The ship image and the sign button swap places: while the ship is out the sign is shown and the
// image hidden, and docking reverses both.
TEST_F(CastleHubTest, TheShipSailsOffAndComesBackToItsDock) {
    sl().tutorial = 30;
    OpenHub();
    hub().ship->isOnVoyage = true;
    hub().ship->currVoyageTime = 30;
    hub().StartShipEmbark();
    // The voyage out is played over many frames, so the objects are checked only after nine
    // seconds have run in steps of a tenth.
    RunSeconds(9.0, 0.1);
    EXPECT_FALSE(hub().shipImage->shownSelf());
    EXPECT_TRUE(hub().shipSignButton->shownSelf());
    hub().MoveShipToDock();
    RunSeconds(9.0, 0.1);
    EXPECT_TRUE(hub().shipImage->shownSelf());
    // An exact comparison of floats is possible only if the ship is finally set on shipDockX
    // instead of stopping somewhere near it.
    EXPECT_EQ(hub().shipImage->localPosition().x, CastleWindow::shipDockX);
    EXPECT_FALSE(hub().shipSignButton->shownSelf());
}

// A voyage over before the ship has sailed out of sight (the phone was put away as it left): it turns and docks.
TEST_F(CastleHubTest, AShipCalledBackAsItSailsOutComesBackToItsDock) {
    sl().tutorial = 30;
    OpenHub();
    hub().ship->isOnVoyage = true;
    hub().ship->currVoyageTime = 30;
    hub().StartShipEmbark();
    // One second is too short for the ship to get away, so the call to dock arrives while the
    // outward trip is still running. If that trip carried on beside the return, the ship could end
    // up hidden or away from its dock.
    RunSeconds(1.0, 0.1);
    hub().MoveShipToDock();
    RunSeconds(12.0, 0.1);
    EXPECT_TRUE(hub().shipImage->shownSelf());
    EXPECT_EQ(hub().shipImage->localPosition().x, CastleWindow::shipDockX);
}

// Follows one departure through its stages: refused with no heroes, held at the floor choice once
// DungBoss1 is set, and started only by TeleportDungeon.
TEST_F(CastleHubTest, AnEmptyPartyNeverLeavesAndTheFirstBossOffersTheStartFloors) {
    sl().tutorial = 30;
    OpenHub();
    hub().OpenHeroSelection(false);
    hub().OpenDungeon();
    EXPECT_EQ(Notice(), "Please add a hero to begin!");
    EXPECT_TRUE(Shown(Windows::CastleWindow));
    // The party is filled directly with hero 0. With a hero present the empty-party notice no
    // longer applies, and the saved boss entry is what makes the next OpenDungeon ask for a floor.
    hub().dungeonMenu->currentActors = {0};
    EncryptedPreferenceStore::Shared().SetInt("DungBoss1", 1);
    hub().OpenDungeon();
    EXPECT_TRUE(hub().dungeonMenu->dungTeleportMenu->shownSelf());
    EXPECT_TRUE(Shown(Windows::CastleWindow));
    hub().TeleportDungeon(11);
    EXPECT_TRUE(Shown(Windows::GameWindow));
    EXPECT_EQ(hub().rmt->currentLevel, 11) << "the first floor of a block is built as saved";
    EXPECT_EQ(sl().lastDungeonLevel, 11);
    EXPECT_FALSE(hub().rmt->loadLastMap) << "used by the build";
}

// Once the floor-10 boss is beaten, the portal's start opens the start-floor menu, whose buttons a player taps:
// floor 1 always, floor 11 while the first boss stands beaten today, floor 21 only after the second.
TEST_F(CastleHubTest, TheStartFloorMenusButtonsStartTheRunOnTheirFloor) {
    sl().tutorial = 30;
    OpenHub();
    // The boss entry must be stored before the start button is pressed, since it decides whether
    // the floor menu appears.
    EncryptedPreferenceStore::Shared().SetInt("DungBoss1", 1);
    hub().OpenHeroSelection(false);
    SceneObject& picker = hub().dungeonMenu->object();
    // Clicks the buttons found by their scene paths instead of calling the hub, so the wiring from
    // button to method is tested too. Renaming one of these scene objects breaks the lookup.
    picker.Find("HeroButtonList/HeroButton")->GetComponent<Button>()->Click();
    picker.FindChild("StartButton")->GetComponent<Button>()->Click();
    SceneObject& floors = *hub().dungeonMenu->dungTeleportMenu;
    ASSERT_TRUE(floors.shownSelf());
    for (auto [name, shown] : {std::pair{"Floor1Button", true}, std::pair{"Floor11Button", true},
                               std::pair{"Floor21Button", false}}) {
        const SceneObject* button = floors.Find(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->shownInScene(), shown) << name;
    }
    floors.Find("Floor11Button")->GetComponent<Button>()->Click();
    EXPECT_TRUE(Shown(Windows::GameWindow));
    EXPECT_EQ(hub().rmt->currentLevel, 11);
    EXPECT_FALSE(floors.shownSelf());
}

// Each mark is checked before and after the one change that should raise it, with
// CheckNotifications called again each time because the marks are not refreshed by the change
// itself.
TEST_F(CastleHubTest, MarksFollowQuestsBadgesAndDailies) {
    sl().tutorial = 30;
    sl().currentQuest = 9;
    // Progress 0 of 1 keeps the current main quest unfinished, so it cannot be the reason for mark
    // 0 and the badge amount set below has to be.
    sl().mainQuests[9]->goal = {0.f, 1.f};
    hub().CheckNotifications();
    EXPECT_FALSE(hub().levelUpImages[0]->shownSelf());
    sl().GetBadge(0)->badgeCurrAmount = 1000;
    hub().CheckNotifications();
    EXPECT_TRUE(hub().levelUpImages[0]->shownSelf());
    EXPECT_FALSE(hub().levelUpImages[3]->shownSelf());
    sl().dqm->questAmounts[0].x = sl().dqm->questAmounts[0].y;
    hub().CheckNotifications();
    EXPECT_TRUE(hub().levelUpImages[3]->shownSelf());
    // Mark 1 keeps its visibility while hero 0 is below level 2.
    sl().heroActors[0]->level = 1;
    // The points stay the same for both checks. At level 1 they do not raise the mark, at level 2
    // they do.
    sl().heroActors[0]->points = 3;
    hub().CheckNotifications();
    EXPECT_FALSE(hub().levelUpImages[1]->shownSelf());
    sl().heroActors[0]->level = 2;
    hub().CheckNotifications();
    EXPECT_TRUE(hub().levelUpImages[1]->shownSelf());
}

// The animation level switches the castle's decorations: the clouds and the star go, the keep's flag and the
// balloon hold still; the high level brings them all back.
TEST_F(CastleHubTest, TheAnimationLevelSwitchesTheCastlesDecorations) {
    OpenHub();
    RunFrames(2);
    SettingsMenu& settings = *hub().settingsMenu->GetComponent<SettingsMenu>();
    ASSERT_EQ(settings.anims.size(), 4u);
    // The pointers are asserted first because the checks below dereference them, and a plain
    // EXPECT would let the test run on into a null one.
    ASSERT_TRUE(settings.frameAnimation && settings.floatingEffect);
    // Keeps a copy of the sprite and compares the live image with it after each frame. It returns
    // true at the first change, and false only after 60 frames without one, so the flag counts as
    // still only after the full wait.
    const auto waves = [&] {
        const Image& flag = *settings.anims[2]->GetComponent<Image>();
        const Sprite before = flag.sprite;
        for (int frame = 0; frame < 60; ++frame) {
            RunFrames(1);
            if (!(flag.sprite == before)) return true;
        }
        return false;
    };
    EXPECT_TRUE(waves());
    // The button toggles: the first press goes to the low level and the second returns to the high
    // one. The test relies on the castle starting at the high level, as the first waves() check
    // confirms.
    settings.GraphicsButton();
    for (size_t k : {0u, 1u}) EXPECT_FALSE(settings.anims[k]->shownSelf()) << k;
    EXPECT_FALSE(settings.frameAnimation->enabled());
    EXPECT_FALSE(settings.floatingEffect->enabled());
    EXPECT_FALSE(waves());
    settings.GraphicsButton();
    for (size_t k : {0u, 1u}) EXPECT_TRUE(settings.anims[k]->shownSelf()) << k;
    EXPECT_TRUE(settings.floatingEffect->enabled());
    EXPECT_TRUE(waves());
}
