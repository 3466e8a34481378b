/*
 * Checks the two shops of the castle hub: the treasure rock, which sells chests and hero tokens,
 * and the balloon, which exchanges gems for gold and items. Both menus belong to the hub and are
 * opened through OpenMenu, which also brings their prices and buttons up to date. Purchases are
 * judged by the change in gold, gems and inventory, and most refusals by trying with one gem too
 * few. Where chance decides, the draws are scripted in the order the code takes them; roulette and
 * balloon flight need simulated seconds to finish.
 */
#include <gtest/gtest.h>

#include "castle/BalloonMenu.h"
#include "castle/CastleWindow.h"
#include "castle/TreasureItem.h"
#include "castle/TreasureMenu.h"
#include "core/FloatObject.h"
#include "core/Item.h"
#include "core/WindowManager.h"
#include "platform/Image.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/ScrollView.h"
#include "support/GameTest.h"

namespace {
class SirenRockTest : public GameTest {
protected:
    SirenRockTest() {
        sl().gameActive = true;
        sl().tutorial = 30;
        sl().currentQuest = 40;
        sl().miscQuests.assign(20, 1);
        manager().Open(WindowIndex(Windows::CastleWindow), true);
    }

    CastleWindow& hub() { return static_cast<CastleWindow&>(window(Windows::CastleWindow)); }
    TreasureMenu& rock() { return *hub().treasure; }
    BalloonMenu& balloon() { return *hub().balloonExchange; }
    int Quantity(int item) { return sl().inventory[static_cast<size_t>(item)]->itemQuantity; }
    // Sums the whole inventory, so a test can count the items granted without knowing which ones
    // were drawn.
    int TotalItems() {
        int total = 0;
        for (const auto& item : sl().inventory) total += item->itemQuantity;
        return total;
    }
    // The chest showing its open picture; -1 when none.
    int OpenChest() {
        // The open picture of chest c is chestImages[c + 3], so comparing sprites tells which
        // chest is open.
        for (int c = 0; c < 3; ++c)
            if (rock().chests[static_cast<size_t>(c)]->sprite == SpriteOf(rock().chestImages[static_cast<size_t>(c + 3)]))
                return c;
        return -1;
    }
};
}  // namespace

TEST_F(SirenRockTest, TheTreasureBuildingLowersPricesRoundingHalfToEven) {
    // The discount is rounded, not the price. At level 1, 25 gives 2.5, rounded to 2, so the price
    // is 23; 35 gives 3.5, rounded to 4, so it is 31. Level 3 keeps the 20 percent of level 2 (25
    // to 20) and adds a fifth chest instead.
    struct Case { int level, list, price, chests; };
    for (auto [level, list, price, chests] : {Case{0, 100, 100, 4}, Case{1, 100, 90, 4}, Case{2, 100, 80, 4},
                                              Case{1, 25, 23, 4}, Case{1, 35, 31, 4}, Case{3, 25, 20, 5}}) {
        sl().buildings[2]->buildingLevel = level;
        // The list price is set before the menu opens, because opening works out the price after
        // the building's discount.
        rock().singleChestAmount = list;
        hub().OpenMenu(CastleWindow::Treasure);
        EXPECT_EQ(rock().singleAmtAfterBuilting, price) << level << " " << list;
        EXPECT_EQ(rock().totalMultipleChests, chests) << level;
    }
}

TEST_F(SirenRockTest, TheDailyChestIsFreeOnceAndTheRouletteEndsOnItsChest) {
    struct Case { float start; int chest; };
    // With no gold at all, the first chest can be had only as the free one.
    sl().goldStorage = 0;
    sl().dayFreeTreasureTaken = 0;
    hub().OpenMenu(CastleWindow::Treasure);
    EXPECT_EQ(rock().buyButtonAmounts[0]->text, "0");
    bool first = true;
    // A scripted start one higher ends the roulette one chest further, going round from chest 2 to
    // chest 0.
    for (auto [start, chest] : {Case{6.f, 2}, Case{7.f, 0}, Case{8.f, 1}}) {
        const int before = TotalItems();
        Random::Shared().Script({start});
        rock().GetTreasure(true);
        // The buy buttons are hidden while the roulette runs, so no second purchase can be started
        // from them.
        EXPECT_FALSE(rock().buyButtons[0]->shownSelf());
        // Ten seconds are enough for the roulette to stop and the confirm menu to appear.
        RunSeconds(10.0, 0.1);
        EXPECT_EQ(OpenChest(), chest) << start;
        EXPECT_TRUE(rock().treasureConfirmMenu->shownSelf());
        EXPECT_EQ(TotalItems() - before, 1);
        rock().ExitTreasureConfirmMenu();
        // Leaving the confirm menu closes the chest again, so the next pass starts with none open.
        EXPECT_EQ(OpenChest(), -1);
        if (first) {
            // The free chest is spent for today: the next one costs gold the player lacks.
            first = false;
            // A refused purchase leaves the buttons in place and grants nothing.
            rock().GetTreasure(true);
            EXPECT_TRUE(rock().buyButtons[0]->shownSelf());
            EXPECT_EQ(TotalItems(), before + 1);
            sl().goldStorage = 10000;
        }
    }
    // Three chests were opened and the first was free, so two single prices are gone.
    EXPECT_EQ(sl().goldStorage, 10000 - 2 * rock().singleAmtAfterBuilting);
}

