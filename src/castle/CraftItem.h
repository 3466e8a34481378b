#pragma once
#include "platform/Component.h"

// An entry of the crafting list: the item it crafts.
class CraftItem : public Component {
public:
    int itemIndex = 0;
};
