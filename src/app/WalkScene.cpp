#include "app/WalkScene.h"

#include <stdexcept>
#include <string>

#include "app/CoreSession.h"
#include "core/GenericWindow.h"
#include "core/SaveLoad.h"
#include "core/Windows.h"
#include "map/MapMovementController.h"
#include "map/MapEnemy.h"
#include "map/StoryMap.h"
#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"

namespace {
// A game past the tutorial and the first farm quest, before the map restarts at the castle.
constexpr int tutorialDone = 4;
// A new game starts in the house on this tile.
constexpr int houseLevel = 3, newGameTile = 27;

// Opens the story window once the window manager has started (it opens its first screen as it starts).
class WalkOpener : public Component {
public:
    CoreSession* core = nullptr;

    void OnStart() override { StartRoutine(OpenStory()); }

private:
    Routine OpenStory() {
        co_await Wait::Until([] { return GenericWindow::manager.get() != nullptr; });
        core->Open(static_cast<int>(Windows::StoryWindow));
        Destroy(&object());
    }
};
}  // namespace

SceneObject* WalkScene::hero() const { return story ? story->player.get() : nullptr; }

MapMovementController* WalkScene::walker() const {
    SceneObject* figure = hero();
    return figure ? figure->GetComponent<MapMovementController>() : nullptr;
}

MoveInput* WalkScene::moveInput() const { return story ? story->moveInput.get() : nullptr; }

WalkScene BuildWalkScene(CoreSession& core, WalkStart start) {
    SaveLoad& sl = *core.scene().saveLoad;
    StoryMap& story = *sl.sm;
    const CustomMap* level = start.level >= 0 && start.level < static_cast<int>(story.storyMaps.size())
                                 ? story.storyMaps[static_cast<size_t>(start.level)].get()
                                 : nullptr;
    if (!level) throw std::runtime_error("no story level " + std::to_string(start.level));
    sl.tutorial = tutorialDone;
    sl.currentQuest = start.quest;
    constexpr size_t raft = 63;
    constexpr int raftQuest = 42;
    if (start.quest >= raftQuest && sl.inventory.size() > raft) sl.inventory[raft]->itemQuantity = 1;
    // At the creeper's quest the seven small webs are already cleared.
    constexpr int creeperQuest = 31;
    if (start.quest == creeperQuest)
        for (auto [web, index] : {std::pair{11, 0}, std::pair{11, 1}, std::pair{12, 0}, std::pair{12, 1},
                                  std::pair{14, 0}, std::pair{14, 1}, std::pair{13, 0}})
            if (MapEnemy* record = story.SummonRecord(web, static_cast<size_t>(index))) record->questGoal = 1;
    sl.lastStoryLevel = start.level;
    if (start.tile < 0 && level) start.tile = start.level == houseLevel ? newGameTile : level->nextEntryPoints.front();
    sl.lastStoryTileNum = start.tile;
    story.SetCurrentActors({0});
    story.loadLastMap = true;
    SceneObject& root = story.object().parent() ? *story.object().parent() : story.object();
    root.CreateChild("WalkOpener").AddComponent<WalkOpener>().core = &core;
    return {&story, story.mainCam ? &story.mainCam->object() : nullptr};
}
