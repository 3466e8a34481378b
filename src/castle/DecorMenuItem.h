#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Text.h"

class CraftMenu;
class DecoMenu;

// A row of a decoration list: the decoration (its index in its set) and how many are in stock.
class DecorMenuItem : public Component {
public:
    int decorID = 0;
    Ref<Text> quantityOwnedText;
    Ref<CraftMenu> craftMenu;
    Ref<DecoMenu> decoMenu;
    // The row belongs to the crafting menu.
    bool isCraft = true;

    // A tap on the row: the crafting menu shows the decoration's recipe; the editor picks it up to place.
    void OnDecoChoice();
};
