/*
 * Follows farm plots from seed to harvest through the farm menu's handlers, with the calendar
 * moved by hand. A plot is a vector whose x is the plant's age in days and whose z is the plant
 * type, -1 when the plot is empty. Entering a plot's tile selects it and sets which buttons are
 * offered; the button and seed handlers then act on that plot, and the daily update makes watered
 * plants older. Further tests cover the leader's double harvest, the farm building's plot limit,
 * the tutorial and bad plot data.
 */
#include <gtest/gtest.h>

#include "castle/FarmMenu.h"
#include "castle/PlantButtons.h"
#include "core/Item.h"
#include "core/Quest.h"
#include "core/SaveLoad.h"
#include "platform/Text.h"
#include "castle/Buildings.h"
#include "map/StoryMap.h"
#include "platform/Random.h"
#include "platform/UiRect.h"
#include "support/GameTest.h"

namespace {
// Plant type 0 is the tomato: seed 10, crop 19, ripe after 3 days.
class FarmTest : public GameTest {
protected:
    FarmTest() {
        sl().gameActive = true;
        sl().tutorial = 30;
        sl().currentQuest = 40;
        // The skill test writes node 19, so the node list must be long enough to hold it.
        for (auto& hero : sl().heroActors) hero->skillTree.nodePoints.resize(25);
        Seeds() = 3;
    }

    FarmMenu& farm() { return *sl().farmMenu; }
    // Returns a reference, so that tests can set the seed stock as well as read it.
    int& Seeds() { return sl().inventory[10]->itemQuantity; }
    // Turns a plot number into the map tile that EnterFarm expects; the two are not the same
    // numbering.
    int Tile(int plot) { return farm().farmTileIndex[static_cast<size_t>(plot)]; }
    Vec3 Plot(int plot) { return farm().farmPlots[static_cast<size_t>(plot)]; }
    // Which of plant, water, harvest and destroy the screen offers.
    std::array<bool, 4> Offered() {
        std::array<bool, 4> shown{};
        for (size_t k = 0; k < 4; ++k) shown[k] = farm().farmButtons[k]->shownSelf();
        return shown;
    }
    // The calendar moves first, so that the daily update finds one new day to work through.
    void NextDay() {
        SetCalendar(Calendar::Now().AddDays(1));
        sl().DailyUpdates();
    }
    // Needs an open, empty plot and at least one tomato seed, and uses up one seed.
    void PlantAndWater(int plot) {
        farm().EnterFarm(Tile(plot));
        farm().FarmButtons(0);
        farm().PlantMenuChoice(0);
        farm().FarmButtons(1);
    }
};
}  // namespace

TEST_F(FarmTest, ThePlotsButtonsAndBackLieWhollyOnTheScreen) {
    PlantAndWater(0);
    RunFrames(1);
    std::vector<const SceneObject*> controls{farm().object().Find("CloseButton")};
    for (const auto& button : farm().farmButtons) controls.push_back(button.get());
    for (const SceneObject* control : controls) {
        // Hidden buttons are passed over. After watering, destroy is the one plot button on offer,
        // so it is measured together with the close button.
        if (!control->shownInScene()) continue;
        const Rect r = ScreenRectOf(*control);
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= screen().width() && r.y + r.height <= screen().height())
            << control->name << " at " << r.x << ", " << r.y;
    }
}

TEST_F(FarmTest, APlantGrowsOnlyAfterWateredDaysAndIsHarvestedRipe) {
    farm().EnterFarm(Tile(0));
    EXPECT_TRUE(farm().object().shownSelf());
    EXPECT_EQ(Offered(), (std::array<bool, 4>{true, false, false, false}));
    farm().FarmButtons(0);
    EXPECT_TRUE(farm().plantbuttons[0]->object().shownSelf());
    EXPECT_FALSE(farm().plantbuttons[1]->object().shownSelf());  // no carrot seeds
    EXPECT_EQ(farm().plantbuttons[0]->qtyText->text, "x 3");
    RunSeconds(1.0, 0.1);
    SaveShot("farm-seeds");
    farm().PlantMenuChoice(0);
    EXPECT_EQ(Plot(0), (Vec3{0.f, 0.f, 0.f}));
    EXPECT_EQ(Seeds(), 2);
    EXPECT_EQ(Offered(), (std::array<bool, 4>{false, true, false, true}));
    farm().FarmButtons(1);
    // Watering is withdrawn once done, so a plant is offered water once a day.
    EXPECT_EQ(Offered(), (std::array<bool, 4>{false, false, false, true}));
    EXPECT_EQ(farm().plantInfo[1]->text, "Age : 0 / 3");

    NextDay();
    EXPECT_EQ(Plot(0), (Vec3{1.f, 0.f, 0.f}));
    NextDay();  // dry: no growth
    EXPECT_EQ(Plot(0).x, 1.f);
    // The age goes from 1 to 2 to 3 in the first two rounds; the third round shows that it stops
    // at the ripe age instead of reaching 4.
    for (int day = 0; day < 3; ++day) {
        farm().EnterFarm(Tile(0));
        farm().FarmButtons(1);
        NextDay();
    }
    EXPECT_EQ(Plot(0), (Vec3{3.f, 0.f, 0.f}));  // ripe, and held there
    farm().EnterFarm(Tile(0));
    EXPECT_EQ(Offered(), (std::array<bool, 4>{false, false, true, false}));
    EXPECT_EQ(farm().plantInfo[1]->text, "READY!");
    RunFrames(2);
    SaveShot("farm-ripe");
    EXPECT_FALSE(farm().x2Harvest->shownSelf());
    // The stock is noted first, so that the check is on the gain and not on what the inventory
    // held before.
    const int crops = sl().inventory[19]->itemQuantity;
    farm().FarmButtons(2);
    EXPECT_EQ(sl().inventory[19]->itemQuantity, crops + 1);
    // Harvesting empties the plot, which is why planting is offered again.
    EXPECT_EQ(Plot(0).z, -1.f);
    EXPECT_EQ(Offered(), (std::array<bool, 4>{true, false, false, false}));
}

