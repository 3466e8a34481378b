/*
 * Tests crafting at the blacksmith, first tools and items, then house decorations, inside a
 * running game. A test sets the quest number, puts ingredients and gold into the shared inventory,
 * walks through the menus in the order a player would, and looks at the craft button, the need
 * texts and the stock. The menu shows what it last computed, so a recipe has to be selected again
 * after the stock changes by hand. Pressing craft takes the ingredients and gold, adds the product
 * and may move the current and daily quests.
 */
#include <gtest/gtest.h>

#include <string>

#include "castle/BlackSmithMenu.h"
#include "castle/CastleWindow.h"
#include "castle/CraftMenu.h"
#include "castle/DailyQuestMenu.h"
#include "castle/DecoMenu.h"
#include "core/DisplayWindow.h"
#include "core/OutputWindow.h"
#include "core/WindowManager.h"
#include "support/GameTest.h"

namespace {
constexpr int rod = 30;

class CraftMenuTest : public GameTest {
protected:
    // Every miscQuests entry starts at 1, so no first-time guide gets in the way unless a test
    // clears its entry. The inventory is emptied so that a recipe is open only through what a test
    // puts in. The castle is opened before the blacksmith because the menu belongs to that window.
    CraftMenuTest() {
        sl().gameActive = true;
        sl().miscQuests.assign(20, 1);
        sl().tutorial = 30;
        sl().currentQuest = 60;
        for (const auto& item : sl().inventory) item->itemQuantity = 0;
        manager().Open(WindowIndex(Windows::CastleWindow), true);
        sl().cw->OpenMenu(CastleWindow::BlackSmith);
    }

    CraftMenu& craft() { return *sl().bm->craftMenu; }
    Item& Owned(int id) { return *sl().inventory[static_cast<size_t>(id)]; }
    // Exactly what the recipe asks, and its gold.
    void StockFor(const Item& item) {
        // Quantities are assigned, not added, so calling this again also repairs a shortage made
        // by the test. The entries are the shared inventory items themselves, which other recipes
        // may use as well.
        for (size_t i = 0; i < item.itemsToCraft.size(); ++i) item.itemsToCraft[i]->itemQuantity = item.itemAmtToCraft[i];
        sl().goldStorage = item.craftCost;
    }
    // The menu hides the button when the recipe cannot be made, so its visibility is the verdict
    // the tests read.
    bool CanPress() { return craft().craftButton->shownSelf(); }
    std::string Notice() {
        auto& notice = static_cast<OutputWindow&>(window(Windows::OutputWindow));
        return Shown(Windows::OutputWindow) && notice.textInstance ? notice.textInstance->text : "";
    }
};
}  // namespace

// The first opening with miscQuests[2] at 0 shows the guide and preselects the rod. Afterwards the
// entry is 1.
TEST_F(CraftMenuTest, TheMenuOpensOnQuestFifteenWithTheGuideOnlyTheFirstTime) {
    sl().currentQuest = 14;
    craft().OpenCraftMenu();
    EXPECT_FALSE(craft().object().shownSelf());
    EXPECT_EQ(Notice(), "Crafting available on quest 15");
    sl().currentQuest = 15;
    sl().miscQuests[2] = 0;
    craft().OpenCraftMenu();
    EXPECT_TRUE(craft().topMenu->shownSelf());
    EXPECT_TRUE(craft().decorButtonLock->shownSelf());
    // The argument chooses the list: false shows only the tools, true only the recipes that are
    // not tools. Each row belongs to exactly one of them.
    craft().OpenCrafting(false);
    EXPECT_EQ(craft().currItem, sl().inventory[rod]);
    EXPECT_EQ(sl().miscQuests[2], 1);
    EXPECT_TRUE(Shown(Windows::DisplayWindow));
    // The tool list holds the tools, the item list the rest of the recipes.
    for (const auto& row : craft().craftRows)
        EXPECT_EQ(row->object().shownSelf(), Owned(row->itemIndex).type == Item::tool) << row->itemIndex;
    // The list is changed by going back through the top menu, as a player would.
    craft().OpenCraftMenu();
    craft().OpenCrafting(true);
    for (const auto& row : craft().craftRows)
        EXPECT_EQ(row->object().shownSelf(), Owned(row->itemIndex).type != Item::tool) << row->itemIndex;
}

