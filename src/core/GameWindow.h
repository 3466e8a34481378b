#pragma once
#include "core/GenericWindow.h"

#include "map/RandomMapTest.h"

// The screen of the random dungeon: opening it builds the run, closing it takes the run down.
class GameWindow : public GenericWindow {
public:
    // The dungeon run on the same object, taken at creation.
    Ref<RandomMapTest> tester;

    void OnCreate() override;
    // Shows the screen, builds the run and lets the camera follow the party.
    void Open() override;
    // Hides the screen, takes the run down and stops the camera follow.
    void Close() override;
};
