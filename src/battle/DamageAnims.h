#pragma once
#include <vector>

#include "core/RecordAssets.h"

// The slash frames a tower-defence hero plays when it takes damage.
class DamageAnims {
public:
    std::vector<Picture> slashAnim;

    // The frames of an animation type: the slash for 0, none for any other.
    std::vector<Picture> GetDmgAnim(int animType) const { return animType == 0 ? slashAnim : std::vector<Picture>{}; }
};