// Every authored recipe, held exactly, one short of each ingredient, short of gold, and before its quest.
TEST_F(CraftMenuTest, EveryRecipeIsOpenExactlyWhenEveryIngredientAndTheGoldAreHeld) {
    craft().OpenCraftMenu();
    int recipes = 0;
    for (const auto& shared : sl().inventory) {
        Item& item = *shared;
        if (!item.isCraftable) continue;
        ++recipes;
        const std::string name = item.GetItemName();
        // The first quest on which the recipe is allowed, so this is the edge of its gate. The
        // last check of the loop goes one quest below it.
        sl().currentQuest = item.questIDStartCraft;
        StockFor(item);
        craft().UpdateCraftItem(item.itemID);
        EXPECT_TRUE(CanPress()) << name;
        // The slots are fixed and a recipe uses them from the front: with two ingredients, slots 0
        // and 1 are shown and the others hidden together with their frames.
        for (size_t i = 0; i < craft().itemsNeeded.size(); ++i)
            EXPECT_EQ(craft().itemsNeeded[i]->object().parent()->shownSelf(), i < item.itemsToCraft.size()) << name;
        for (size_t i = 0; i < item.itemsToCraft.size(); ++i) {
            // Restocking first puts back the ingredient taken in the previous round, so exactly
            // one is short each time.
            StockFor(item);
            item.itemsToCraft[i]->itemQuantity -= 1;
            craft().UpdateCraftItem(item.itemID);
            EXPECT_FALSE(CanPress()) << name << " ingredient " << i;
            const int need = item.itemAmtToCraft[i];
            // The need comes first and the held amount second: a recipe asking for 3 with 2 held
            // reads "3/2", in red.
            EXPECT_EQ(craft().itemNeededQty[i]->text, std::to_string(need) + "/" + std::to_string(need - 1));
            EXPECT_EQ(craft().itemNeededQty[i]->color, (Color{1.f, 0.f, 0.f, 1.f})) << name;
        }
        StockFor(item);
        sl().goldStorage -= 1;
        craft().UpdateCraftItem(item.itemID);
        EXPECT_FALSE(CanPress()) << name << " gold";
        // The missing coin is returned before the quest is lowered, so only the quest can be what
        // closes the recipe.
        sl().goldStorage += 1;
        sl().currentQuest = item.questIDStartCraft - 1;
        craft().UpdateCraftItem(item.itemID);
        EXPECT_FALSE(CanPress()) << name << " before its quest";
    }
    // Guards against a loop that finds no craftable item and so passes without having tested
    // anything.
    EXPECT_GE(recipes, 7);
}

TEST_F(CraftMenuTest, CraftingUsesTheRecipeOnceForADoubleTapAndMovesTheQuestThatAsksForIt) {
    struct Case { int quest; float goalAfter; };
    // Crafting the same rod moves quest 15 from 0 to 1 but leaves quest 16 at 0.
    for (auto [quest, goalAfter] : {Case{15, 1.f}, Case{16, 0.f}}) {
        sl().currentQuest = quest;
        Quest& current = *sl().mainQuests[static_cast<size_t>(quest)];
        current.goal.x = 0.f;
        // A goal of at least 5 leaves room above the single step, so one craft cannot finish the
        // quest and a second step would be seen.
        current.goal.y = std::max(current.goal.y, 5.f);
        Item& made = Owned(rod);
        made.itemQuantity = 0;
        StockFor(made);
        // Daily progress carries over between the two rounds, so it is cleared to make the
        // expected value 1 in both.
        sl().dqm->questAmounts[5].x = 0.f;
        craft().OpenCraftMenu();
        craft().OpenCrafting(false);
        ASSERT_TRUE(CanPress());
        craft().CraftItemButton();
        craft().CraftItemButton();  // the second tap finds the ingredients used up
        EXPECT_EQ(made.itemQuantity, 1) << quest;
        for (size_t i = 0; i < made.itemsToCraft.size(); ++i) EXPECT_EQ(made.itemsToCraft[i]->itemQuantity, 0);
        // Exactly one recipe's cost was stocked, so a remainder of 0 shows that it was paid once,
        // in full.
        EXPECT_EQ(sl().goldStorage, 0);
        EXPECT_EQ(sl().dqm->questAmounts[5].x, 1.f) << "daily quest 5: an item crafted";
        EXPECT_EQ(current.goal.x, goalAfter) << quest;
        EXPECT_FALSE(CanPress());
    }
}

