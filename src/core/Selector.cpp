/*
 * Passes the list entry that touches the marker to the blacksmith or crafting menu.
 */
#include "core/Selector.h"

#include "castle/CraftItem.h"
#include "castle/DecorMenuItem.h"
#include "castle/Forge_WeaponChoice.h"
#include "platform/SceneObject.h"

void Selector::OnContactEnter(SceneObject& other) {
    if (!bm) return;
    // A weapon marker stops here even when the other object is no weapon card, so it does not
    // reach the crafting menu.
    if (object().tag == "BlackSmith") {
        if (const auto* card = other.GetComponent<Forge_WeaponChoice>()) bm->UpdateWeaponChoice(card->weaponChoice);
        return;
    }
    CraftMenu* craft = bm->craftMenu.get();
    if (!craft) return;
    if (isItemOrDeco) {
        if (const auto* row = other.GetComponent<CraftItem>()) craft->UpdateCraftItem(row->itemIndex);
    } else if (const auto* row = other.GetComponent<DecorMenuItem>()) {
        craft->UpdateDecorItem(row->decorID);
    }
}
