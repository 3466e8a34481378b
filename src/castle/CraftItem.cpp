/*
 * Fills a crafting row from its item and locks it until the recipe's quest arrives; ingredients
 * and gold play no part, and an index outside the inventory counts as locked.
 */
#include "castle/CraftItem.h"

#include <string>

#include "core/Item.h"
#include "core/SaveLoad.h"

void CraftItem::InitCraftItem(const Item& item) {
    itemIndex = item.itemID;
    if (itemImage) itemImage->sprite = SpriteOf(item.itemImage);
    if (itemAmt) itemAmt->text = std::to_string(item.itemQuantity);
}

bool CraftItem::CheckIfCraftable(const SaveLoad& sl) {
    const bool ok = itemIndex >= 0 && itemIndex < static_cast<int>(sl.inventory.size()) &&
                    sl.currentQuest >= sl.inventory[static_cast<size_t>(itemIndex)]->questIDStartCraft;
    if (fadeLockObj) fadeLockObj->SetShown(!ok);
    return ok;
}