// The first draw picks a row of the chest's table and the second, on a scale up to 99, a tier in
// it. In row 0 of chest 0 a roll of 49 gives item 8, 50 to 84 takes a third draw that names the
// item, and 85 gives item 0. The cases sit on these borders, so a limit moved by one shows up.
TEST_F(SirenRockTest, TheLootTableDrawsARowThenATierInOrder) {
    struct Case { int chest; std::vector<float> draws; int item; };
    const Case cases[] = {
        {0, {0, 49}, 8}, {0, {0, 50, 19}, 19}, {0, {0, 84, 18}, 18}, {0, {0, 85}, 0},
        {0, {1, 20}, 21}, {0, {2, 99}, 2}, {1, {0, 99}, 5}, {1, {2, 0}, 7},
        {2, {0, 60}, 10}, {2, {1, 86}, 14}, {2, {2, 90}, 52},
    };
    for (const Case& c : cases) {
        Random::Shared().Script({c.draws.begin(), c.draws.end()});
        EXPECT_EQ(TreasureMenu::DrawChest(c.chest, 30), std::vector<int>{c.item}) << c.chest << " " << c.draws[1];
    }
    // The tutorial's chest: ore and wood, both shown and granted, and the tutorial moves on.
    sl().tutorial = TreasureMenu::tutorialStep;
    hub().OpenMenu(CastleWindow::Treasure);
    EXPECT_FALSE(rock().buyButtons[1]->shownSelf());
    const int ore = Quantity(5), wood = Quantity(6);
    // GetRewardTreasure is called here without GetTreasure before it, so the flag for a single
    // chest is set by hand.
    rock().getMultiple = false;
    rock().GetRewardTreasure(2);
    EXPECT_EQ(Quantity(5), ore + 1);
    EXPECT_EQ(Quantity(6), wood + 1);
    EXPECT_TRUE(rock().itemsGained[1]->object().shownSelf());
    // Two items were gained, so the third place stays hidden.
    EXPECT_FALSE(rock().itemsGained[2]->object().shownSelf());
    EXPECT_EQ(sl().tutorial, TreasureMenu::tutorialStep + 1);
}

TEST_F(SirenRockTest, EveryChestOfAMultipleBuyIsGrantedThoughOnlyFiveShow) {
    sl().goldStorage = 5000;
    hub().OpenMenu(CastleWindow::Treasure);
    const int before = TotalItems();
    rock().GetTreasure(false);
    // A multiple buy runs no roulette: its four chests are granted within the call.
    EXPECT_EQ(TotalItems() - before, 4);
    EXPECT_EQ(sl().goldStorage, 5000 - rock().multipleAmtAfterBuilding);
    // SetTreasureConfirmMenu grants what it is given as well as showing it. Seven items on top of
    // the four make 11, though two of them find no place on the screen.
    rock().SetTreasureConfirmMenu(std::vector<int>{5, 5, 5, 6, 6, 6, 7});
    EXPECT_EQ(TotalItems() - before, 11);
    for (size_t i = 0; i < rock().itemsGained.size(); ++i) EXPECT_TRUE(rock().itemsGained[i]->object().shownSelf());
}

TEST_F(SirenRockTest, HeroTokensSellForGemsFromQuestThirtyNine) {
    sl().currentQuest = 38;
    hub().OpenMenu(CastleWindow::Treasure);
    EXPECT_FALSE(rock().buyButtons[2]->shownSelf());
    sl().currentQuest = 39;
    // The quest number is read when the buttons are toggled, so changing it alone would not bring
    // the token button out.
    rock().ToggleButtons(true);
    EXPECT_TRUE(rock().buyButtons[2]->shownSelf());
    // Tokens cost 5 gems: with 4 nothing is bought, with 5 the purchase leaves 0.
    sl().gemStorage = 4;
    const int before = TotalItems();
    rock().BuyTokensButton();
    EXPECT_EQ(TotalItems(), before);
    sl().gemStorage = 5;
    Random::Shared().Script({3.f, 3.f});  // hero 3, three tokens
    rock().BuyTokensButton();
    EXPECT_EQ(sl().gemStorage, 0);
    EXPECT_EQ(sl().heroActors[3]->heroToken->itemQuantity, 3);
    EXPECT_EQ(rock().tokenAmount->text, "x3");
}

