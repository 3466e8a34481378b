#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

class Image;
class SaveLoad;
class SceneObject;
class Text;

// One hero's button in a team picker (the expedition party, the ship, the defence team): face, level and the
// cover shown while the hero is chosen.
class Dungeon_HeroChoice : public Component {
public:
    Ref<SaveLoad> sl;
    Ref<Image> heroFace;
    Ref<Text> heroLevel;    // its parent image is the level badge
    int heroId = 0;
    Ref<SceneObject> fader; // shown while the hero is in the party being chosen
    int level = 0;          // the hero's level when last filled; the sort key

    // Fills the button from its hero.
    void SetDungHeroButtons();
    // Shows or hides the chosen cover.
    void SetFaderHeroChoosen(bool turnOn);
};
