#pragma once
#include <array>
#include <vector>

#include "castle/SkillTreeMenu.h"
#include "castle/TowerHeroChoice.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Ref.h"

class Helpers;
class SaveLoad;

// The mage tower: a hero is chosen, then its skill tree is opened.
class TowerMenu : public Component {
public:
    enum Menus { HeroChoice = 0, HeroView = 1, SkillTree = 2 };

    Ref<SaveLoad> sl;
    Ref<Helpers> helper;
    // Index = hero id.
    std::vector<Ref<TowerHeroChoice>> heroButtons;
    Ref<SkillTreeMenu> skillTreeMenu;
    Ref<SceneObject> heroSelectionMenu, heroView;
    // [0] the chosen hero's picture, [1] what is shown with it.
    std::array<Ref<Image>, 2> currHeroImage;
    int currHeroId = 0;
    // The hero view's marks: [0] skill points to spend, [1] an ability to raise.
    std::array<Ref<SceneObject>, 2> upImages;
    int currMenu = HeroChoice;

    // Each time the tower shows: a button for every owned hero, with its ready mark.
    void OnShow() override { SetUpLevel(); }
    void SetUpLevel();
    // The marks of heroes with points to spend or an ability to raise; the flags are only ever set here.
    void CheckIfAnyHeroesReady();
    void OnHeroButtonClicked(int heroId);
    void OpenSkillTree();
    // One step back: tree to hero, hero to the choice, the choice closes the tower.
    void BackButton();
};