namespace {
// The crate's position in the wood set, the last of its 14 rows.
constexpr int crate = 13;

// The authored wood set, every piece costing 30 gold, two planks and a paint pot.
class DecorationCraftTest : public CraftMenuTest {
protected:
    // Set 0 is unlocked and set 1 locked. Giving every piece the same cost lets one stocking rule
    // serve them all, whichever row a test picks.
    DecorationCraftTest() {
        DecoMenu& deco = *craft().decoMenu;
        deco.decoTypeUnlocked = {1, 0};
        for (const auto& d : deco.woodDecos) {
            d->decoCraftCost = 30;
            // The position in this list is the slot of the ingredient: slot 1 asks for two planks
            // and slot 5 for one paint pot, while a zero means that the ingredient is not needed.
            d->itemsNeeded = {0, 2, 0, 0, 0, 1};
        }
    }
    Decoration& Wood(int i) { return *craft().decoMenu->woodDecos[static_cast<size_t>(i)]; }
    // Item 69 supplies slot 1 and item 74 slot 5, so one set is 2, 1 and 30 gold. This overload
    // hides the base class's StockFor(const Item&) inside these tests.
    void StockFor(int sets) {
        Owned(69).itemQuantity = 2 * sets;
        Owned(74).itemQuantity = sets;
        sl().goldStorage = 30 * sets;
    }
    // The three calls follow the menu levels from the top menu to the decoration sets and then to
    // set 0. Rows are chosen only after that.
    void OpenSet() {
        craft().OpenCraftMenu();
        craft().OpenCraftDecorMenu();
        craft().SelectDecoTypeButton(0);
    }
};
}  // namespace

TEST_F(DecorationCraftTest, TheSetsOpenFromQuestFortyNineAndALockedSetStaysShut) {
    sl().currentQuest = 48;
    craft().OpenCraftMenu();
    craft().OpenCraftDecorMenu();
    EXPECT_FALSE(craft().craftDecoMenu->shownSelf());
    EXPECT_EQ(Notice(), "Unlocked after Quest 49");
    sl().currentQuest = 49;
    craft().OpenCraftDecorMenu();
    EXPECT_TRUE(craft().decoTopMenu->shownSelf());
    // What is checked is the lock's parent: hidden for the open set, shown for the locked one.
    EXPECT_FALSE(craft().decoTypeButtonsLocks[0]->parent()->shownSelf());
    EXPECT_TRUE(craft().decoTypeButtonsLocks[1]->parent()->shownSelf());
    // Set 1 is still locked, so choosing it must leave the choice menu closed. The open set is
    // tried only afterwards, because it would show that same menu.
    craft().SelectDecoTypeButton(1);
    EXPECT_FALSE(craft().decoChoiceMenu->shownSelf()) << "the tree house is locked";
    craft().SelectDecoTypeButton(0);
    EXPECT_TRUE(craft().decoChoiceMenu->shownSelf());
    EXPECT_EQ(craft().decoRows.size(), 14u);
    EXPECT_EQ(craft().decoRows[3]->quantityOwnedText->text, "0") << "rows show even at none in stock";
}

// A new game leaves the wooden set locked; it opens as the quest line moves past the glowing fairy's quest, not
// only at the next start's load, so a player who plays on can craft quest 49's decoration.
TEST_F(CraftMenuTest, TheWoodenSetOpensAsTheQuestLineMovesPastTheGlowingFairy) {
    DecoMenu& deco = *craft().decoMenu;
    // Both sets start locked here, unlike in the decoration fixture, so the flag can only have
    // been set by the quest line.
    deco.decoTypeUnlocked = {0, 0};
    for (int quest : {45, 46, 47, 48}) {
        sl().currentQuest = quest;
        // Filling the goal lets the quest be handed in and the next one accepted. Over the four
        // rounds the flag reads 0, 1, 1, 1: it changes on leaving quest 46 and then stays.
        sl().mainQuests[static_cast<size_t>(quest)]->goal.x = sl().mainQuests[static_cast<size_t>(quest)]->goal.y;
        sl().AcceptCurrentNextQuest();
        EXPECT_EQ(deco.decoTypeUnlocked[0], quest >= 46 ? 1 : 0) << "after quest " << quest;
    }
    craft().OpenCraftMenu();
    craft().OpenCraftDecorMenu();
    EXPECT_FALSE(craft().decoTypeButtonsLocks[0]->parent()->shownSelf());
    craft().SelectDecoTypeButton(0);
    EXPECT_TRUE(craft().decoChoiceMenu->shownSelf());
}

