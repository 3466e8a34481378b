#pragma once
#include <memory>

#include "castle/DecoMenu.h"
#include "core/Item.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class SaveLoad;

// Crafting of items and decorations.
class CraftMenu : public Component {
public:
    Ref<SaveLoad> sl;
    Ref<DecoMenu> decoMenu;
    // The chosen recipe, and the chosen decoration of the chosen set.
    std::shared_ptr<Item> currItem;
    int currDecoID = 0;

    // Chooses an item's recipe (the row that scrolls under the list's selector).
    void UpdateCraftItem(int itemID);
    // Chooses a decoration's recipe; before quest 51 only the crate (13) can be chosen, others give a notice.
    void UpdateDecorItem(int decoID);
};
