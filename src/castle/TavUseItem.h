#pragma once
#include <memory>

#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"
#include "platform/Text.h"

class Item;
class TavernMenu;

// One row of the tavern's item list: an item that can be used on a hero, its quantity and its effect.
class TavUseItem : public Component {
public:
    Ref<Image> itemImage;
    Ref<Text> itemQtyText;
    Ref<Text> itemAmtText;
    Ref<Image> itemTypeImage;
    Ref<TavernMenu> tm;
    std::shared_ptr<Item> currItem;

    // The row of an item, with its type icon (none: no sprite) and its menu.
    void SetUpTavUseItem(std::shared_ptr<Item> item, const Sprite* typeIcon, TavernMenu& menu);
    // "x" and the quantity; "+" and the amount, or "%" and the amount for an item that heals a share.
    void RefreshItemAmounts();
    // The row was tapped: the tavern uses this item on the next hero tapped.
    void OnUseItemClicked();

    // The effect text of an item: "%" + amount for a share of the maximum, else "+" + amount.
    static std::string AmountText(const Item& item);
};
