/*
 * Fills an inventory slot and passes its tap, with the stored index, to the blacksmith's menu.
 */
#include "castle/InvItem.h"

#include <string>

#include "castle/BlackSmithMenu.h"
#include "core/Item.h"

void InvItem::InitializeInvItem(int index, const Item& item, BlackSmithMenu& bsMenu) {
    blackSmith = &bsMenu;
    itemIndex = index;
    if (itemImage) itemImage->sprite = SpriteOf(item.itemImage);
    if (itemQuantity) itemQuantity->text = std::to_string(item.itemQuantity);
    if (!button) return;
    // A slot may be filled again; without this, one tap would then select twice.
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, &InvItem::OnButtonClick, "InvItem::OnButtonClick");
}

void InvItem::OnButtonClick() {
    if (blackSmith) blackSmith->ItemClicked(itemIndex);
}
