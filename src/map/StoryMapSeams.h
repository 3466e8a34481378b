#pragma once
#include <functional>

class CustomMap;

// What the story map hands over to screens and scripts that live elsewhere: each is filled where that screen is
// assembled, and one left empty is a quiet no-op (the map goes on as if the screen had closed at once).
struct StoryMapSeams {
    std::function<void()> startBattle;                     // a random encounter on the current level
    std::function<void(int townID)> openTownMenu;          // the town screen
    std::function<void(const CustomMap&)> openFishingMenu;  // the fishing screen with the level's catches
    std::function<void()> openTravelMenu;                  // the raft's travel-or-fish choice
    std::function<void(int tile)> enterFarm;               // the farm screen on a plot
    std::function<void()> tutorialSetUp, questSetUp;       // the scripted objects placed after a build
    std::function<void()> saveOnlineOffline;               // the save made when leaving the farm is refused
};
