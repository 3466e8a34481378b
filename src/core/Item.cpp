/*
 * Keeps the count and tool wear of one item record and handles drops, use and crafting. The x of
 * toolDurability is the wear left on the tool in use and y is that of a fresh one, so x is
 * refilled from y when the next tool is begun. Changes of the count may also be passed to the
 * current quest through SaveLoad.
 */
#include "core/Item.h"

#include <algorithm>

#include "core/Quest.h"
#include "core/RecordMath.h"
#include "core/SaveLoad.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"

int Item::DropChance(int rarity) {
    static constexpr int chances[] = {90, 70, 55, 40, 25, 10, 100};
    return rarity >= 0 && rarity <= 6 ? chances[rarity] : 0;
}

const std::string& Item::GetItemName() const { return CurrentText(itemName); }

std::string Item::GetItemInfo() const {
    std::string info = CurrentText(itemInfos);
    if (itemAmount > 0) info += "\n { " + std::to_string(itemAmount) + " }";
    return info;
}

// With rarity 2 the chance is 55: a roll of 54 drops the item, a roll of 55 does not.
bool Item::RollForItem() const { return Random::Shared().Range(0, 100) < DropChance(itemRarity); }

// Returns true when a tool is used up. With x 1, y 10 and two held, one is left with x at 10; with
// one held, none is left and x stays at 0.
bool Item::ReduceDurability() {
    toolDurability.x -= 1.f;
    if (toolDurability.x > 0.f) return false;
    itemQuantity -= 1;
    if (itemQuantity > 0) toolDurability.x = toolDurability.y;
    return true;
}

void Item::CheckQuantityDurability() {
    if (isCraftable && itemQuantity >= 1 && toolDurability.x < 1.f) toolDurability.x = toolDurability.y;
}

void Item::CheckToolOnLoad() {
    // Corrected first, since the durability check depends on the count.
    if (itemQuantity < 0) itemQuantity = 0;
    CheckQuantityDurability();
}

void Item::AddItem(int qty, SaveLoad& sl) {
    // The quest goal below is given the total now held, not the amount added.
    itemQuantity = SaturatingAdd(itemQuantity, qty);
    if (const Quest* quest = sl.GetCurrentQuest()) {
        const bool collectsThis = quest->questType == Quest::QuestType::Item && quest->itemId == itemID;
        const bool collectsToken =
            quest->questType == Quest::QuestType::Token && quest->itemId == itemSpecialID && type == token;
        if (collectsThis || collectsToken) sl.SetCurrentQuestGoal(itemQuantity);
    }
    if (isCraftable && itemQuantity >= 1) {
        if (toolDurability.x < 1.f) toolDurability.x = toolDurability.y;
    } else if (itemQuantity < 0) {
        Log("Less than zero... " + std::to_string(itemQuantity) + " " + itemName[0]);
    }
}

void Item::UseItem(int qty) {
    // Never below nothing: a caller that asks for more than is held takes what there is.
    if (itemQuantity > 0) itemQuantity = std::max(0, itemQuantity - qty);
    // Looked up anew on each use; without an engine or a "Main" object it stays null and the quest
    // is not told.
    sl = nullptr;
    if (Engine::Exists()) {
        if (SceneObject* main = Engine::Get().root().FindWithTag("Main")) sl = main->GetComponent<SaveLoad>();
    }
    if (sl && questItemIndex == sl->currentQuest) sl->SetCurrentQuestGoal(itemQuantity);
}

bool Item::CanBeCrafted(const SaveLoad& sl) const {
    for (size_t i = 0; i < itemsToCraft.size(); ++i) {
        // Each ingredient in the amount the recipe takes (one when the recipe names no amount).
        const int need = i < itemAmtToCraft.size() ? itemAmtToCraft[i] : 1;
        // An ingredient entry without a record makes the recipe impossible, whereas CraftItem
        // merely passes over it.
        if (!itemsToCraft[i] || itemsToCraft[i]->itemQuantity < need) return false;
    }
    return sl.goldStorage >= craftCost;
}

void Item::CraftItem(SaveLoad& sl) {
    for (size_t i = 0; i < itemsToCraft.size(); ++i) {
        // The amounts are not checked again here, so CanBeCrafted must hold beforehand or a count
        // could drop below 0.
        if (itemsToCraft[i]) itemsToCraft[i]->itemQuantity -= i < itemAmtToCraft.size() ? itemAmtToCraft[i] : 1;
    }
    // Through the game state when it holds this record: the gain pop-up and the quest follow.
    const bool held = itemID >= 0 && itemID < static_cast<int>(sl.inventory.size()) &&
                      sl.inventory[static_cast<size_t>(itemID)].get() == this;
    // Compares the record itself, so a copy with the same itemID takes the direct way.
    if (held) sl.AddItem(itemID, 1);
    else AddItem(1, sl);
}
