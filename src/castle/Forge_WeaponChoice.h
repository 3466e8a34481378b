#pragma once
#include "core/RecordAssets.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Ref.h"
#include "platform/Text.h"

class Weapon;

// A card of the blacksmith's weapon list: a hero's face, the weapon's picture for its stage and its level.
class Forge_WeaponChoice : public Component {
public:
    int weaponChoice = 0;  // the hero id of the card
    Ref<Text> weaponLevel;
    Ref<Image> weaponImage;  // the hero's face
    Ref<Image> weapImage;

    // Shows the weapon as it stands now and the hero's face.
    void UpdateWeaponScroll(const Weapon& weapon, const Picture& heroFace);
};
