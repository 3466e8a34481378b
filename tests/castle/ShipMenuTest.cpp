/*
 * Plays voyages of the castle's ship from departure to payout through the menu's own button
 * handlers, and checks time left, crew, saved state and rewards. After Sail, currVoyageTime holds
 * the minutes still to go; a counter lowers it while frames run, and a load works it out again
 * from the stored start time. At zero the voyage stays open until the ship menu is opened, which
 * pays the rewards and sends the crew home. RunMinutes lets the counter tick, while
 * AdvanceRealTime stands for time spent with the game away. Several tests write currVoyageTime
 * directly to skip the wait.
 */
#include <gtest/gtest.h>

#include "castle/Badges.h"
#include "castle/CastleWindow.h"
#include "castle/ShipMenu.h"
#include "castle/Voyage.h"
#include "core/DisplayWindow.h"
#include "core/Item.h"
#include "core/WindowManager.h"
#include "platform/Button.h"
#include "platform/EncryptedPreferenceStore.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/UiRect.h"
#include "support/GameTest.h"

namespace {
// Voyage 0 lasts 30 minutes and gives 20 experience; voyage 1 lasts 90 minutes.
class ShipMenuTest : public GameTest {
protected:
    // Hero levels count towards opening a destination, so all heroes start at level 3; the test of
    // the locked destination drops them to 1. The hub is opened last, when the whole state is in
    // place.
    ShipMenuTest() {
        sl().gameActive = true;
        sl().tutorial = 30;
        sl().currentQuest = 40;
        sl().miscQuests.assign(20, 1);
        // Marks the guide's first words on the ship as already spoken, so no dialog lies over the
        // menu. The guide's own test deletes this key again.
        EncryptedPreferenceStore::Shared().SetInt("FirstTimeVoyageMenu", 1);
        for (size_t i = 0; i < sl().heroActors.size(); ++i) {
            Actor& hero = *sl().heroActors[i];
            hero.level = 3;
            hero.exp = 0;
            hero.health = 10;
            hero.currMode = HeroMode::Castle;
        }
        manager().Open(WindowIndex(Windows::CastleWindow), true);
    }

    // The cast is unchecked and relies on the CastleWindow slot holding a CastleWindow.
    CastleWindow& hub() { return static_cast<CastleWindow&>(window(Windows::CastleWindow)); }
    ShipMenu& ship() { return *hub().ship; }
    int Quantity(int item) { return sl().inventory[static_cast<size_t>(item)]->itemQuantity; }
    // This badge grows by the hours of a collected voyage, a started hour counting whole: 30
    // minutes add 1, 90 minutes add 2.
    Badges& Sailor() { return *sl().GetBadge(19); }

    // Opens the menu, picks the destination and the crew, and sails.
    void Sail(int voyage, std::initializer_list<int> crew) {
        hub().OpenMenu(CastleWindow::Ship);
        // The destination comes before the crew because VoyageButton opens the hero selection.
        // With no crew chosen, OnVoyageButton does not sail.
        ship().VoyageButton(voyage);
        for (int hero : crew) ship().HeroButtons(hero);
        ship().OnVoyageButton();
    }
    // Steps of 5 seconds make a minute 12 steps, which keeps runs of many minutes short.
    void RunMinutes(int minutes) { RunSeconds(60.0 * minutes, 5.0); }
};
}  // namespace

