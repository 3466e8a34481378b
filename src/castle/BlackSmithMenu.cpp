#include "castle/BlackSmithMenu.h"

#include "core/SaveLoad.h"
#include "platform/SceneObject.h"

void BlackSmithMenu::UpdateWeaponChoice(int heroId) {
    currWeaponID = heroId;
    const bool known = sl && heroId >= 0 && heroId < static_cast<int>(sl->heroActors.size()) &&
                       sl->heroActors[static_cast<size_t>(heroId)];
    currWeapon = known ? sl->heroActors[static_cast<size_t>(heroId)]->weapon : nullptr;
}

void BlackSmithMenu::OnBlackSmithOpen() { object().SetShown(true); }
