#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"

class DungeonTopUI;
class Image;
class Text;

// One slot of the top bar's potion list: the item's picture, what it restores and how many are held; a tap uses
// one on the chosen hero.
class ItemChoices : public Component {
public:
    Ref<Image> itemImage;
    Ref<Text> itemAmount;
    Ref<Text> itemQtyText;
    int itemId = 0;    // the inventory index of the item shown
    int buttonID = 0;  // the slot's place in the list
    Ref<DungeonTopUI> dti;

    // Shows an item: its picture, "+amount" ("%" after it for a share of the maximum) and "x" its quantity.
    void SetItemChoice(Sprite sprite, int amount, int invID, int qty);
    // The slot's button.
    void UseItemButton();
};