TEST_F(ShipMenuTest, AVoyageCountsItsMinutesAcrossARestartAndWaitsForThePlayer) {
    Sail(0, {0, 1, 2});
    EXPECT_TRUE(ship().isOnVoyage);
    EXPECT_EQ(sl().heroActors[1]->currMode, HeroMode::Voyage);
    EXPECT_FALSE(ship().object().shownSelf());
    RunMinutes(10);
    EXPECT_EQ(ship().currVoyageTime, 20);
    EXPECT_EQ(hub().voyageText->text, "0:20");
    // The save finishes in the background, so the test waits for it before it touches the state in
    // memory.
    sl().SaveAllInfoSecure();
    ASSERT_TRUE(sl().WaitForLocalSave());

    // The game is closed for 15 minutes: the load takes up the voyage from its start time.
    sl().StopVoyageCounter();
    // The voyage is wiped from memory so that the checks after the load can pass only on what the
    // store gave back.
    ship().isOnVoyage = false;
    ship().currentActors.clear();
    AdvanceRealTime(15 * 60.0);
    sl().LoadAllInfoSecure();
    EXPECT_TRUE(ship().isOnVoyage);
    EXPECT_EQ(ship().currentActors, (std::vector<int>{0, 1, 2}));
    // Ten minutes at sea and 15 with the game closed leave 30 - 25 = 5.
    EXPECT_EQ(ship().currVoyageTime, 5);
    RunMinutes(5);
    EXPECT_EQ(ship().currVoyageTime, 0);
    EXPECT_FALSE(sl().voyageCountCo);  // the counter ended with the voyage
    RunMinutes(2);
    EXPECT_EQ(ship().currVoyageTime, 0);
    EXPECT_TRUE(ship().isOnVoyage);  // the rewards wait until the menu is opened
}

// The time at sea must come from real elapsed time. Local time runs from 01:30 to 04:00 here, yet
// only 90 minutes pass, since the offset grows from 60 to 120 minutes on the way.
TEST_F(ShipMenuTest, ASummerTimeChangeAddsNoHourToAVoyage) {
    // Clocks go forward at 02:00 local time on 29 March: one hour east before, two after.
    const DateTime change = DateTime::FromParts(2026, 3, 29, 2, 0);
    SetCalendar(DateTime::FromParts(2026, 3, 29, 1, 30));
    // Both values are taken before the source is replaced, because the new source counts its
    // seconds from them.
    const DateTime base = Calendar::Now();
    const double start = clock.Now();
    // The first function gives local time and the second the offset from UTC in minutes for a
    // local time. Ninety minutes after 01:30 the plain sum is 03:00, past the change, so an hour
    // is added.
    Calendar::SetSource([this, base, start, change] {
        const DateTime naive = base.AddSeconds(clock.Now() - start);
        return naive >= change ? naive.AddMinutes(60) : naive;
    }, [change](DateTime local) { return local >= change ? 120 : 60; });
    // Without a power requirement a single level 3 hero can take this voyage.
    ship().voyages[2]->powerNeeded = 0;
    Sail(2, {0});
    AdvanceRealTime(90 * 60.0);  // local 04:00, 150 minutes later on the wall clock
    ship().SetOnVoyageLoad();
    // Counting by the wall clock would take off 150 minutes instead of 90.
    EXPECT_EQ(ship().currVoyageTime, ship().voyageTime - 90);
}

TEST_F(ShipMenuTest, AnEarlyReturnCostsGemsByTheHalfHourAndStopsTheCounter) {
    Sail(1, {0});
    struct Case { int minutes, gems; };
    // A started half hour is charged whole, so 31 minutes cost 2 gems and 30 cost 1. The last five
    // minutes are free: 6 still cost 1, 5 cost nothing.
    for (auto [minutes, gems] : {Case{31, 2}, Case{30, 1}, Case{6, 1}, Case{5, 0}, Case{90, 3}}) {
        ship().currVoyageTime = minutes;
        EXPECT_EQ(ship().GetSetGemsNeededForReturn(), gems) << minutes;
    }
    ship().currVoyageTime = 120;  // 4 gems
    // One gem short of the price: the return is refused, and neither the time nor the gems may
    // change.
    sl().gemStorage = 3;
    // While the ship is away, its sign on the hub opens the early return menu.
    hub().shipSignButton->GetComponent<Button>()->Click();
    EXPECT_TRUE(ship().returnEarlyMenu->shownSelf());
    EXPECT_EQ(ship().returnGems->text, "4 / 3");
    RunFrames(2);
    SaveShot("ship-early-return");
    ship().OnReturnShipEarlyButton();
    EXPECT_EQ(ship().currVoyageTime, 120);
    EXPECT_EQ(sl().gemStorage, 3);

    sl().gemStorage = 5;
    ship().OnReturnShipEarlyButton();
    // The price of 4 is taken from 5 gems.
    EXPECT_EQ(sl().gemStorage, 1);
    EXPECT_EQ(ship().currVoyageTime, 0);
    EXPECT_FALSE(sl().voyageCountCo);
    RunMinutes(2);
    EXPECT_EQ(ship().currVoyageTime, 0);  // no pending minute takes it below zero

    // Two voyages in a row: the second one is counted by one counter only.
    hub().OpenMenu(CastleWindow::Ship);
    EXPECT_FALSE(ship().isOnVoyage);
    // Lets the reward display of the first voyage play out before the ship sails again.
    RunSeconds(3.0, 0.1);
    Sail(0, {1});
    RunMinutes(3);
    // One counter takes 3 minutes from 30; a leftover second counter would take 3 more and leave
    // 24.
    EXPECT_EQ(ship().currVoyageTime, 27);
}

