/*
 * Tests the throne room's quest, building and badge pages and the daily quest page with its
 * chests. Most tests set progress, stock and gold by hand in the shared save state, call a menu
 * method and compare what was paid or shown. Handlers are often called twice in a row, because a
 * reward or a cost must be taken once however fast a button is tapped. Chest rewards arrive in
 * stages, so those tests let simulated seconds pass between checks. The last two tests tap real
 * buttons by their scene paths, which covers the way from the hub to the handlers.
 */
#include <gtest/gtest.h>

#include "castle/Buildings.h"
#include "castle/CastleWindow.h"
#include "castle/DailyQuestMenu.h"
#include "castle/ThroneRoomMenu.h"
#include "core/DisplayWindow.h"
#include "core/WindowManager.h"
#include "support/GameTest.h"

namespace {
// Leaves the castle window closed, so the room's logic can be tested by direct calls. Tests that
// need the hub open it themselves, or through dailies().
class ThroneRoomTest : public GameTest {
protected:
    ThroneRoomTest() {
        sl().gameActive = true;
        sl().miscQuests.assign(20, 0);
        sl().miscQuests[7] = 1;
        sl().tutorial = 30;
    }

    ThroneRoomMenu& room() { return *sl().trmBadgeRef; }
    // The daily quest page, opened from the tavern of the shown hub.
    DailyQuestMenu& dailies() {
        // The order follows the nesting: the daily page sits inside the tavern menu, which sits
        // inside the castle window, so each is opened after its parent.
        sl().currentQuest = 9;
        manager().Open(WindowIndex(Windows::CastleWindow), true);
        sl().cw->OpenMenu(CastleWindow::Tavern);
        sl().dqm->OpenDailyQuests();
        return *sl().dqm;
    }
    int Owned(int item) { return sl().inventory[static_cast<size_t>(item)]->itemQuantity; }
    // Sets the three upgrade materials (items 5, 6 and 7: ore, timber and cloth) to the same
    // count, and the gold separately.
    void Stock(int each, int gold) {
        for (int item : {5, 6, 7}) sl().inventory[static_cast<size_t>(item)]->itemQuantity = each;
        sl().goldStorage = gold;
    }
};
}  // namespace

TEST_F(ThroneRoomTest, AFinishedQuestPaysTwiceItsGoldOrThriceWithTheKeepBuilt) {
    // A quest worth 60 gold pays 120 without the keep and 180 with it. Each round goes back to
    // quest 11, because accepting it moves the save on to 12.
    for (auto [keepLevel, paid] : {std::pair{0, 2}, {1, 3}}) {
        sl().currentQuest = 11;  // 60 gold, kills 6
        Quest& quest = *sl().mainQuests[11];
        quest.goal = {2.f, 3.f};
        sl().buildings[0]->buildingLevel = keepLevel;
        sl().goldStorage = 0;
        room().OpenQuestMenu();
        EXPECT_FALSE(room().acceptQuestButton->shownSelf());
        // Called although the button is hidden, which shows that the method itself checks the
        // goal.
        room().AcceptFinishedQuest();
        EXPECT_EQ(sl().currentQuest, 11) << "an unfinished quest is not accepted";
        // A quest is finished once x, the progress, reaches y, the need. The page is then reopened
        // so the button follows.
        quest.goal = {3.f, 3.f};
        room().OpenQuestMenu();
        EXPECT_TRUE(room().acceptQuestButton->shownSelf());
        EXPECT_EQ(room().doubleGoldObject->shownSelf(), keepLevel > 0);
        room().AcceptFinishedQuest();
        room().AcceptFinishedQuest();  // a second tap finds the next quest unfinished
        EXPECT_EQ(sl().goldStorage, paid * quest.goldAmount) << keepLevel;
        EXPECT_EQ(sl().currentQuest, 12);
    }
}

TEST_F(ThroneRoomTest, UpgradeCostsGrowWithTheLevelAndDoubleTheMainMaterial) {
    Buildings& mageTower = *sl().buildings[1];
    // The value is an index into the costs below: entry 2 is the one that is doubled.
    ASSERT_EQ(mageTower.mainUpgradeMaterial, 2);
    room().OpenBuildingMenu();
    // GetUpgradeCost works on the building currently shown, so the page is moved from building 0
    // to building 1 first.
    room().ChangeBuilding(true);
    ASSERT_EQ(room().currBuilding, 1);
    struct Case { int level; std::array<int, 4> cost; };
    // Each cost is its base times level + 1, with bases of 5 for a plain material, 10 for the main
    // one and 200 for gold. Level 2 gives 15, 15, 30 and 600.
    for (auto [level, cost] : {Case{0, {5, 5, 10, 200}}, Case{1, {10, 10, 20, 400}}, Case{2, {15, 15, 30, 600}},
                               Case{3, {20, 20, 40, 800}}}) {
        mageTower.buildingLevel = level;
        EXPECT_EQ(room().GetUpgradeCost(), cost) << level;
    }
}