TEST_F(DecorationCraftTest, ARecipeShowsOnlyItsIngredientsAndTheCrateComesFirst) {
    sl().currentQuest = 50;
    OpenSet();
    // Row 4 is not the crate, so at quest 50 it is refused with a notice and its recipe never
    // appears.
    craft().decoRows[4]->OnDecoChoice();
    EXPECT_FALSE(craft().decoCraftMenu->shownSelf()) << "only the crate before quest 51";
    EXPECT_EQ(Notice(), "Please craft a crate first.");
    StockFor(1);
    // Takes away the paint after a full stocking, which leaves one ingredient met and one missing
    // for the texts below.
    Owned(74).itemQuantity = 0;
    craft().decoRows[crate]->OnDecoChoice();
    EXPECT_TRUE(craft().decoCraftMenu->shownSelf());
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(craft().decoNeedTexts[i]->object().parent()->shownSelf(), i == 1 || i == 5) << i;
    EXPECT_EQ(craft().decoNeedTexts[1]->text, "2/2");
    EXPECT_EQ(craft().decoNeedTexts[5]->text, "1/0");
    EXPECT_EQ(craft().decoNeedTexts[5]->color, sl().helper->redColor);
    EXPECT_FALSE(craft().decoCraftButton->shownSelf());
    // Calls the handler although its button is hidden. The stock must be checked again inside the
    // handler, not just when the button is drawn.
    craft().CraftDecoItemButton();
    EXPECT_EQ(Wood(crate).decoQuantity, 0) << "short of paint: nothing made";
}

TEST_F(DecorationCraftTest, CraftingADecorationSpendsItsRecipeAddsToStockAndMovesTheQuestItTies) {
    struct Case { int quest, deco; float progress; };
    // A crate moves the quest at 49, 50 and 55, but piece 2 does not at 55, so what counts there
    // depends on the piece made.
    for (auto [quest, deco, progress] : {Case{50, crate, 1.f}, Case{49, crate, 1.f}, Case{55, crate, 1.f}, Case{55, 2, 0.f}}) {
        sl().currentQuest = quest;
        Quest& current = *sl().mainQuests[static_cast<size_t>(quest)];
        current.goal = {0.f, 5.f};
        // Three of the cases make the same crate, so its stock is reset to keep the expected total
        // at 1.
        Wood(deco).decoQuantity = 0;
        StockFor(1);
        OpenSet();
        craft().decoRows[static_cast<size_t>(deco)]->OnDecoChoice();
        ASSERT_TRUE(craft().decoCraftButton->shownSelf()) << quest << "/" << deco;
        craft().CraftDecoItemButton();
        craft().CraftDecoItemButton();  // the second tap finds the planks used up
        EXPECT_EQ(Wood(deco).decoQuantity, 1) << quest << "/" << deco;
        EXPECT_EQ(Owned(69).itemQuantity, 0);
        EXPECT_EQ(Owned(74).itemQuantity, 0);
        EXPECT_EQ(sl().goldStorage, 0);
        // The recipe page and the row in the list show the new stock separately, and both must be
        // updated by the craft itself without reopening the menu.
        EXPECT_EQ(craft().decoQtyText->text, "x1");
        EXPECT_EQ(craft().decoRows[static_cast<size_t>(deco)]->quantityOwnedText->text, "1");
        EXPECT_EQ(current.goal.x, progress) << quest << "/" << deco;
        EXPECT_FALSE(craft().decoCraftButton->shownSelf());
    }
}
