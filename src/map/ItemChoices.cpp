/*
 * Writes one item into a slot's picture and texts and hands taps on to the top bar. The slot keeps
 * no item data beyond the inventory index, and it changes nothing in the inventory itself.
 */
#include "map/ItemChoices.h"

#include <string>

#include "core/Item.h"
#include "core/SaveLoad.h"
#include "map/DungeonTopUI.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

void ItemChoices::SetItemChoice(Sprite sprite, int amount, int invID, int qty) {
    if (itemImage) itemImage->sprite = std::move(sprite);
    const SaveLoad* sl = dti ? dti->sl.get() : nullptr;
    // A nonzero itemSpecialID turns "+25" into "+25%". Without a save, or with an index outside
    // the inventory, the plain form is used.
    const bool percent = sl && invID >= 0 && invID < static_cast<int>(sl->inventory.size()) &&
                         sl->inventory[static_cast<size_t>(invID)]->itemSpecialID != 0;
    if (itemAmount) itemAmount->text = "+" + std::to_string(amount) + (percent ? "%" : "");
    if (itemQtyText) itemQtyText->text = "x" + std::to_string(qty);
    itemId = invID;
    object().SetShown(true);
}

void ItemChoices::UseItemButton() {
    // Passes the slot's place in the list, not the inventory index in itemId.
    if (dti) dti->UseHpMpItems(buttonID);
}