TEST_F(ThroneRoomTest, BuildingPagesWrapAroundAndAMaxedBuildingShowsMax) {
    room().OpenBuildingMenu();
    const int last = static_cast<int>(sl().buildings.size()) - 1;
    // Stepping back from building 0 wraps to the last one.
    room().ChangeBuilding(false);
    EXPECT_EQ(room().currBuilding, last);
    Buildings& walls = *sl().buildings[static_cast<size_t>(last)];
    // Takes the limit from the building itself, so the test still holds if the number of levels
    // changes.
    walls.buildingLevel = walls.MaxLevel();
    room().PopulateBuildingInfo(last);
    EXPECT_EQ(room().buildingInfo[1]->text, "MAX");
    // Leaves the maxed building and returns, so its upgrade button is worked out again through
    // ordinary browsing.
    room().ChangeBuilding(false);
    room().ChangeBuilding(true);
    EXPECT_FALSE(room().toUpgradeMenuButton->shownSelf());
    // Stepping forward from the last building wraps to 0, where the upgrade button must come back.
    room().ChangeBuilding(true);
    EXPECT_EQ(room().currBuilding, 0);
    EXPECT_TRUE(room().toUpgradeMenuButton->shownSelf());
    EXPECT_EQ(room().buildingInfo[1]->text, "Lvl 0");
}

TEST_F(ThroneRoomTest, AnUpgradePaysOnceEvenWhenTappedTwice) {
    Stock(12, 500);  // enough for level 1 only: 10 ore, 5 timber, 5 cloth, 200 gold
    room().OpenBuildingMenu();
    room().OpenBuildingUpgradeMenu();
    // The text reads needed/held. Ore is the main material of building 0, so it takes 10 where
    // timber and cloth take 5.
    EXPECT_EQ(room().upgradeMaterialsTexts[0]->text, "10/12");
    EXPECT_EQ(room().upgradeMaterialsTexts[3]->text, "200/500");
    ASSERT_TRUE(room().upgradeButton->shownSelf());
    const int built = sl().GetBadge(3)->badgeCurrAmount;
    room().UpgradeBuildingButton();
    // After the first upgrade 2 ore and 300 gold remain, while level 2 asks for 20 ore and 400
    // gold, so this call must change nothing.
    room().UpgradeBuildingButton();
    EXPECT_EQ(sl().buildings[0]->buildingLevel, 1);
    EXPECT_EQ(Owned(5), 2);
    EXPECT_EQ(Owned(6), 7);
    EXPECT_EQ(sl().goldStorage, 300);
    EXPECT_EQ(sl().GetBadge(3)->badgeCurrAmount, built + 1);
    EXPECT_FALSE(room().upgradeButton->shownSelf());  // the next level is not affordable
    EXPECT_TRUE(room().didUpgradeBuilding);
}

TEST_F(ThroneRoomTest, ABadgeIsClaimedLevelByLevelUntilComplete) {
    Badges& badge = *sl().GetBadge(5);
    ASSERT_GE(badge.goalAmounts.size(), 2u);
    // Short lists with known numbers replace the badge's own, so the badge is complete after two
    // claims.
    badge.goalAmounts = {10, 50};
    badge.rewardAmounts = {100, 500};
    sl().goldStorage = 0;
    // 12 passes the first goal of 10 but stays below the second of 50.
    sl().BadgeAddToGoal(5, 12);
    room().OpenBadgeAcceptMenu(5);
    EXPECT_TRUE(room().badgeAcceptButton->shownSelf());
    EXPECT_EQ(room().badgeInfo[3]->text, "100");
    // Badge 16 grows with the gold received, here by the 100 of the reward.
    const int goldBadge = sl().GetBadge(16)->badgeCurrAmount;
    room().AcceptBadgeReward();
    room().AcceptBadgeReward();  // claimed once
    EXPECT_EQ(sl().goldStorage, 100);
    EXPECT_EQ(sl().GetBadge(16)->badgeCurrAmount, goldBadge + 100);
    room().OpenBadgeAcceptMenu(5);
    // Claiming does not use up progress: the 12 counts on towards 50.
    EXPECT_EQ(room().badgeInfo[4]->text, "12 / 50");
    EXPECT_FALSE(room().badgeAcceptButton->shownSelf());
    // Brings the progress to exactly 50, which must be enough for the second claim.
    sl().BadgeAddToGoal(5, 38);
    room().OpenBadgeAcceptMenu(5);
    room().AcceptBadgeReward();
    room().OpenBadgeAcceptMenu(5);
    EXPECT_EQ(room().badgeInfo[3]->text, "-");
    EXPECT_EQ(room().badgeInfo[4]->text, "COMPLETE");
    EXPECT_FALSE(room().badgeAcceptButton->shownSelf());
    // Both rewards together, 100 + 500.
    EXPECT_EQ(sl().goldStorage, 600);
}

