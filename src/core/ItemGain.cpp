#include "core/ItemGain.h"

#include "core/Helpers.h"
#include "core/RecordAssets.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"

void ItemGain::SummonItemGain(std::vector<std::shared_ptr<Item>> items) {
    object().SetShown(true);
    itemList = std::move(items);
    StartRoutine(CycleItems());
}

void ItemGain::OnCreate() {
    if (itemImage) restScale = itemImage->object().localScale();
}

void ItemGain::OnHide() {
    if (itemImage) itemImage->object().SetLocalScale(restScale);
}

Routine ItemGain::CycleItems() {
    // Walks the list by position: a second gain while this one runs replaces the list under it.
    for (size_t i = 0; i < itemList.size(); ++i) {
        if (itemList[i]) itemImage->sprite = SpriteOf(itemList[i]->itemImage);
        co_await Helpers::BloatObject(&itemImage->object(), 0.03f, 3.f);
    }
    object().SetShown(false);
}
