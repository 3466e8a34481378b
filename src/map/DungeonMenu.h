#pragma once
#include <vector>

#include "map/Dungeon_HeroChoice.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Ref.h"
#include "platform/Text.h"

class CastleWindow;
class SaveLoad;
class TavernMenu;

// The expedition party picker inside the castle: the heroes chosen for the story map or the dungeon, the
// resume panel of a run still under way and the dungeon's start-floor choice.
class DungeonMenu : public Component {
public:
    // The chosen hero ids, in party order.
    std::vector<int> currentActors;
    // The resume panel of the run under way.
    Ref<SceneObject> loadLastDungeonMenu;
    // The dungeon's start-floor choice; floor buttons 1 and 2 need the first and the second checkpoint boss.
    Ref<SceneObject> dungTeleportMenu;
    std::vector<Ref<SceneObject>> teleportFloorButtons;
    // Set before a tavern recall opens the picker, with the kind of the recalled hero's run.
    bool isRecallingHeroFromTavern = false;
    bool recallingStoryRun = false;
    Ref<TavernMenu> tavern;
    // The start-over confirmation and its gold kept.
    Ref<SceneObject> confirmLoadLastMenu;
    Ref<Text> confirmGoldText;
    Ref<CastleWindow> cw;
    Ref<SaveLoad> sl;
    std::vector<Ref<Image>> heroAvatars;              // the three party slots' pictures
    std::vector<Ref<Text>> levelAmounts;              // their levels
    std::vector<Ref<Dungeon_HeroChoice>> heroButtons; // index = hero id
    Ref<SceneObject> heroButtonList;                  // the buttons' parent, in shown order

    // Each time the picker is shown: an empty party, a button for every hero at home, sorted by level.
    void SetUpLevel();
    // A hero's button: in or out of the party; a fourth hero takes the third slot.
    void HeroButtons(int heroId);
    // A party slot: its hero leaves the party.
    void RemoveHeroAvatar(int heroSlot);
    void UpdateAvatars();
    bool CheckHeroInTeam(int heroId) const;
    // The buttons by level, highest first; equal levels keep their order.
    void SortHeroes();

    void OnShow() override { SetUpLevel(); }

    // Shows the start-floor choice with the floors whose checkpoint boss was beaten.
    void OpenDungTeleportMenu();
    // Opens the resume panel of the last story (true) or dungeon (false) run.
    void SetUpLoadLastDungeonMenu(bool isStory);
    // The start-over confirmation with the gold the run keeps: the share shown for the castle's map kind, or,
    // for a tavern recall, what ending the recalled hero's run pays.
    void OpenLoadLastDungeonConfirmMenu();
    // The confirmation's yes: a tavern recall ends the hero's run; otherwise the run's heroes come home.
    void StartNewMapOpenHeroSelection();
    // The confirmation's no; a tavern recall also closes the picker.
    void CloseConfirmLoadLastMenu();
};
