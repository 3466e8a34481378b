#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/RecordAssets.h"
#include "platform/Vec.h"

class SaveLoad;

// Everything the player can own: potions, materials, seeds, tools, hero tokens... The inventory holds one
// record per item id; its quantity is what the player owns. Records live in std::shared_ptr: recipes, drops,
// tokens and quest rewards name the inventory's own records.
class Item {
public:
    enum itemTypes : int {
        healthItem = 0, magicItem = 1, expItem = 2, sellItem = 3, seed = 4, craft = 5, material = 6, misc = 7,
        repel = 8, revive = 9, forge = 10, tool = 11, token = 12, defEnergy = 13,
    };

    SaveLoad* sl = nullptr;  // the game state, filled by UseItem
    LangTexts itemName;
    Picture itemImage;
    int itemQuantity = 0;
    int itemAmount = 0;  // effect amount (health or magic restored, repel steps...)
    int itemWorth = 0;   // sell value; the merchant asks twice this
    itemTypes type = healthItem;
    LangTexts itemInfos;
    int itemSpecialID = -1;  // healing items: not 0 = amount in percent; tokens: the hero id
    int itemRarity = 0;      // 0 to 6, the drop chance class
    int itemID = 0;          // index in SaveLoad::inventory
    int useWhere = -1;       // 0 blacksmith inventory, 1 on heroes in the tavern, -1 nowhere
    int questItemIndex = -1; // main quest whose progress is this item's quantity
    bool isCraftable = false;
    int questIDStartCraft = 0;
    std::vector<std::shared_ptr<Item>> itemsToCraft;  // ingredients: the inventory's own records
    std::vector<int> itemAmtToCraft;
    int craftCost = 0;
    Vec2 toolDurability{0.f, 0.f};  // x uses left in the item in hand, y uses of a fresh one

    // Its name in the current language.
    const std::string& GetItemName() const;
    // Its description in the current language, with its effect amount when it has one.
    std::string GetItemInfo() const;
    // What the merchant asks for it.
    int GetItemBuyValue() const { return itemWorth * 2; }
    // The drop roll of a defeated monster's item: true when it drops.
    bool RollForItem() const;
    // Adds to the quantity; the current quest follows an item it collects, and a tool in hand is refilled.
    void AddItem(int qty, SaveLoad& sl);
    // Takes from the quantity, never below 0; the current quest follows an item it collects.
    void UseItem(int qty);
    // One use of a tool; true when the tool in hand broke.
    bool ReduceDurability();
    // A tool owned with no uses left in hand starts a fresh one.
    void CheckQuantityDurability();
    // After a load: no negative quantities, and tools in hand refilled.
    void CheckToolOnLoad();
    // Whether the player holds every ingredient in the amount the recipe needs, and its gold.
    bool CanBeCrafted(const SaveLoad& sl) const;
    // Makes one: the recipe's ingredients are used up and one more is owned, with the game state's gain pop-up
    // and quest progress (the caller takes the gold).
    void CraftItem(SaveLoad& sl);

    // The most ingredients a recipe may have: the crafting menu shows three.
    static constexpr size_t maxIngredients = 3;

    // The drop chance in percent of each rarity class.
    static int DropChance(int rarity);
};
