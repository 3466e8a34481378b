#pragma once
#include <memory>
#include <vector>

#include "core/Item.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

// The pop-up that shows the pictures of newly gained items one after another, each with a pop, then hides.
class ItemGain : public Component {
public:
    Ref<Image> itemImage;
    std::vector<std::shared_ptr<Item>> itemList;

    // Shows the pop-up and cycles through the items.
    void SummonItemGain(std::vector<std::shared_ptr<Item>> items);
    // Each item's picture pops in turn; after the last the pop-up hides itself.
    Routine CycleItems();

    void OnCreate() override;
    // Puts the picture back to its size: a gain given while another pops runs two pops on it at once.
    void OnHide() override;

private:
    Vec3 restScale{1.f, 1.f, 1.f};
};
