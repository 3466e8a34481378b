#pragma once
#include <memory>
#include <vector>

#include "core/Item.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Ref.h"

// The pop-up that shows the pictures of newly gained items.
class ItemGain : public Component {
public:
    Ref<Image> itemImage;
    std::vector<std::shared_ptr<Item>> itemList;

    // Shows the pop-up for the items, the first one's picture first.
    void SummonItemGain(std::vector<std::shared_ptr<Item>> items);
};
