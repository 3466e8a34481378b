/*
 * Tests the castle's daily quests, ship time, badges and farm as plain objects, with no game or
 * window behind them. Each test fills the public fields, calls the methods under test and reads
 * the fields or the returned text. The x, y and z of a vector stand for different things in each
 * class: a daily quest keeps progress, goal and a done flag there, a farm plot its growth,
 * watering and plant.
 */
#include <gtest/gtest.h>

#include <limits>

#include "castle/Badges.h"
#include "castle/DailyQuestMenu.h"
#include "castle/FarmMenu.h"
#include "castle/ShipMenu.h"

TEST(DailyQuestMenu, QuestsGrowUpToTheirGoalAndTravelAsFloatTexts) {
    DailyQuestMenu menu;
    menu.questAmounts[0] = {0.f, 2.f, 0.f};
    menu.questAmounts[7] = {1.f, 1.f, 1.f};
    // Three additions against a goal of 2 give 1, 2 and again 2. Quest 7 is already at 1 of 1, so
    // its addition changes nothing either.
    for (int i = 0; i < 3; ++i) menu.AddToQuest(0);
    menu.AddToQuest(7);
    menu.AddToQuest(12);  // no such quest
    EXPECT_EQ(menu.questAmounts[0].x, 2.f);
    EXPECT_EQ(menu.questAmounts[7].x, 1.f);
    EXPECT_EQ(menu.GetDailyQuestAmounts(true), "2,0,0,0,0,0,0,1,0,0");
    // The argument picks the column: true lists the progress, false the done flags. Quest 0 has
    // reached its goal yet still reads 0 here, so filling a quest does not mark it done.
    EXPECT_EQ(menu.GetDailyQuestAmounts(false), "0,0,0,0,0,0,0,1,0,0");
    menu.chestsCollected = {1.f, 0.f, 1.f};
    EXPECT_EQ(menu.GetChestCollected(), "1,0,1");

    DailyQuestMenu restored;
    // Progress and done flags travel in separate strings, so both setters are needed to restore a
    // menu.
    restored.SetDailyQuestAmounts(menu.GetDailyQuestAmounts(true));
    restored.SetDailyQuestCompleted(menu.GetDailyQuestAmounts(false));
    // An entry that is not a number is read as 0 and does not disturb its neighbours.
    restored.SetDailyChestsCollected("0,1,x");
    EXPECT_EQ(restored.GetDailyQuestAmounts(true), menu.GetDailyQuestAmounts(true));
    EXPECT_EQ(restored.GetDailyQuestAmounts(false), menu.GetDailyQuestAmounts(false));
    EXPECT_EQ(restored.GetChestCollected(), "0,1,0");
    restored.ResetDailyQuests();
    EXPECT_EQ(restored.GetDailyQuestAmounts(true), "0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(restored.GetChestCollected(), "0,0,0");
}

TEST(ShipMenu, MinutesSplitIntoHoursAndMinutes) {
    struct Case { int minutes; float hours, rest; };
    // 65 minutes are 1 full hour with 5 left over, 59 stay below the first hour, and 600 divide
    // evenly into 10.
    for (auto [minutes, hours, rest] : {Case{65, 1.f, 5.f}, Case{59, 0.f, 59.f}, Case{600, 10.f, 0.f}}) {
        EXPECT_EQ(ShipMenu::GetTimeInHourFormat(minutes), (std::pair<float, float>{hours, rest})) << minutes;
    }
}

// The result says whether the next goal is reached: 9 of 10 is not, one more is. With badgeLevel
// equal to the number of goals there is no next goal, so the answer is false, yet the amount still
// grows from 10 to 110.
TEST(Badges, ReachingAGoalNeedsAFurtherLevel) {
    Badges badge;
    badge.goalAmounts = {10, 50};
    EXPECT_FALSE(badge.AddToBadgeGoal(9));
    EXPECT_TRUE(badge.AddToBadgeGoal(1));
    badge.badgeLevel = 2;  // every level reached
    EXPECT_FALSE(badge.AddToBadgeGoal(100));
    EXPECT_EQ(badge.badgeCurrAmount, 110);
}

TEST(Badges, TheRunningAmountStopsAtTheIntRange) {
    Badges badge;
    badge.goalAmounts = {10};
    // Adding 10 from 5 below the maximum would overflow a signed int, which is undefined
    // behaviour, so the sum has to be limited before it is stored. The goal of 10 still counts as
    // reached.
    badge.badgeCurrAmount = std::numeric_limits<int>::max() - 5;
    EXPECT_TRUE(badge.AddToBadgeGoal(10));
    EXPECT_EQ(badge.badgeCurrAmount, std::numeric_limits<int>::max());
}

TEST(Badges, TheDeepestFloorBadgeFollowsTheRecordAndNeverFalls) {
    Badges deepest;
    deepest.goalAmounts = {5, 10};
    // The amount is the highest floor so far, not a sum: after 7, a run to floor 4 leaves it at 7,
    // and 12 then replaces it.
    for (auto [floor, amount] : {std::pair{3, 3}, {7, 7}, {4, 7}, {12, 12}}) {
        deepest.RaiseTo(floor);
        EXPECT_EQ(deepest.badgeCurrAmount, amount) << floor;
    }
    EXPECT_TRUE(deepest.IsReadyToLevel());
}

// One daily update covers four kinds of plot. Growth rises by one only on a watered plot whose
// plant is below its sprout days, and the water is gone from every plot afterwards.
TEST(FarmMenu, WateredPlantsGrowADayUntilRipeAndEveryPlotDries) {
    FarmMenu farm;
    Farm carrot;
    carrot.plantSproutDays = 2;
    // Two sprout days need three images, for growth 0, 1 and 2.
    carrot.plantImages = {"carrot#0", "carrot#1", "carrot#2"};
    farm.plants = {carrot};
    for (int i = 0; i < FarmMenu::plotCount; ++i) farm.farmTileIndex[static_cast<size_t>(i)] = 60 + i;
    farm.farmPlots[0] = {1.f, 1.f, 0.f};  // watered, growing
    farm.farmPlots[1] = {2.f, 1.f, 0.f};  // watered, ripe
    farm.farmPlots[2] = {0.f, 0.f, 0.f};  // dry
    farm.farmPlots[3] = {0.f, 1.f, -1.f}; // watered, empty
    farm.CheckDailyUpdates();
    EXPECT_EQ(farm.farmPlots[0], (Vec3{2.f, 0.f, 0.f}));
    EXPECT_EQ(farm.farmPlots[1], (Vec3{2.f, 0.f, 0.f}));
    EXPECT_EQ(farm.farmPlots[2], (Vec3{0.f, 0.f, 0.f}));
    EXPECT_EQ(farm.farmPlots[3], (Vec3{0.f, 0.f, -1.f}));
    // Plots are looked up by their tile: 60 to 63 belong to the four plots set above, so 61 is
    // plot 1, and a tile without a plot gives -1.
    EXPECT_EQ(farm.GetPlotIndex(61), 1);
    EXPECT_EQ(farm.GetPlotIndex(5), -1);
    EXPECT_EQ(farm.GetCurrFarmPlotType(63), -1);
    // Plot 0 grew from 1 to 2 in the update, so it shows its last image. An empty plot has no
    // plant to take one from and gives an empty string.
    EXPECT_EQ(farm.GetCurrPlotSprite(60), "carrot#2");
    EXPECT_EQ(farm.GetCurrPlotSprite(63), "");
}