// A voyage over while the phone was put away: the ship sails in and docks once. The counter's minute still
// pending from before the pause neither takes the time below zero nor sends the docked ship out to come in again.
TEST_F(ShipMenuTest, AVoyageOverWhileThePhoneWasAwayDocksTheShipOnce) {
    Sail(0, {0});
    RunSeconds(20.0, 0.1);  // sailed out of sight
    sl().OnPause(true);
    // Forty minutes outlast the 30 of voyage 0, so it is over by the time the game resumes.
    AdvanceRealTime(40 * 60.0);
    sl().OnPause(false);
    bool docked = false, leftAgain = false;
    for (int look = 0; look < 800; ++look) {  // 80 seconds, past the pending minute
        RunSeconds(0.1, 0.1);
        // The comparison is exact, so the ship has to end on shipDockX itself and not merely near
        // it.
        const bool atDock = hub().shipImage->localPosition().x == CastleWindow::shipDockX;
        // Any look that finds the ship off the dock after an earlier look found it there counts as
        // a second departure.
        leftAgain = leftAgain || (docked && !atDock);
        docked = docked || atDock;
    }
    EXPECT_TRUE(docked);
    EXPECT_FALSE(leftAgain);
    EXPECT_EQ(ship().currVoyageTime, 0);
}

// Each case sails voyage 1 with another crew and collects at once, comparing stock, gold and badge
// with their values just before departure.
TEST_F(ShipMenuTest, RewardsFollowTheCrewsClassesWithThePiratesBonus) {
    struct Case {
        std::vector<int> crew;
        bool pirateSkill;
        std::array<int, 3> materials;  // items 5, 6, 7 added
        int gold;
    };
    // 0 Melee, 1 Ranged, 2 Magical, 4 Healer, 5 Mixed, 11 the pirate (Ranged).
    const Case cases[] = {
        {{0, 1, 2}, false, {3, 3, 3}, 200},
        {{0, 11, 2}, true, {4, 4, 4}, 240},
        {{0, 11, 2}, false, {3, 3, 3}, 200},
        {{5}, false, {5, 5, 0}, 200},
        {{4}, false, {0, 5, 5}, 200},
    };
    // Ten materials are split evenly over the crew's kinds and the remainder is dropped: Melee,
    // Ranged and Magical get 10 / 3 = 3 each of items 5, 6 and 7. A lone Mixed hero brings 5 each
    // of items 5 and 6, a lone Healer 5 each of 6 and 7. The pirate's skill adds 1 to each
    // material and a fifth to the gold, 200 to 240.
    for (const Case& c : cases) {
        // The list must reach past index 19 before the pirate's bonus node is written. The node is
        // set in both directions because the hero keeps it from one case to the next.
        sl().heroActors[11]->skillTree.nodePoints.resize(25);
        sl().heroActors[11]->skillTree.nodePoints[19].x = c.pirateSkill ? 1.f : 0.f;
        const std::array<int, 3> before{Quantity(5), Quantity(6), Quantity(7)};
        const int gold = sl().goldStorage, badge = Sailor().badgeCurrAmount;
        ship().VoyageButton(1);
        for (int hero : c.crew) ship().HeroButtons(hero);
        ship().OnVoyageButton();
        // Ends the voyage without running its 90 minutes; the next opening of the menu then pays.
        ship().currVoyageTime = 0;
        Random::Shared().Script({10.f, 200.f, 0.f});  // ten materials, 200 gold, no items
        hub().OpenMenu(CastleWindow::Ship);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(Quantity(5 + k) - before[static_cast<size_t>(k)], c.materials[static_cast<size_t>(k)]) << k;
        // The row of a material that brought nothing is hidden, as with item 7 for the Mixed hero.
        EXPECT_EQ(ship().rewardTexts[2]->object().parent()->shownSelf(), c.materials[2] > 0);
        EXPECT_EQ(ship().passiveRewardTexts[0]->text, c.pirateSkill ? "+1" : "");
        EXPECT_EQ(sl().goldStorage - gold, c.gold);
        if (c.pirateSkill) {
            RunSeconds(1.0, 0.1);
            SaveShot("ship-rewards");
        }
        EXPECT_EQ(Sailor().badgeCurrAmount - badge, 2);  // 90 minutes: two hours at sea
        EXPECT_FALSE(ship().isOnVoyage);
        for (int hero : c.crew) EXPECT_EQ(sl().heroActors[static_cast<size_t>(hero)]->currMode, HeroMode::Castle);
        // The back button is hidden while the experience bars fill, so they run out before it is
        // used.
        RunSeconds(3.0, 0.1);
        ship().OnBackButton();
        ship().OnBackButton();
    }
}

