#pragma once
#include <cstdint>

#include "platform/Ref.h"

class CoreSession;
class RandomMapTest;

// Which floor the shown dungeon is, and the seed its build draws from.
struct DungeonStart {
    int floor = 1;
    uint32_t seed = 1;
};

// The dungeon of the game's scene on a floor, the first hero's figure on its castle. The floor is built from
// the seed once the window manager has started, and the figure and the floor's extras come the frame after.
// Stops (std::runtime_error) on a floor below the deepest one.
Ref<RandomMapTest> BuildDungeonScene(CoreSession& core, DungeonStart start);
