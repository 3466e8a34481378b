#pragma once
#include <vector>

#include "defence/CustomDefMap.h"
#include "platform/Component.h"

// The defence world map of kingdoms and the match played on it.
class DefenceMap : public Component {
public:
    // The kingdoms in order.
    std::vector<CustomDefMap> defenceMaps;
    // The match is paused: walkers and timed moves wait.
    bool paused = false;

    // Back to the castle, every other screen closed.
    void CloseToCastle();
};