TEST_F(SirenRockTest, TheExchangeShowsTheGoldHeldAndItsBackButtonCoversTheHubsButtons) {
    sl().goldStorage = 1500;
    hub().OpenMenu(CastleWindow::Balloon);
    RunSeconds(3.0);  // the balloon's flight to the middle
    EXPECT_EQ(balloon().goldText->text, "Gold :1500");
    balloon().OnPurchaseGoldButton(0);
    // In a gold pack x is the gold and y the price in gems; the player gets exactly the price.
    sl().gemStorage = static_cast<int>(BalloonMenu::goldPacks[0].y);
    balloon().ConfirmButton();
    EXPECT_EQ(balloon().goldText->text, "Gold :" + std::to_string(1500 + static_cast<int>(BalloonMenu::goldPacks[0].x)));
    balloon().CloseSuccessMenu();
    // A tap on the hub's settings button, below the open balloon, is taken by the balloon's footer.
    TapObject(*hub().object().Find("SettingsButton"));
    EXPECT_FALSE(hub().settingsMenu->shownSelf());
    TapObject(*balloon().backButton);
    RunSeconds(3.0);  // the flight home
    EXPECT_FALSE(balloon().object().shownSelf());
}

TEST_F(SirenRockTest, EveryPackOfTheExchangeNeedsItsGems) {
    hub().OpenMenu(CastleWindow::Balloon);
    for (size_t k = 0; k < BalloonMenu::goldPacks.size(); ++k) {
        const auto [gold, gems] = BalloonMenu::goldPacks[k];
        balloon().OnPurchaseGoldButton(static_cast<int>(k));
        // One gem short must change nothing. The pack stays chosen after the refusal, so the
        // second ConfirmButton buys it without another choice.
        sl().gemStorage = static_cast<int>(gems) - 1;
        const int before = sl().goldStorage;
        balloon().ConfirmButton();
        EXPECT_EQ(sl().goldStorage, before) << k;
        EXPECT_FALSE(balloon().successMenu->shownSelf());
        sl().gemStorage = static_cast<int>(gems);
        balloon().ConfirmButton();
        EXPECT_EQ(sl().goldStorage, before + static_cast<int>(gold)) << k;
        EXPECT_EQ(sl().gemStorage, 0);
        // The success menu is closed after each purchase, or the next pack's check that it stays
        // hidden would fail.
        balloon().CloseSuccessMenu();
    }
    for (size_t k = 0; k < BalloonMenu::itemPacks.size(); ++k) {
        const auto [item, gems] = BalloonMenu::itemPacks[k];
        // The gems are set before BuyItem, since that call colours the price red when they do not
        // suffice.
        sl().gemStorage = gems - 1;
        balloon().BuyItem(static_cast<int>(k));
        EXPECT_EQ(balloon().confirmAmounts[0]->color, Helpers::staticHelper->redColor);
        const int before = Quantity(item);
        balloon().ConfirmButton();
        EXPECT_EQ(Quantity(item), before) << k;
        sl().gemStorage = gems;
        balloon().ConfirmButton();
        EXPECT_EQ(Quantity(item), before + 1) << k;
        EXPECT_EQ(sl().gemStorage, 0);
        balloon().CloseSuccessMenu();
    }
}

TEST_F(SirenRockTest, TheBalloonFliesToTheMiddleAndBackAndFloatsOnlyWithAnimations) {
    for (int graphics : {0, 1}) {
        // The setting is stored before the balloon flies, so that the flight home ends under it.
        PreferenceStore::Shared().SetInt("Graphics", graphics);
        SceneObject& ball = *hub().balloon;
        // The place is read before the menu opens, as the opening sends the balloon off at once.
        const Vec3 home = ball.position();
        hub().OpenMenu(CastleWindow::Balloon);
        // The hub's map must not scroll while the balloon is open; closing gives scrolling back.
        EXPECT_FALSE(hub().mmScrollRect->enabled());
        RunSeconds(1.5, 0.05);
        EXPECT_NEAR(ball.position().x, hub().object().position().x, 0.01f);
        EXPECT_NEAR(ball.position().y, hub().object().position().y, 0.01f);
        EXPECT_GE(ball.localScale().x, 2.5f);
        EXPECT_TRUE(balloon().topMenu->shownSelf());
        balloon().CloseBalloonMenu();
        RunSeconds(1.5, 0.05);
        EXPECT_NEAR(ball.position().x, home.x, 0.01f);
        EXPECT_EQ(ball.localScale().x, 1.f);
        EXPECT_TRUE(hub().mmScrollRect->enabled());
        // Setting 1 leaves the balloon still once it is home; with 0 it floats again.
        EXPECT_EQ(ball.GetComponent<FloatObject>()->enabled(), graphics != 1) << graphics;
    }
}

TEST_F(SirenRockTest, TheExchangesGemCounterLiesClearOfTheHubsDefenceEnergy) {
    hub().OpenMenu(CastleWindow::Balloon);
    RunSeconds(3.0);
    // The text's parent is measured, so the whole counter has to lie clear and not just its
    // digits.
    const SceneObject& gems = *balloon().currentGems->object().parent();
    // A counter that is not on the screen would make the overlap checks below meaningless.
    ASSERT_TRUE(gems.shownInScene());
    for (const Ref<Text>& energy : {hub().defEnergyText, hub().defEnergyTimeText})
        EXPECT_FALSE(ScreenRectOf(gems).Overlaps(ScreenRectOf(energy->object()))) << energy->object().name;
}
