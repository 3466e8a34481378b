#include "core/ItemGain.h"

#include "core/RecordAssets.h"
#include "platform/Sprite.h"
#include "platform/SceneObject.h"

void ItemGain::SummonItemGain(std::vector<std::shared_ptr<Item>> items) {
    object().SetShown(true);
    itemList = std::move(items);
    if (itemImage && !itemList.empty() && itemList.front()) itemImage->sprite = SpriteOf(itemList.front()->itemImage);
}
