#pragma once
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Ref.h"
#include "platform/Text.h"

class BlackSmithMenu;
class Item;

// A slot of the blacksmith's inventory: an item's picture and how many are held; a tap selects it.
class InvItem : public Component {
public:
    Ref<Image> itemImage;
    Ref<Text> itemQuantity;
    int itemIndex = 0;
    Ref<Button> button;
    Ref<BlackSmithMenu> blackSmith;

    // Remembers the menu and the item's index, shows the item, and binds the slot's button.
    void InitializeInvItem(int index, const Item& item, BlackSmithMenu& bsMenu);
    void OnButtonClick();
};
