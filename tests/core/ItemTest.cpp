/*
 * Checks the item rules: drop rolls, tool wear, texts and prices, stack changes, quest progress,
 * and crafting. The simpler tests set fields on a bare Item, call one method and read the fields
 * back. Tests of AddItem and crafting use the Inventory fixture, because those calls take the game
 * state as an argument. UseItem takes none, so its test builds an engine with a scene that holds
 * the state. Random draws are scripted, which makes the drop results exact.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "core/Item.h"
#include "core/Quest.h"
#include "core/SaveLoad.h"
#include "platform/Engine.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Random.h"
#include "text/Language.h"

TEST(Item, DropChanceByRarity) {
    struct Case { int rarity; int chance; };
    for (auto [rarity, chance] : {Case{0, 90}, Case{1, 70}, Case{2, 55}, Case{3, 40}, Case{4, 25}, Case{5, 10},
                                  Case{6, 100}}) {
        Item item;
        item.itemRarity = rarity;
        // Tests both sides of the limit: with chance 10, draws 0 and 9 drop the item while 10 and
        // 99 don't. The min keeps the draw at 99 or below when the chance is 100, so rarity 6
        // drops on each draw.
        for (int draw : {0, chance - 1, std::min(chance, 99), 99}) {
            Random::Shared().Script({static_cast<float>(draw)});
            EXPECT_EQ(item.RollForItem(), draw < chance) << "rarity " << rarity << " draw " << draw;
        }
    }
}

TEST(Item, ToolWearsOutAndTheNextOneStartsFresh) {
    Item rod;
    rod.isCraftable = true;
    rod.itemQuantity = 2;
    // x is the durability left on the tool in hand, y that of a fresh one.
    rod.toolDurability = {2.f, 5.f};
    EXPECT_FALSE(rod.ReduceDurability());
    EXPECT_EQ(rod.toolDurability.x, 1.f);
    // Returns true when a tool breaks: x goes from 1 to 0, one of the two rods is spent, and the
    // next starts at y, 5. With the last rod gone there is nothing to refill from, so x stays 0.
    EXPECT_TRUE(rod.ReduceDurability());
    EXPECT_EQ(rod.itemQuantity, 1);
    EXPECT_EQ(rod.toolDurability.x, 5.f);
    rod.toolDurability.x = 1.f;
    EXPECT_TRUE(rod.ReduceDurability());
    EXPECT_EQ(rod.itemQuantity, 0);
    EXPECT_EQ(rod.toolDurability.x, 0.f);
}

TEST(Item, ToolInHandIsRefilledWhenOneIsOwned) {
    struct Case { bool craftable; int quantity; float left; float after; };
    // Less than one use left counts as worn out, so 0.5 is refilled to 5 while 1 stays. A refill
    // also needs a craftable item and at least one owned.
    for (auto [craftable, quantity, left, after] : {Case{true, 1, 0.f, 5.f}, Case{true, 1, 0.5f, 5.f},
                                                    Case{true, 1, 1.f, 1.f}, Case{true, 0, 0.f, 0.f},
                                                    Case{false, 3, 0.f, 0.f}}) {
        Item tool;
        tool.isCraftable = craftable;
        tool.itemQuantity = quantity;
        tool.toolDurability = {left, 5.f};
        tool.CheckQuantityDurability();
        EXPECT_EQ(tool.toolDurability.x, after) << craftable << " " << quantity << " " << left;
    }
}

TEST(Item, LoadClearsNegativeQuantities) {
    Item tool;
    tool.isCraftable = true;
    tool.itemQuantity = -3;
    tool.toolDurability = {0.f, 4.f};
    // The quantity goes from -3 to 0, and with no tool owned the durability isn't refilled.
    tool.CheckToolOnLoad();
    EXPECT_EQ(tool.itemQuantity, 0);
    EXPECT_EQ(tool.toolDurability.x, 0.f);
}

TEST(Item, TextsAndPrices) {
    Item potion;
    potion.itemName = {"Potion", "ポーション", "포션", "Trank"};
    potion.itemInfos = {"Restores health.", "体力を回復する。", "체력을 회복한다.", "Stellt Leben her."};
    potion.itemAmount = 30;
    potion.itemWorth = 7;
    // The language is shared static state that picks the entry in each text list, so it is set
    // back to 0 below.
    Language::currLang = 2;
    EXPECT_EQ(potion.GetItemName(), "포션");
    EXPECT_EQ(potion.GetItemInfo(), "체력을 회복한다.\n { 30 }");
    Language::currLang = 0;
    // An amount of 0 leaves the amount suffix off the info text.
    potion.itemAmount = 0;
    EXPECT_EQ(potion.GetItemInfo(), "Restores health.");
    EXPECT_EQ(potion.GetItemBuyValue(), 14);
}

namespace {

// A game state with an inventory and the quests of the tests.
struct Inventory {
    Inventory() {
        for (int id = 0; id < 4; ++id) {
            auto item = std::make_shared<Item>();
            // The id equals the position in the inventory, which item(id) relies on.
            item->itemID = id;
            item->itemName = {"Item " + std::to_string(id), "j", "k", "g"};
            sl.inventory.push_back(item);
        }
        sl.mainQuests = {std::make_shared<Quest>(), std::make_shared<Quest>()};
    }
    Item& item(int id) { return *sl.inventory[static_cast<size_t>(id)]; }
    Quest& quest() { return *sl.mainQuests[static_cast<size_t>(sl.currentQuest)]; }
    SaveLoad sl;
};

}  // namespace

TEST(Item, AddingMovesTheQuestThatCollectsIt) {
    Inventory inv;
    inv.quest().questType = Quest::QuestType::Item;
    inv.quest().itemId = 2;
    inv.item(2).itemQuantity = 3;
    inv.item(2).AddItem(2, inv.sl);
    EXPECT_EQ(inv.item(2).itemQuantity, 5);
    // The goal takes the whole stack, 3 + 2 = 5, not just the 2 added.
    EXPECT_EQ(inv.quest().goal.x, 5.f);
    inv.item(1).AddItem(4, inv.sl);
    EXPECT_EQ(inv.quest().goal.x, 5.f);
}

TEST(Item, QuantitiesStopAtTheIntRange) {
    struct Case { int quantity; int added; int result; };
    constexpr int most = std::numeric_limits<int>::max();
    constexpr int least = std::numeric_limits<int>::min();
    // Sums past either end stop at that end instead of overflowing; most - 1 shows that ordinary
    // sums still work at the edge.
    for (auto [quantity, added, result] :
         {Case{most - 1, 5, most}, Case{most, most, most}, Case{least + 1, -5, least}, Case{most, -1, most - 1}}) {
        Inventory inv;
        inv.item(2).itemQuantity = quantity;
        inv.item(2).AddItem(added, inv.sl);
        EXPECT_EQ(inv.item(2).itemQuantity, result) << quantity << " + " << added;
    }
}

TEST(Item, TokensMoveTheTokenQuestOfTheirHero) {
    Inventory inv;
    inv.quest().questType = Quest::QuestType::Token;
    inv.quest().itemId = 5;
    inv.item(3).type = Item::token;
    // A token is matched to the quest by itemSpecialID, here 5, and not by its itemID, which is 3.
    inv.item(3).itemSpecialID = 5;
    inv.item(3).AddItem(7, inv.sl);
    EXPECT_EQ(inv.quest().goal.x, 7.f);
    inv.item(1).itemSpecialID = 5;  // not a token
    inv.item(1).AddItem(9, inv.sl);
    EXPECT_EQ(inv.quest().goal.x, 7.f);
}

TEST(Item, AddingAToolToAnEmptyStackRefillsIt) {
    Inventory inv;
    inv.item(1).isCraftable = true;
    inv.item(1).toolDurability = {0.f, 6.f};
    inv.item(1).AddItem(1, inv.sl);
    EXPECT_EQ(inv.item(1).toolDurability.x, 6.f);
    LogCapture log;
    // AddItem lets a stack fall below zero and logs it with the new quantity and the item's name.
    inv.item(0).AddItem(-2, inv.sl);
    EXPECT_TRUE(log.Contains("Less than zero... -2 Item 0"));
}

TEST(Item, UsingMovesTheQuestOfTheGameStateInTheScene) {
    FakeClock clock;
    Engine engine(clock);
    SceneObject& main = engine.root().CreateChild("Main");
    main.tag = "Main";
    SaveLoad& sl = main.AddComponent<SaveLoad>();
    sl.mainQuests = {std::make_shared<Quest>(), std::make_shared<Quest>()};
    sl.currentQuest = 1;
    Item item;
    item.itemName = {"Seed", "j", "k", "g"};
    item.itemQuantity = 5;
    // Progress moves only while this index equals currentQuest, here 1. The goal then becomes what
    // is left in the stack, 5 - 2 = 3.
    item.questItemIndex = 1;
    item.UseItem(2);
    EXPECT_EQ(item.itemQuantity, 3);
    EXPECT_EQ(item.sl, &sl);
    EXPECT_EQ(sl.mainQuests[1]->goal.x, 3.f);
    item.questItemIndex = 0;
    item.UseItem(1);
    EXPECT_EQ(sl.mainQuests[1]->goal.x, 3.f);
    item.UseItem(4);
    EXPECT_EQ(item.itemQuantity, 0) << "more used than held stops at nothing";
    item.UseItem(1);
    EXPECT_EQ(item.itemQuantity, 0) << "nothing is taken from an empty stack";
}

TEST(Item, CraftingNeedsEveryIngredientInItsAmountAndTheGold) {
    Inventory inv;
    Item& rod = inv.item(0);
    rod.itemsToCraft = {inv.sl.inventory[1], inv.sl.inventory[2]};
    // Runs parallel to itemsToCraft: three of item 1 and one of item 2.
    rod.itemAmtToCraft = {3, 1};
    rod.craftCost = 40;
    struct Case { int first; int second; int gold; bool can; };
    // Exact amounts are enough, and each failing case is short by one in a single place.
    for (auto [first, second, gold, can] : {Case{3, 1, 40, true}, Case{2, 1, 40, false}, Case{3, 0, 40, false},
                                            Case{3, 1, 39, false}, Case{9, 9, 99, true}}) {
        inv.item(1).itemQuantity = first;
        inv.item(2).itemQuantity = second;
        inv.sl.goldStorage = gold;
        EXPECT_EQ(rod.CanBeCrafted(inv.sl), can) << first << " " << second << " " << gold;
    }
    inv.item(1).itemQuantity = 3;
    inv.item(2).itemQuantity = 1;
    rod.CraftItem(inv.sl);
    EXPECT_EQ(inv.item(1).itemQuantity, 0);
    EXPECT_EQ(inv.item(2).itemQuantity, 0);
    EXPECT_EQ(rod.itemQuantity, 1);
    // 99 is left from the last case of the loop, so CraftItem itself must not touch the gold.
    EXPECT_EQ(inv.sl.goldStorage, 99) << "the crafting menu takes the gold";
}
