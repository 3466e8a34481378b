#pragma once
#include <memory>
#include <vector>

#include "core/Actor.h"
#include "core/GenericWindow.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class CampBattleWindow;
class CampaignLevel;
class Image;
class SaveLoad;
class Text;

// The auto-battle arena: the player picks one of three fixed levels and up to three heroes, who then fight the
// level's monsters on their own. It pays and saves nothing.
class CampaignWindow : public GenericWindow {
public:
    Ref<SaveLoad> sl;
    Ref<SceneObject> campaignBattleScreen;
    Ref<SceneObject> battleOverMenu;
    Ref<SceneObject> levelChoiceMenu;
    Ref<SceneObject> heroChoiceMenu;
    std::vector<Ref<CampaignLevel>> levels;
    std::vector<std::shared_ptr<Actor>> playerList;
    std::vector<std::shared_ptr<Actor>> enemyList;
    std::vector<std::shared_ptr<Actor>> mal;
    std::vector<Ref<Image>> heroChoiceFaces;
    std::vector<Ref<Text>> heroLevelsText;  // by hero id
    std::vector<int> heroChoices;           // hero ids, in choice order
    Ref<CampBattleWindow> battle;            // the arena's fight, on campaignBattleScreen

    // Takes the story monsters and fills the three level buttons.
    void OnStart() override;
    // Every visit starts with no face shown and the hired heroes' levels.
    void OnShow() override;

    // Fills the level buttons with their fixed monsters.
    void CreateLevelButtons();
    // Hides the choice faces and shows each hired hero's level (unhired heroes' buttons hidden).
    void InitObjectsHeroChoices();
    // Chooses a hero, or takes it back when already chosen; a fourth replaces the third.
    void HeroSelection(int heroNumber);
    // Shows the face of each chosen hero at its choice position.
    void UpdateHeroChoices();
    // Takes back the last choice; nothing when none is chosen.
    void RemoveLastHero();
    // The monsters of level button `level` (0 to 2) will fight; on to the hero choice.
    void LevelChoiceButton(int level);
    // Shows the hero choice.
    void BattleButton(int level);
    // 2: back to the level choice from the result; 1: from the hero choice; 0: the previous window.
    void BackButton(int whichBack);
    // Starts the fight once enough heroes are chosen: at least one, and every hired hero up to three.
    void CheckBattlePreReqs();
    // Sends the chosen heroes into the arena against the chosen level.
    void StartBattle();
    // 3 s after the fight ends, the result panel replaces the arena.
    Routine PopulateBattleOverScreen(std::vector<std::shared_ptr<Actor>> heroList,
                                     std::vector<std::shared_ptr<Actor>> enemyList, bool winLose);

    // The number of hero records above level 0.
    int HiredHeroCount() const;

private:
    void HideFace(size_t position);
};