TEST_F(FarmTest, TheLeadersSkillGivesASecondCropOnAWinningDraw) {
    Actor& leader = *sl().heroActors[0];
    leader.currMode = HeroMode::Story;
    leader.skillTree.nodePoints[19].x = 1.f;
    for (auto [draw, gained] : {std::pair{1.f, 2}, {0.f, 1}}) {
        // Writes a ripe tomato straight into the plot and skips the days of growing. It is done in
        // each round because the harvest before it emptied the plot.
        farm().farmPlots[1] = {3.f, 0.f, 0.f};
        farm().EnterFarm(Tile(1));
        EXPECT_TRUE(farm().x2Harvest->shownSelf());
        const int crops = sl().inventory[19]->itemQuantity;
        // The draw is scripted just before the harvest that uses it: 1 wins the second crop, 0
        // does not.
        Random::Shared().Script({draw});
        farm().FarmButtons(2);
        EXPECT_EQ(sl().inventory[19]->itemQuantity - crops, gained) << draw;
    }
    leader.currMode = HeroMode::Castle;  // an empty story party has no leader
    EXPECT_FALSE(sl().GetLastLeaderPassive(true, 0));
}

TEST_F(FarmTest, TheFarmBuildingOpensPlotsFourAtATime) {
    struct Case { int level, plots; };
    // The count is four times the level plus four, held at 16: level 2 gives 12, and level 6 would
    // give 28 but stays at 16.
    for (auto [level, plots] : {Case{0, 4}, Case{1, 8}, Case{2, 12}, Case{3, 16}, Case{6, 16}}) {
        sl().buildings[5]->buildingLevel = level;
        EXPECT_EQ(farm().UnlockedPlots(), plots) << level;
    }
    sl().buildings[5]->buildingLevel = 1;
    // At level 1 eight plots are open, numbered 0 to 7, so plot 8 is the first closed one and plot
    // 7 the last open one.
    farm().EnterFarm(Tile(8));
    EXPECT_FALSE(farm().object().shownSelf());
    farm().EnterFarm(Tile(7));
    EXPECT_TRUE(farm().object().shownSelf());
}

TEST_F(FarmTest, TheTutorialPlantsWatersAndFinishesItsQuestWithoutADestroyButton) {
    sl().tutorial = 4;
    sl().currentQuest = 2;
    sl().SetCurrentQuestGoal(0);
    // Starting without seeds shows that the one counted below was handed out on entering.
    Seeds() = 0;
    farm().EnterFarm(Tile(2));
    EXPECT_EQ(Seeds(), 1);  // the first seed, handed out before quest 3
    EXPECT_EQ(sl().tutorial, 5);
    farm().FarmButtons(0);
    farm().PlantMenuChoice(0);
    EXPECT_EQ(sl().tutorial, 6);
    EXPECT_FALSE(farm().farmButtons[3]->shownSelf());  // water offered, destroy not yet
    EXPECT_TRUE(farm().farmButtons[1]->shownSelf());
    farm().FarmButtons(1);
    EXPECT_EQ(sl().tutorial, 7);
    EXPECT_EQ(sl().currentQuest, 3);
    // The plot is entered again so that its buttons are worked out anew, now at quest 3, where
    // destroy is offered.
    farm().EnterFarm(Tile(2));
    EXPECT_TRUE(farm().farmButtons[3]->shownSelf());
    farm().FarmButtons(3);
    EXPECT_EQ(Plot(2).z, -1.f);  // destroyed: the seed is lost
    EXPECT_EQ(Seeds(), 0);
}

// The guide's lines about the farm lie over it, and a tap moves them on.
TEST_F(FarmTest, TheGuideExplainingTheFarmIsDrawnOverItAndTakesTheTaps) {
    sl().tutorial = 4;
    sl().currentQuest = 2;
    farm().EnterFarm(Tile(2));
    EXPECT_TRUE(GuideTakesATap());
}

TEST_F(FarmTest, ATileThatIsNoPlotAndAPlotOutsideThePlantsStayHarmless) {
    farm().EnterFarm(5);  // the house, not a plot
    EXPECT_FALSE(farm().object().shownSelf());
    farm().farmPlots[0] = {2.f, 1.f, 99.f};   // a type no plant has
    farm().farmPlots[1] = {10.f, 0.f, 0.f};   // older than ripe
    // Entering a plot repairs its data. Type 99 has no plant, so the plot is reset to empty with
    // age 0; on the other plot, age 10 is brought down to the tomato's 3, which makes it ready to
    // harvest.
    farm().EnterFarm(Tile(0));
    EXPECT_EQ(Plot(0), (Vec3{0.f, 0.f, -1.f}));
    EXPECT_EQ(Offered(), (std::array<bool, 4>{true, false, false, false}));
    farm().EnterFarm(Tile(1));
    EXPECT_EQ(Plot(1).x, 3.f);
    EXPECT_EQ(Offered(), (std::array<bool, 4>{false, false, true, false}));
    // The story map reaches the farm through this hook, so it has to be set.
    EXPECT_TRUE(static_cast<bool>(sl().sm->seams.enterFarm));
}