TEST_F(ShipMenuTest, ExperienceFillsLevelByLevelAndARewardIsPaidOnce) {
    Actor& knight = *sl().heroActors[0];
    // Experience carries over a level: 9 + 20 = 29, and level 1 takes 12 of it, which leaves 17 at
    // level 2.
    knight.level = 1;
    knight.exp = 9;
    Sail(0, {0});
    ship().currVoyageTime = 0;
    const int gold = sl().goldStorage;
    hub().OpenMenu(CastleWindow::Ship);
    EXPECT_FALSE(ship().backButton->shownSelf());
    // Paid and written at once: a pause in the middle of the bars finds the voyage collected.
    EXPECT_EQ(knight.level, 2);
    EXPECT_EQ(knight.exp, 17);
    sl().OnPause(true);
    EXPECT_EQ(EncryptedPreferenceStore::Shared().GetInt("OnVoyage"), 0);
    const int paid = sl().goldStorage;
    EXPECT_GT(paid, gold);
    hub().OpenMenu(CastleWindow::Ship);  // a second opening shows the destinations, it pays nothing
    // Even the collecting routine started directly must find nothing left to pay.
    ship().StartRoutine(ship().VoyageReturnCollectReward());
    EXPECT_EQ(sl().goldStorage, paid);
    EXPECT_EQ(Sailor().badgeCurrAmount, 1);
    RunSeconds(3.0, 0.1);
    EXPECT_TRUE(ship().backButton->shownSelf());
    EXPECT_EQ(ship().heroLevelTexts[0]->text, "2");
}