TEST_F(ThroneRoomTest, ALoadedBadgeLevelIsHeldAtItsGoals) {
    Badges& badge = *sl().GetBadge(0);
    const int goals = static_cast<int>(badge.goalAmounts.size());
    // A saved level is limited to the range from 0 to the number of goals: three too many falls
    // back to the number of goals, and -2 rises to 0.
    for (auto [saved, held] : {std::pair{goals + 3, goals}, {-2, 0}, {1, 1}}) {
        badge.SetLoadedProgress(saved, 7);
        EXPECT_EQ(badge.badgeLevel, held) << saved;
        // A level equal to the number of goals lies one past the last entry. Such a badge is
        // complete, so it must offer no reward and never be ready to level.
        EXPECT_EQ(badge.GetCurrRewardAmount() == 0, held == goals);
        EXPECT_FALSE(badge.badgeLevel == goals && badge.IsReadyToLevel());
    }
}

TEST_F(ThroneRoomTest, TheBadgeTutorialMovesOnAtQuestEight) {
    sl().currentQuest = 8;
    // Opening the badge page jumps from step 20 to 27, and opening a badge's claim window moves on
    // to 28.
    sl().tutorial = 20;
    room().OpenBadgeMenu();
    EXPECT_EQ(sl().tutorial, 27);
    room().OpenBadgeAcceptMenu(0);
    EXPECT_EQ(sl().tutorial, 28);
}

TEST_F(ThroneRoomTest, EnteringTheRoomAtStepEightHearsTheKing) {
    sl().tutorial = 8;
    sl().currentQuest = 4;
    sl().mainQuests[4]->goal = {0.f, 1.f};
    // The room starts hidden, so OpenMenu below is a real entrance and triggers what entering does
    // at step 8.
    room().object().SetShown(false);
    manager().Open(WindowIndex(Windows::CastleWindow), true);
    static_cast<CastleWindow&>(window(Windows::CastleWindow)).OpenMenu(CastleWindow::ThroneRoom);
    EXPECT_EQ(sl().tutorial, 9);
    // Entering the room also fulfils the quest: its progress goes from 0 to the needed 1.
    EXPECT_EQ(sl().mainQuests[4]->goal.x, 1.f);
    EXPECT_TRUE(room().menuButtons[0]->shownSelf());
    // At this step the quest button is offered and the next menu button stays hidden, which keeps
    // the player on the tutorial's path.
    EXPECT_FALSE(room().menuButtons[1]->shownSelf());
    room().OpenQuestMenu();
    EXPECT_EQ(sl().tutorial, 10);
}

