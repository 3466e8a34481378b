#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Sprite.h"

class Actor;
class Animator;
class CastleWindow;
class CustomDefMap;
class DailyQuestMenu;
class Def_HeroChoice;
class Def_Levels;
class Def_PartChooser;
class DefenceMap;
class Image;
class Item;
class SaveLoad;
class SceneObject;
class ScrollView;
class Text;

// The defence mode's menu in the castle: the world map of kingdoms, the level panel of one kingdom, the raid and
// present panel, and the team picker that hands kingdom, level and team to a match.
class DefenceMenu : public Component {
public:
    // Defined where the referenced types are complete.
    DefenceMenu();
    ~DefenceMenu() override;

    // The defence tutorial's step is this entry of SaveLoad::miscQuests.
    static constexpr int tutorialQuest = 6;
    static constexpr int maxEnergy = 5;

    Ref<SaveLoad> sl;
    Ref<CastleWindow> cw;
    Ref<DefenceMap> dm;
    Ref<DailyQuestMenu> dqm;
    Ref<SceneObject> worldMapMenu, levelMenu, heroChoiceMenu;
    Ref<SceneObject> toHeroButton;
    Ref<Image> skyDrop;
    Ref<Text> levelText;
    std::vector<Ref<SceneObject>> monsters;  // each with an Image and a child Text (the count)
    std::vector<Ref<Image>> stars;           // three
    std::vector<Sprite> starSprites;         // 0 earned, 1 empty
    std::vector<Ref<Image>> previewTiles;
    Ref<Text> goldText;
    std::vector<Ref<Image>> items;
    Ref<Animator> confetti;
    Ref<SceneObject> confettiFalling;
    Ref<SceneObject> raidButton;
    std::vector<Ref<SceneObject>> cycleButtons;  // 0 previous level, 1 next level
    CustomDefMap* currMap = nullptr;
    int currKingdom = 0, currLevel = 0;
    std::vector<Sprite> islandTileSprites;
    Sprite lockImg;
    int currMapMonPower = 0;
    int previousStars = 0;
    std::vector<std::shared_ptr<Actor>> currMonList;
    std::vector<Ref<Def_PartChooser>> defParts;  // one per kingdom
    Ref<Text> defEnergyText;
    Ref<SceneObject> raidMenu;
    std::vector<Ref<Image>> raidItems;  // child 0 of each: the count
    Ref<Text> raidGoldText;
    Ref<SceneObject> raidCloseButton;

    // The team picker.
    Ref<SceneObject> heroButtonList;
    std::vector<Ref<Def_HeroChoice>> heroButtons;  // entry i: hero id i
    Ref<Text> hi_powerText;
    std::vector<int> currHeroes;  // hero ids in pick order
    std::vector<Ref<Image>> avatarImages;
    Ref<SceneObject> startDefButton;
    std::vector<Sprite> defTypeSprites;  // 0 melee, 1 ranged, 2 ranged magic or healing
    Ref<ScrollView> heroScrollRect;
    // True while the defence tutorial lends hero 1 and its skill.
    bool archressNotUnlocked = false;
    bool archSkillNotUnlocked = false;
    // The scripted picker of the defence tutorial's first match: its pointer hint and the hint's presses.
    Ref<SceneObject> clickHelper;
    bool clickChecker = false;
    int clickHelperTutNum = 0;

    // The world map: every kingdom's button drawn; on the very first visit the stars are cleared and the guide
    // explains. The castle hub's defence entry calls it.
    void OpenDefenceMenu();
    void SetUpDefWorldMap();
    // Kingdom 0, or the kingdom before beaten and the main quest reached.
    bool IsPreviousUnlocked(int kingdom) const;
    // Opens a kingdom, or tells the player what it still waits for.
    void UnlockLevelButtonClicked(int kingdom);
    // Clears a newly opened kingdom's present and stars.
    void ResetDefLevelOnFirstLoad(int kingdom);
    // Opens the present of a fully starred kingdom, else the level panel on its first unstarred level.
    void LevelButtonClicked(int kingdom);
    // The grid preview from the kingdom's tile pictures.
    void DecorateMap();
    // Shows the level currLevel (the argument is not used).
    void LoadNextLevel(int nextLevel);
    // The gold line's range for the current kingdom and level.
    std::pair<int, int> GetLevelGoldAmt() const;
    void SetMonstersAndPower();
    void SetCycleButtons();
    void SetLevelCheckButtons();
    void SetStars();
    // Shows a monster slot's enemy in the monster panel.
    void OnShowMonsterView(int slot);
    // The next or previous level.
    void CycleButtons(bool isRight);
    // Spends one energy on a raid of a three-starred level.
    void RaidButton();
    // The present of the current kingdom: paid and marked taken at once, then animated.
    void OpenPresent();
    // Spends one energy point; the refill countdown starts when the energy was full.
    void ReduceDefEnergy();
    // Hands kingdom, level and team to the match and opens the defence window.
    void StartDefence();
    // Back from a match: the panel refreshed and any new stars shown one by one.
    void WonMatchAddStars();
    // The flags of every kingdom button wave or stand still.
    void TurnOnOffAllFlags(bool turnOn);
    void OnGatherPresentStarPresent(int) {}
    // The panels' back and close buttons: they only hide panels.
    void CloseDefenceMenu();
    void CloseLevelMenu();
    void CloseRaidMenu();
    void CloseHeroChoice();

    // The team picker.
    void ToHeroesButton();
    void ActivateHeroScroll();
    void SortHeroes();
    int DMLevel(int childIndex) const;
    void UpdateAvatars();
    void HeroButtons(int heroId);
    bool CheckHeroInTeam(int heroId) const;
    void SetHeroChoicePowerText();
    void CheckStartButton();
    void RemoveHeroAvatar(int slot);
    // The scripted picker (only while the defence tutorial step is 2): lends hero 1 and its first skill when
    // missing, shows heroes 0, 1 and 2 and walks the player through picking them and starting the match.
    Routine TutorialHeroPicker();
    // Moves a hero's button to a place of the row.
    void GetSetTutHeroButtonLocation(int heroId, int indexToSet);
    // A press on the pointer hint: the first three presses add heroes 0, 1 and 2 when missing from the team.
    void ClickHelperButton();

    // The rewards a raid of the current level draws: the main item at 80 %, a secondary one at 50 % and at 20 %.
    std::vector<std::shared_ptr<Item>> DrawRaidItems() const;

private:
    int Tutorial() const;
    void SetTutorial(int step);
    void SpeakTutorial(int number);
    Def_Levels& Level() const;
    Def_HeroChoice* ButtonOf(int heroId) const;
    void SetChosen(int heroId, bool on);
    Routine OpenPresentCo(int kingdom);
    Routine RaidCo(std::vector<std::shared_ptr<Item>> rewards, std::vector<int> amounts, int gold, bool isRaid);
    Routine MoveConfetti();
    Routine AddStarCo();
    // Places the shown hero buttons side by side in their row order.
    void LayOutHeroRow();
    // The pointer hint shown over an object of the picker.
    void PointHintAt(const SceneObject& target);
    RoutineHandle tutPickerCo;
};
