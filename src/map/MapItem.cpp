#include "map/MapItem.h"

#include "core/SaveLoad.h"
#include "platform/SceneObject.h"

void MapItem::PickUp(SaveLoad& sl) {
    // The figure steps back onto the tile it came from and may touch the pickup again: it pays only once.
    if (!object().shownSelf()) return;
    object().SetShown(false);
    if (itemToGive >= 0) {
        if (itemToGive < static_cast<int>(sl.inventory.size())) sl.AddItem(itemToGive, 1);
    } else {
        sl.AddGold(itemNeeded);
    }
}
