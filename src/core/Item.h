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
};
