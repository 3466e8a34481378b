#pragma once
#include <memory>

#include "castle/CraftMenu.h"
#include "core/Weapon.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class SaveLoad;

// The blacksmith: weapons fortified and evolved, items used and sold; it holds the crafting menu.
class BlackSmithMenu : public Component {
public:
    Ref<SaveLoad> sl;
    Ref<CraftMenu> craftMenu;
    // The hero whose weapon is chosen, and that weapon.
    int currWeaponID = 0;
    std::shared_ptr<Weapon> currWeapon;

    // Chooses a hero's weapon (the card that scrolls under the list's selector).
    void UpdateWeaponChoice(int heroId);

    // Opens the blacksmith's front page.
    void OnBlackSmithOpen();
};
