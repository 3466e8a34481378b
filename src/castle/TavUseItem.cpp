/*
 * Shows one usable item as a row of the list and passes a tap on to the menu together with the
 * item. The texts are read anew from the shared item at each refresh.
 */
#include "castle/TavUseItem.h"

#include <string>

#include "castle/TavernMenu.h"
#include "core/Item.h"
#include "platform/SceneObject.h"

void TavUseItem::SetUpTavUseItem(std::shared_ptr<Item> item, const Sprite* typeIcon, TavernMenu& menu) {
    currItem = std::move(item);
    tm = &menu;
    if (itemImage) itemImage->sprite = SpriteOf(currItem->itemImage);
    if (itemTypeImage) {
        itemTypeImage->object().SetShown(typeIcon != nullptr);
        if (typeIcon) itemTypeImage->sprite = *typeIcon;
    }
    RefreshItemAmounts();
}

std::string TavUseItem::AmountText(const Item& item) {
    // An amount of 50 reads "+50" with special ID 0 and "%50" with any other.
    return (item.itemSpecialID != 0 ? "%" : "+") + std::to_string(item.itemAmount);
}

void TavUseItem::RefreshItemAmounts() {
    if (!currItem) return;
    if (itemQtyText) itemQtyText->text = "x" + std::to_string(currItem->itemQuantity);
    if (itemAmtText) itemAmtText->text = AmountText(*currItem);
}

void TavUseItem::OnUseItemClicked() {
    if (tm) tm->UseItemClicked(currItem);
}