TEST_F(ShipMenuTest, ALockedDestinationRefusesAndAFourthSailorTakesTheThirdPlace) {
    // At level 1 the heroes lack the power for voyage 3, which gives the test a locked
    // destination.
    for (auto& hero : sl().heroActors) hero->level = 1;
    hub().OpenMenu(CastleWindow::Ship);
    EXPECT_TRUE(ship().voyages[3]->lockedScreen->shownSelf());
    ship().VoyageButton(3);
    EXPECT_FALSE(ship().heroSelectMenu->shownSelf());
    ship().VoyageButton(0);
    EXPECT_TRUE(ship().heroSelectMenu->shownSelf());
    EXPECT_EQ(ship().selectedTimeText->text, "0:30");
    sl().heroActors[2]->currMode = HeroMode::Story;
    // Choosing the destination again refreshes the hero buttons, so hero 2's new mode takes effect
    // on them.
    ship().VoyageButton(0);
    EXPECT_TRUE(ship().heroButtons[0]->object().shownInScene());
    EXPECT_FALSE(ship().heroButtons[2]->object().shownInScene());  // out on the story map
    EXPECT_EQ(ship().voyages[1]->timeText->text, "1:30");
    // Four taps leave a crew of three, with the hero tapped last in the third place.
    for (int hero : {0, 1, 2, 3}) ship().HeroButtons(hero);
    EXPECT_EQ(ship().currentActors, (std::vector<int>{0, 1, 3}));
    ship().currentActors.clear();
    ship().OnVoyageButton();
    EXPECT_FALSE(ship().isOnVoyage);
}

TEST_F(ShipMenuTest, TheGuidesFirstWordsOnTheShipLeaveEveryVoyageInSightAndTheBoxGoesBackAfter) {
    // Undoes the fixture's mark, so that this opening of the menu counts as the first and the
    // guide speaks.
    EncryptedPreferenceStore::Shared().DeleteKey("FirstTimeVoyageMenu");
    SceneObject& panel = *window(Windows::DisplayWindow).object().Find("Panel");
    // The usual place is noted before the menu opens, because the guide's box is moved for these
    // words and has to return there.
    const Vec2 place = panel.GetComponent<UiRect>()->anchoredPosition();
    hub().OpenMenu(CastleWindow::Ship);
    RunFrames(2);
    ASSERT_TRUE(Shown(Windows::DisplayWindow));
    for (const Ref<Voyage>& voyage : ship().voyages) EXPECT_FALSE(GuideCovers(voyage->object())) << voyage->object().name;
    EXPECT_LE(ScreenRectOf(*sl().displayWindow->charBorder).yMax(), static_cast<float>(screen().height()));
    TapThroughTheGuide();
    ASSERT_FALSE(Shown(Windows::DisplayWindow));
    EXPECT_EQ(panel.GetComponent<UiRect>()->anchoredPosition(), place);
    // The tap goes to the voyage's place on the screen, so a box left lying over it would catch
    // the tap.
    TapObject(ship().voyages[0]->object());
    EXPECT_TRUE(ship().heroSelectMenu->shownSelf());
}

TEST_F(ShipMenuTest, ASavedVoyageOutsideTheDestinationsSendsTheCrewHome) {
    auto& store = EncryptedPreferenceStore::Shared();
    // A complete save comes first, so that only the keys changed below are out of order.
    sl().SaveAllInfoSecure();
    ASSERT_TRUE(sl().WaitForLocalSave());
    // Hero 4 is stored as crew of a voyage with no such destination. If the load only dropped the
    // voyage, the hero would stay away from the castle for good.
    store.SetInt("OnVoyage", 1);
    store.SetInt("CurrentVoyage", 9);
    store.SetInt("V_Hero1", 4);
    store.SetInt("CurrMode4", 3);
    sl().LoadAllInfoSecure();
    EXPECT_FALSE(ship().isOnVoyage);
    EXPECT_EQ(sl().heroActors[4]->currMode, HeroMode::Castle);
    EXPECT_TRUE(log.Contains("the saved voyage 9 is no destination"));

    // Now the destination is valid and V_Hero1 still names hero 4; the two bad crew entries must
    // be passed over without losing the voyage.
    store.SetInt("CurrentVoyage", 1);
    store.SetInt("V_Hero2", 40);  // past the heroes: skipped
    store.SetInt("V_Hero3", -1);
    store.SetString("VoyageStartTime", Calendar::ToText(Calendar::Now().AddMinutes(-30)));
    sl().LoadAllInfoSecure();
    EXPECT_TRUE(ship().isOnVoyage);
    EXPECT_EQ(ship().currentActors, (std::vector<int>{4}));
    // Voyage 1 lasts 90 minutes and began 30 minutes ago.
    EXPECT_EQ(ship().currVoyageTime, 60);
}
