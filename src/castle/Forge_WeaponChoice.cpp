/*
 * Refreshes a weapon card; a part left unset is skipped.
 */
#include "castle/Forge_WeaponChoice.h"

#include <string>

#include "core/Weapon.h"

void Forge_WeaponChoice::UpdateWeaponScroll(const Weapon& weapon, const Picture& heroFace) {
    // A weapon of level 1 reads "+0".
    if (weaponLevel) weaponLevel->text = "+" + std::to_string(weapon.level - 1);
    if (weaponImage) weaponImage->sprite = SpriteOf(heroFace);
    if (weapImage) weapImage->sprite = SpriteOf(weapon.GetWeaponImage());
}
