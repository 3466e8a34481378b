#pragma once
#include <array>
#include <vector>

#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"
#include "platform/Text.h"

class Actor;
class SaveLoad;

// One hero's row of the tavern roster: face, level, stars, tokens, bars and where the hero is.
class TavernHero : public Component {
public:
    Ref<SaveLoad> sl;
    // Mode icons by the hero's mode (1 dungeon run, 2 story run, 3 voyage; entry 0 is never shown).
    std::vector<Sprite> modes;
    Ref<Text> levelTitleText;
    Ref<Text> level;
    // The level at the last refresh; the roster sorts by it.
    int heroLevel = 0;
    Ref<SceneObject> healthBar, magicBar, expBar;
    Ref<Image> currModeImage;
    Ref<Image> face;
    // The picture behind the level, coloured physical or magic.
    Ref<Image> levelBack;
    int heroID = 0;
    // On a row not hired yet: the hire rule holds.
    Ref<Image> readyLevelImage;
    std::array<Ref<Image>, 3> stars;
    Ref<Text> tokens;

    // Fills the row from its hero; readyToUnlock is the hire rule of a hero not hired yet.
    void UpdateInfo(const Actor& hero, bool readyToUnlock);
    void UpdateStarsAndTokens(const Actor& hero);
    // Hides the mode icon (the hero came home).
    void UpdateMode();
    // The row's place among its list's rows.
    int GetTransformIndex() const;
};
