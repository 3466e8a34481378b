#pragma once
#include <vector>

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

    // What every picker of up to three heroes does with the buttons (index = hero id).
    using Buttons = std::vector<Ref<Dungeon_HeroChoice>>;
    // A hero's button: in or out of the party; a fourth hero takes the third slot.
    static void ToggleInParty(std::vector<int>& party, const Buttons& buttons, int heroId);
    // A party slot: its hero leaves the party; false for an empty slot.
    static bool RemoveFromParty(std::vector<int>& party, const Buttons& buttons, int slot);
    // Orders the list's buttons by the level they were last filled with, highest first; equal levels keep
    // their order.
    static void SortByLevel(SceneObject& list);
};
