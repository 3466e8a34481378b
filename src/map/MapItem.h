#pragma once
#include "platform/Component.h"

class SaveLoad;

// A map item: a pickup that pays an item or gold when touched, or an obstacle that needs a tool.
class MapItem : public Component {
public:
    int mapItemType = 0;   // 0 an obstacle that needs a tool, 1 a pickup
    int itemToGive = -1;   // the item given; a pickup with none gives gold
    int itemNeeded = -1;   // an obstacle's tool; a gold pickup's (and the treasure's) amount of gold

    // A pickup pays out once and is gone from the map: one of itemToGive, or itemNeeded gold.
    void PickUp(SaveLoad& sl);
};
