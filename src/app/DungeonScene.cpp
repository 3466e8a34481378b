#include "app/DungeonScene.h"

#include <stdexcept>
#include <string>

#include "app/CoreSession.h"
#include "castle/CastleWindow.h"
#include "core/GenericWindow.h"
#include "core/SaveLoad.h"
#include "core/Windows.h"
#include "map/RandomMapTest.h"
#include "platform/Component.h"
#include "platform/Random.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"

namespace {
// Opens the dungeon once the window manager has started (it opens its first screen as it starts).
class DungeonOpener : public Component {
public:
    CoreSession* core = nullptr;
    uint32_t seed = 1;

    void OnStart() override { StartRoutine(OpenDungeon()); }

private:
    Routine OpenDungeon() {
        co_await Wait::Until([] { return GenericWindow::manager.get() != nullptr; });
        Random::Shared().InitState(seed);
        core->Open(static_cast<int>(Windows::GameWindow));
        Destroy(&object());
    }
};
}  // namespace

Ref<RandomMapTest> BuildDungeonScene(CoreSession& core, DungeonStart start) {
    SaveLoad& sl = *core.scene().saveLoad;
    RandomMapTest& dungeon = *sl.cw->rmt;
    if (start.floor < 1 || start.floor > sl.lowestDungLevel)
        throw std::runtime_error("no dungeon floor " + std::to_string(start.floor) + "; floors run from 1 to " +
                                 std::to_string(sl.lowestDungLevel));
    dungeon.SetCurrentActors({0});
    // Built as a descent onto the floor, so that no saved run decides it.
    dungeon.currentLevel = start.floor;
    dungeon.descending = true;
    SceneObject& root = dungeon.object().parent() ? *dungeon.object().parent() : dungeon.object();
    auto& opener = root.CreateChild("DungeonOpener").AddComponent<DungeonOpener>();
    opener.core = &core;
    opener.seed = start.seed;
    return &dungeon;
}
