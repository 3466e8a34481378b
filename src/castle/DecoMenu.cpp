#include "castle/DecoMenu.h"

Decoration* DecoMenu::GetDecoByType(int type, int index) const {
    const auto& set = GetDecoObjArray(type);
    if (index < 0 || index >= static_cast<int>(set.size())) return nullptr;
    return set[static_cast<size_t>(index)].get();
}

void DecoMenu::ResetDecoQuantities() {
    for (const auto* set : {&woodDecos, &treeHouseDecos})
        for (const auto& deco : *set)
            if (deco) deco->decoQuantity = 0;
}
