#include <gtest/gtest.h>

#include <algorithm>

#include "core/Item.h"
#include "platform/Random.h"
#include "text/Language.h"

TEST(Item, DropChanceByRarity) {
    struct Case { int rarity; int chance; };
    for (auto [rarity, chance] : {Case{0, 90}, Case{1, 70}, Case{2, 55}, Case{3, 40}, Case{4, 25}, Case{5, 10},
                                  Case{6, 100}}) {
        Item item;
        item.itemRarity = rarity;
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
    rod.toolDurability = {2.f, 5.f};
    EXPECT_FALSE(rod.ReduceDurability());
    EXPECT_EQ(rod.toolDurability.x, 1.f);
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
    Language::currLang = 2;
    EXPECT_EQ(potion.GetItemName(), "포션");
    EXPECT_EQ(potion.GetItemInfo(), "체력을 회복한다.\n { 30 }");
    Language::currLang = 0;
    potion.itemAmount = 0;
    EXPECT_EQ(potion.GetItemInfo(), "Restores health.");
    EXPECT_EQ(potion.GetItemBuyValue(), 14);
}
