#pragma once
#include "core/GenericWindow.h"

#include "map/StoryMap.h"

// The screen of the story map: opening it builds the current level, closing it clears what was placed.
class StoryWindow : public GenericWindow {
public:
    // The story map on the same object, taken at creation.
    Ref<StoryMap> story;

    void OnCreate() override;
    // Shows the screen, builds the level and lets the camera follow the party.
    void Open() override;
    // Hides the screen, clears the level and stops the camera follow.
    void Close() override;
};
