#include "castle/CraftMenu.h"

#include "core/Helpers.h"
#include "core/SaveLoad.h"
#include "text/Language.h"

namespace {
constexpr int crateDecoration = 13;
constexpr int lastQuestBeforeDecorations = 50;
}  // namespace

void CraftMenu::UpdateCraftItem(int itemID) {
    const bool known = sl && itemID >= 0 && itemID < static_cast<int>(sl->inventory.size());
    currItem = known ? sl->inventory[static_cast<size_t>(itemID)] : nullptr;
}

void CraftMenu::UpdateDecorItem(int decoID) {
    if (sl && decoID != crateDecoration && sl->currentQuest <= lastQuestBeforeDecorations) {
        sl->OutputMessage(CurrentText(Language::craftCrateFirst), Helpers::yellow);
        return;
    }
    currDecoID = decoID;
}