TEST_F(ThroneRoomTest, ChestsOpenOnCompletedQuestsAndPayOnceWithTheirPopUpsInOrder) {
    DailyQuestMenu& menu = dailies();
    menu.ResetDailyQuests();
    // Raises the first count quests to their goals without taking their rewards. Chests look at
    // completed quests, while the dots follow rewards taken, so the two can differ.
    const auto complete = [&](int count) {
        for (int q = 0; q < count; ++q) menu.questAmounts[static_cast<size_t>(q)].x = menu.questAmounts[static_cast<size_t>(q)].y;
    };
    complete(1);
    menu.GetChestReward(0);
    EXPECT_EQ(menu.chestsCollected[0], 0.f) << "one completed quest opens nothing";
    complete(2);  // no reward taken: no dot is red, no highlight, yet chest 0 opens
    menu.SetQuestDots();
    EXPECT_FALSE(menu.chestReadyAnim[0]->shownSelf());
    sl().goldStorage = 0;
    sl().gemStorage = 0;
    menu.GetChestReward(0);
    menu.GetChestReward(0);  // the second tap finds it taken
    EXPECT_EQ(menu.chestsCollected[0], 1.f);
    // The 10 gold is paid at once and the gem follows with a later pop-up. The wait below also
    // lets that sequence finish before chest 1 is opened.
    EXPECT_EQ(sl().goldStorage, 10);
    RunSeconds(2.0, 0.05);
    EXPECT_EQ(sl().gemStorage, 1);
    EXPECT_EQ(sl().goldStorage, 10);

    complete(6);
    menu.GetChestReward(1);
    // May be read after the chest was opened, because the materials come last in the sequence.
    const int timber = sl().inventory[6]->itemQuantity;
    EXPECT_EQ(sl().goldStorage, 30);  // 20 gold at once
    EXPECT_EQ(sl().gemStorage, 1);
    RunSeconds(0.6, 0.05);
    // The 1 gem from chest 0 and 2 from this one.
    EXPECT_EQ(sl().gemStorage, 3);    // 2 gems half a second later
    EXPECT_EQ(sl().inventory[6]->itemQuantity, timber);
    RunSeconds(1.5, 0.05);
    EXPECT_EQ(sl().inventory[6]->itemQuantity, timber + 3);  // the materials at the end
    EXPECT_TRUE(menu.backButtonChest->shownSelf());

    complete(9);
    menu.GetChestReward(2);
    EXPECT_EQ(menu.chestsCollected[2], 0.f) << "chest 2 needs all ten";
    complete(10);
    menu.GetChestReward(2);
    EXPECT_EQ(menu.chestsCollected[2], 1.f);
}

TEST_F(ThroneRoomTest, QuestRewardsArePaidOnceAndDotsFollowTakenRewards) {
    DailyQuestMenu& menu = dailies();
    menu.ResetDailyQuests();
    sl().goldStorage = 0;
    menu.GetReward(0);
    EXPECT_EQ(sl().goldStorage, 0) << "an unfinished quest pays nothing";
    for (int q = 0; q < 3; ++q) {
        // A hundred steps go past the goals, so equality below shows that progress stops at the
        // goal.
        for (int step = 0; step < 100; ++step) menu.AddToQuest(q);
        EXPECT_EQ(menu.questAmounts[static_cast<size_t>(q)].x, menu.questAmounts[static_cast<size_t>(q)].y);
        // Claimed twice in a row; the second claim must pay nothing more.
        menu.GetReward(q);
        menu.GetReward(q);
    }
    // All of this gold comes from quest 0, which pays the same 20 on its own in the last test;
    // quests 1 and 2 add none.
    EXPECT_EQ(sl().goldStorage, 20);
    EXPECT_FALSE(menu.quests[0]->shownSelf());
    EXPECT_FALSE(menu.CheckIfDailyReady());
    // Opening the chest must not change the dots: three rewards were taken, so dots 0 to 2 stay
    // coloured and the rest stay white.
    menu.GetChestReward(0);
    RunSeconds(2.0, 0.05);
    for (int dot = 0; dot < 10; ++dot)
        EXPECT_EQ(menu.chestReadyDots[static_cast<size_t>(dot)]->color == Color::White(), dot >= 3) << dot;
    EXPECT_EQ(menu.chests[0]->sprite, SpriteOf("daily_chest#1"));
    EXPECT_FALSE(menu.chestReadyAnim[0]->shownSelf());
}

