#pragma once
#include "platform/Color.h"
#include "platform/Vec.h"

class Dungeon_HeroChoice;
class SaveLoad;
class SceneObject;

// Scene layout of the hero buttons that the team pickers (the expedition party, the ship) list.

// A hero button's sizes: its square, the face on it and the level badge at its foot.
struct HeroButtonLook {
    float side;
    float face;
    Vec2 badge;
    float badgeY;  // the badge's height above the button's foot
    int fontSize;  // of the level
};

// A hero's button at a place of the list: its face, its level on the badge and the cover shown while the hero
// is chosen. The caller adds the button that takes its tap.
Dungeon_HeroChoice& LayOutHeroButton(SceneObject& list, SaveLoad& sl, int heroId, Vec2 at, const HeroButtonLook& look,
                                     Color color);
