#pragma once
#include <vector>

#include "platform/Component.h"

// The story map: its levels, the party walking them and the objects placed on the current level.
class StoryMap : public Component {
public:
    // The party on the story map (hero ids).
    std::vector<int> currentActors;
    // Continue on the kept level and tile instead of the castle's exit.
    bool loadLastMap = false;
    // The party has just left the castle.
    bool exitingCastle = false;

    // Builds the current level and places the party.
    void Reset();
    // Removes what the level build placed; harmless when nothing was built.
    void ClearMapContainer();
    // Takes the party of the next run.
    void SetCurrentActors(std::vector<int> actors);
};