TEST_F(ThroneRoomTest, TheDailyStateReadsItsTextsAndResetsForANewDay) {
    DailyQuestMenu& menu = dailies();
    menu.ResetDailyQuests();
    menu.questAmounts[5].x = 1.f;
    // An entry that is not a number counts as 0, and quests beyond the end of the text keep their
    // value, which is why quest 5 still shows 1 below.
    menu.SetDailyQuestAmounts("3,x,1");
    EXPECT_EQ(menu.GetDailyQuestAmounts(true), "3,0,1,0,0,1,0,0,0,0");
    // The text holds four entries for three chests; the extra one is dropped.
    menu.SetDailyChestsCollected("1,0,1,1");
    EXPECT_EQ(menu.GetChestCollected(), "1,0,1");
    menu.ResetDailyQuests();
    EXPECT_EQ(menu.GetDailyQuestAmounts(true), "0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(menu.GetChestCollected(), "0,0,0");
    EXPECT_GT(menu.questAmounts[0].y, 0.f) << "goals are kept";
}

TEST_F(ThroneRoomTest, APlayerTapsIntoTheThroneRoomAcceptsAQuestUpgradesAndClaimsABadge) {
    sl().currentQuest = 11;
    sl().mainQuests[11]->goal = {6.f, 6.f};
    // Enough for the first level of building 0, which takes 10 ore, 5 timber, 5 cloth and 200
    // gold.
    Stock(20, 500);
    sl().GetBadge(0)->badgeCurrAmount = 15;
    manager().Open(WindowIndex(Windows::CastleWindow), true);
    RunFrames(2);
    SceneObject& hub = window(Windows::CastleWindow).object();
    // Finds an object by its path below the hub and taps it only if it is really visible. A failed
    // ASSERT in a lambda leaves just the lambda, so the test itself goes on to its next step.
    const auto tap = [&](const char* path) {
        SceneObject* object = hub.Find(path);
        ASSERT_NE(object, nullptr) << path;
        ASSERT_TRUE(object->shownInScene()) << path;
        TapObject(*object);
    };
    tap("CastleScroll/Town/CastleButton");
    EXPECT_TRUE(room().object().shownSelf());
    tap("ThroneRoomMenu/MenuButton0");
    tap("ThroneRoomMenu/QuestBoard/AcceptButton");
    EXPECT_EQ(sl().currentQuest, 12);
    // The keep is not built yet, so the quest pays double and not triple.
    EXPECT_EQ(sl().goldStorage, 500 + 2 * sl().mainQuests[11]->goldAmount);
    // The next quest's story plays over the room; the player taps through it.
    for (int line = 0; line < 40 && Shown(Windows::DisplayWindow); ++line) {
        // Each click is followed by 90 frames so the line can play out. The limit of 40 rounds
        // keeps a story that does not close from hanging the test; the assertion after the loop
        // reports it instead.
        static_cast<DisplayWindow&>(window(Windows::DisplayWindow)).DisplayClick();
        RunFrames(90);
    }
    ASSERT_FALSE(Shown(Windows::DisplayWindow));
    tap("ThroneRoomMenu/MenuButton2");
    tap("ThroneRoomMenu/BuildingPage/ToUpgradeButton");
    tap("ThroneRoomMenu/BuildingPage/UpgradeWindow/UpgradeButton");
    EXPECT_EQ(sl().buildings[0]->buildingLevel, 1);
    // The nested windows are closed from the inside out before the next menu button is tapped.
    tap("ThroneRoomMenu/BuildingPage/UpgradeWindow/CloseButton");
    tap("ThroneRoomMenu/BuildingPage/CloseButton");
    tap("ThroneRoomMenu/MenuButton1");
    tap("ThroneRoomMenu/BadgePage/Badge0");
    // Read just before the claim, so the increase can come from the badge reward alone.
    const int gold = sl().goldStorage;
    tap("ThroneRoomMenu/BadgePage/ClaimWindow/AcceptButton");
    EXPECT_EQ(sl().GetBadge(0)->badgeLevel, 1);
    EXPECT_GT(sl().goldStorage, gold);
}

TEST_F(ThroneRoomTest, APlayerTapsThroughTheTavernToTheDailyQuestsAndOpensAChest) {
    sl().currentQuest = 12;
    DailyQuestMenu& menu = *sl().dqm;
    // Two completed quests are what chest 0 needs; only the first has its reward taken below.
    for (int q = 0; q < 2; ++q) menu.questAmounts[static_cast<size_t>(q)].x = menu.questAmounts[static_cast<size_t>(q)].y;
    sl().goldStorage = 0;
    manager().Open(WindowIndex(Windows::CastleWindow), true);
    RunFrames(2);
    SceneObject& hub = window(Windows::CastleWindow).object();
    // The order matters: each tap opens or prepares what the next path needs to be visible.
    for (const char* path : {"CastleScroll/Town/TavernButton", "TavernMenu/DailyQuestButton",
                             "TavernMenu/DailyQuestMenu/Quest0", "TavernMenu/DailyQuestMenu/Chest0"}) {
        SceneObject* object = hub.Find(path);
        ASSERT_TRUE(object && object->shownInScene()) << path;
        TapObject(*object);
    }
    // z marks the quest's reward as taken.
    EXPECT_EQ(menu.questAmounts[0].z, 1.f);
    EXPECT_EQ(menu.chestsCollected[0], 1.f);
    RunSeconds(2.0, 0.05);
    // 20 gold from quest 0 and 10 from the chest.
    EXPECT_EQ(sl().goldStorage, 20 + 10);
    EXPECT_TRUE(hub.Find("TavernMenu/DailyQuestMenu/ChestWindow/BackButton")->shownInScene());
}
