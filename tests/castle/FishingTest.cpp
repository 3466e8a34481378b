#include <gtest/gtest.h>

#include "castle/FishingMenu.h"
#include "core/Item.h"
#include "core/SaveLoad.h"
#include "map/CustomMap.h"
#include "map/StoryMap.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "support/GameTest.h"

namespace {
class FishingTest : public GameTest {
protected:
    FishingTest() {
        sl().gameActive = true;
        sl().currentQuest = 20;
        sl().miscQuests.assign(20, 1);
        spot.fishingItems = {Stock(64), Stock(18), Stock(19)};
        SetRod(0, 1, 5.f);
        SetRod(1, 0, 12.f);
    }

    FishingMenu& fishing() { return *engine.Find("FishingMenu")->GetComponent<FishingMenu>(); }
    std::shared_ptr<Item> Stock(int id) { return sl().inventory[static_cast<size_t>(id)]; }
    // A rod's count and its uses left in hand.
    void SetRod(int which, int quantity, float uses) {
        Stock(30 + which)->itemQuantity = quantity;
        Stock(30 + which)->toolDurability.x = uses;
    }
    // Casts and plays the cast to the float landing in the water.
    void Cast(int rod) {
        fishing().RodButtonClicked(rod);
        RunSeconds(3.4, 0.05);
    }

    CustomMap spot;
};
}  // namespace

TEST_F(FishingTest, TheSeaIsOnlyGazedAtBeforeQuestSixteen) {
    sl().currentQuest = 15;
    fishing().OpenFishingMenu(spot);
    EXPECT_FALSE(fishing().object().shownSelf());
    sl().currentQuest = 16;
    sl().miscQuests[0] = 0;
    fishing().OpenFishingMenu(spot);
    EXPECT_TRUE(fishing().object().shownSelf());
    EXPECT_EQ(sl().miscQuests[0], 1);  // the guide speaks once
    EXPECT_TRUE(fishing().rodButtons[0]->shownSelf());
    EXPECT_FALSE(fishing().rodButtons[1]->shownSelf());  // none held
    EXPECT_EQ(fishing().rodDurabilityText[0]->text, "D: 5");
}

TEST_F(FishingTest, TheFloatNibblesThenBitesAndOnlyAPullInTheBiteLandsACatch) {
    fishing().OpenFishingMenu(spot);
    // Three nibbles on draws 1, 2, 3 a second apart, the bite on the fourth, a window of 0.8 s.
    Random::Shared().Script({3.f, 1.f, 1.f, 1.f, 2.f, 1.f, 3.f, 1.f, 1.f, 0.8f});
    Cast(0);
    EXPECT_TRUE(fishing().catchButton->shownSelf());
    EXPECT_FALSE(fishing().exitButton->shownSelf());
    RunSeconds(6.5, 0.05);
    EXPECT_EQ(fishing().fishReady, 0);
    RunSeconds(0.5, 0.05);
    EXPECT_EQ(fishing().fishReady, 2);
    SaveShot("fishing-bite");
    const int boots = Stock(37)->itemQuantity;
    Random::Shared().Script({1.f, 0.f});  // a fish, the first of the spot
    const int fish = Stock(64)->itemQuantity;
    fishing().FishCatchButon();
    RunSeconds(4.0, 0.05);
    EXPECT_EQ(Stock(64)->itemQuantity, fish + 1);
    EXPECT_TRUE(fishing().caughtMenu->shownSelf());
    SaveShot("fishing-caught");
    EXPECT_EQ(Stock(30)->toolDurability.x, 4.f);

    // Too late: the fish has gone and the line comes in empty.
    fishing().CloseCaughtMenu();
    Random::Shared().Script({3.f, 1.f, 0.f, 0.8f});
    Cast(0);
    RunSeconds(2.0, 0.05);
    EXPECT_EQ(fishing().fishReady, 1);
    fishing().FishCatchButon();
    RunSeconds(2.0, 0.05);
    EXPECT_FALSE(fishing().caughtMenu->shownSelf());
    EXPECT_EQ(Stock(37)->itemQuantity, boots);
    EXPECT_EQ(Stock(30)->toolDurability.x, 3.f);
    EXPECT_TRUE(fishing().rodButtons[0]->shownSelf());  // at rest again
}

TEST_F(FishingTest, ARodBreaksOnItsLastUseAndTheOtherTakesOver) {
    SetRod(0, 2, 1.f);
    SetRod(1, 1, 12.f);
    fishing().OpenFishingMenu(spot);
    Cast(0);
    fishing().FishCatchButon();  // nothing biting yet
    EXPECT_EQ(Stock(30)->itemQuantity, 1);
    EXPECT_EQ(Stock(30)->toolDurability.x, 5.f);  // the next rod of the kind, fresh
    RunSeconds(2.0, 0.05);
    SetRod(0, 1, 1.f);
    Cast(0);
    fishing().FishCatchButon();
    RunSeconds(2.0, 0.05);
    EXPECT_EQ(Stock(30)->itemQuantity, 0);
    EXPECT_FALSE(fishing().rodButtons[0]->shownSelf());
    EXPECT_TRUE(fishing().rodButtons[1]->shownSelf());
    SetRod(1, 0, 12.f);
    fishing().ResetAll();
    EXPECT_TRUE(fishing().outOfRodsObj->shownSelf());

    // A held craftable rod with no uses in hand gets them back on opening.
    SetRod(1, 1, 0.f);
    fishing().OpenFishingMenu(spot);
    EXPECT_EQ(Stock(31)->toolDurability.x, 12.f);
}

TEST_F(FishingTest, CatchesFollowTheRodAndTheSpot) {
    struct Case {
        int rod;
        std::vector<int> fish;  // the spot's list
        std::vector<float> draws;
        int caught;
    };
    const Case cases[] = {
        {0, {64, 18, 19}, {1.f, 2.f}, 19},  // three or more: both rods reach every fish
        {0, {64, 18}, {1.f, 1.f}, 64},      // two: the simple rod only the first
        {1, {64, 18}, {2.f, 1.f}, 18},
        {0, {18}, {1.f}, 18},               // one: both land it
        {0, {64, 18}, {0.f, 3.f}, 38},      // junk: entry 3 of the seven
        {1, {}, {2.f, 0.f}, 32},            // a spot without fish gives junk
    };
    for (const Case& c : cases) {
        spot.fishingItems.clear();
        for (int id : c.fish) spot.fishingItems.push_back(Stock(id));
        fishing().currMap = &spot;
        fishing().rodUsed = c.rod;
        Random::Shared().Script({c.draws.begin(), c.draws.end()});
        EXPECT_EQ(fishing().RewardCatch()->itemID, c.caught) << c.rod << " " << c.fish.size();
    }
    // The simple rod at a spot of two fish never lands the second, whatever the draws.
    spot.fishingItems = {Stock(64), Stock(18)};
    fishing().rodUsed = 0;
    for (int k = 0; k < 40; ++k) EXPECT_NE(fishing().RewardCatch()->itemID, 18);
}
