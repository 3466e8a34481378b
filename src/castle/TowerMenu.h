#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "castle/SkillTreeMenu.h"
#include "castle/TowerHeroChoice.h"
#include "core/PlayAnim.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/ScrollView.h"

class Ability;
class Actor;
class Helpers;
class SaveLoad;
class Text;

// The mage tower: a hero is chosen, then its skill tree is opened or its abilities raised at the altar.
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
    // The hero view's veil, lifting off the chosen hero and falling back over it, and the mist at its feet,
    // playing while a hero is chosen.
    Ref<Image> upperFader;
    Ref<PlayAnim> lowerFaderAnim;
    int currHeroId = 0;
    // The hero view's marks: [0] skill points to spend, [1] an ability to raise.
    std::array<Ref<SceneObject>, 2> upImages;
    int currMenu = HeroChoice;

    // The magic altar: the chosen hero's abilities, one ability's information and its upgrade panel.
    Ref<SceneObject> magicAltermenu;
    std::array<Ref<Image>, 3> abilitiesButtonsImages;
    std::array<Ref<SceneObject>, 3> abilityButtons;
    std::array<Ref<Text>, 3> abilityLevels;
    Ref<Text> heroName;
    std::shared_ptr<Ability> currAbi;
    int currAbilityIndex = 0;
    Ref<SceneObject> abilityInfoMenu;
    // [0] name, [1] level, [2] description, [3] mana, [4] cooldown, [5] turns, [6] amount.
    std::array<Ref<Text>, 7> infoTexts;
    Ref<Image> infoImage;
    Ref<SceneObject> abilityExpBar, abilityExpBar2;
    Ref<SceneObject> abilityUpMenu;
    Ref<Image> upImage;
    // Needs: [0] gold, [1] cloth, [2] hero level, [3] mage tower level.
    std::array<Ref<Text>, 4> upItemsNeeded;
    std::array<Ref<Text>, 4> upCurrStats, upNextStats;
    // [0] opens the upgrade panel, [1] upgrades.
    std::array<Ref<SceneObject>, 2> upButtons;
    Ref<SceneObject> levelUpAnim;
    Ref<Text> requireNotMetText;

    // The monster book: its panel, the entry template, the entries' parent and its scroll.
    Ref<SceneObject> viewMonsterMenu, monsterViewObj, monParent;
    Ref<ScrollView> monScroll;
    // Where the book's entries stand: columns of a line, and the step between entries.
    int monstersPerLine = 5;
    float monStep = 88.f;

    // Each time the tower shows: a button for every owned hero, with its ready mark.
    void OnShow() override { SetUpLevel(); }
    void SetUpLevel();
    // The marks of heroes with points to spend or an ability to raise; the flags are only ever set here.
    void CheckIfAnyHeroesReady();
    void OnHeroButtonClicked(int heroId);
    // While the knight is at level 2 with nothing in its first nodes, the guide points at the altar.
    void TutorialOnLoad();
    void OpenSkillTree();
    // One step back: tree to hero, hero to the choice, the choice closes the tower.
    void BackButton();

    // The altar opens once the hero knows its first ability.
    void OpenMagicAlter();
    // A button for each ability the hero knows, with its level.
    void SetAbilityButtons();
    void OnOpenAbilityInfo(int abilityIndex);
    // Mana, cooldown, turns and amount of the open ability at a level.
    void SetAbilityInfoTexts(int level, const std::array<Ref<Text>, 4>& texts);
    // What the next level needs against what is held.
    void OnOpenUpgradeAbilityMenu();
    // Raises the open ability a level, paying gold and cloth; nothing while a need is not met.
    void OnUpgradeAbilityButton();
    void ExitMagicMenu();
    // White when what is held meets the need; red otherwise, and the upgrade is refused.
    void SetTextColor(int need, int have, Text& text);
    // Whether an ability of a hero can still be raised some day: known, and below the highest level.
    static bool CanEverLevel(const Actor& hero, size_t ability);
    // Whether the hero holds everything the open ability's next level needs.
    bool UpgradeNeedsMet() const;

    // The book's entries, made again after every load: story, dungeon and special monsters, then the bosses.
    void SetUpMonstersOneTime();
    // Opens the book at its top, every entry light once its monster was met.
    void OpenViewMonsterMenu();

private:
    // Starts a fade of one of the hero view's pictures, ending the one it ran before: two fades on a picture
    // would pull its alpha both ways and never end.
    void Fade(RoutineHandle& running, Routine fade);
    Actor& ChosenHero() const;
    bool AnyAbilityReady(const Actor& hero) const;

    RoutineHandle heroFade, faderFade;
};
