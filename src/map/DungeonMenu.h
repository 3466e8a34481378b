#pragma once
#include <vector>

#include "map/Dungeon_HeroChoice.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Ref.h"
#include "platform/Text.h"

class CastleWindow;
class SaveLoad;
class StoryMap;
class TavernMenu;

// The expedition party picker inside the castle: the heroes chosen for the story map or the dungeon, the
// resume panel of a run still under way and the dungeon's start-floor choice.
class DungeonMenu : public Component {
public:
    // The chosen hero ids, in party order.
    std::vector<int> currentActors;
    // The resume panel of the run under way: its titles, floor or chapter, gold and the faces of the party out.
    Ref<SceneObject> loadLastDungeonMenu;
    Ref<Text> levelText, levelAmount, goldAmount, title, topTitle;
    std::vector<Ref<Image>> heroFaces;
    // The start-over confirmation, with the gold kept.
    Ref<SceneObject> confirmNewMapMenu;
    Ref<Text> halfGoldAmount;
    // The map top bar and its open panel, hidden when the party leaves a map for the castle.
    Ref<SceneObject> dungeonTopUI, dungeonTopUIMenu;
    // The dungeon's start-floor choice; floor buttons 1 and 2 need the first and the second checkpoint boss.
    Ref<SceneObject> dungTeleportMenu;
    std::vector<Ref<SceneObject>> teleportFloorButtons;
    // Set before a tavern recall opens the picker.
    bool isRecallingHeroFromTavern = false;
    // The kind of the recalled hero's run (true the story map); its confirmation shows what ending it pays.
    bool recallingStoryRun = false;
    Ref<CastleWindow> cw;
    Ref<SaveLoad> sl;
    Ref<TavernMenu> tm;
    Ref<StoryMap> sm;
    std::vector<Ref<Image>> heroAvatars;              // the three party slots' pictures
    std::vector<Ref<Text>> levelAmounts;              // their levels
    std::vector<Ref<SceneObject>> healthBars, mpBars, statBarSets;  // their bars and the holder of both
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
    // The resume panel's "New": asks whether to start over, showing the gold that would be kept.
    void OpenLoadLastDungeonConfirmMenu();
    // Yes: the party out comes home with part of its gold (or the tavern recalls its hero) and the picking starts.
    void StartNewMapOpenHeroSelection();
    // No: back to the resume panel (or, for the tavern, out of the picker).
    void CloseConfirmLoadLastMenu();
    // The picker's close button.
    void CloseDungeonMenu();
    // Leaves a map for the castle; the party stays out and its run stays saved.
    void CloseDungeonToCastle();

private:
    // The chapter of the story level the party out stands on.
    int StoryChapter() const;
};
