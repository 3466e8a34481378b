#include "core/Item.h"

#include "platform/Random.h"

int Item::DropChance(int rarity) {
    static constexpr int chances[] = {90, 70, 55, 40, 25, 10, 100};
    return rarity >= 0 && rarity <= 6 ? chances[rarity] : 0;
}

const std::string& Item::GetItemName() const { return CurrentText(itemName); }

std::string Item::GetItemInfo() const {
    std::string info = CurrentText(itemInfos);
    if (itemAmount > 0) info += "\n { " + std::to_string(itemAmount) + " }";
    return info;
}

bool Item::RollForItem() const { return Random::Shared().Range(0, 100) < DropChance(itemRarity); }

bool Item::ReduceDurability() {
    toolDurability.x -= 1.f;
    if (toolDurability.x > 0.f) return false;
    itemQuantity -= 1;
    if (itemQuantity > 0) toolDurability.x = toolDurability.y;
    return true;
}

void Item::CheckQuantityDurability() {
    if (isCraftable && itemQuantity >= 1 && toolDurability.x < 1.f) toolDurability.x = toolDurability.y;
}

void Item::CheckToolOnLoad() {
    if (itemQuantity < 0) itemQuantity = 0;
    CheckQuantityDurability();
}
