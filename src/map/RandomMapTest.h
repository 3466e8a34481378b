// The dungeon: RandomMapTest is the run of random floors a party walks down, the game's dungeon mode.
#pragma once
#include <vector>

#include "platform/Component.h"

// The dungeon run, built anew each time its screen (the game window) opens.
class RandomMapTest : public Component {
public:
    // The party of the run (hero ids), handed over by the castle.
    std::vector<int> currentActors;
    // Continue the kept run instead of starting on the first floor.
    bool loadLastMap = false;

    // Builds the run for the party.
    void Reset();
    // Takes the run down; harmless when nothing was built.
    void Shutdown();
    // Takes the party of the next run.
    void SetCurrentActors(std::vector<int> actors);
};
