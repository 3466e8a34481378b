#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

class CastleWindow;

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
    // Set before a tavern recall opens the picker.
    bool isRecallingHeroFromTavern = false;
    Ref<CastleWindow> cw;

    // Shows the start-floor choice with the floors whose checkpoint boss was beaten.
    void OpenDungTeleportMenu();
    // Opens the resume panel of the last story (true) or dungeon (false) run.
    void SetUpLoadLastDungeonMenu(bool isStory);
};
