#pragma once
#include "platform/Component.h"

// An entry of the blacksmith's weapon list: the hero whose weapon it shows.
class Forge_WeaponChoice : public Component {
public:
    int weaponChoice = 0;
};
