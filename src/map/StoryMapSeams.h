#pragma once
#include <functional>
#include <vector>

class CustomMap;

// What the story map hands over to screens and scripts that live elsewhere: each is filled where that screen is
// assembled, and one left empty is a quiet no-op (the map goes on as if the screen had closed at once).
struct StoryMapSeams {
    std::function<void(int townID)> openTownMenu;          // the town screen
    std::function<void(const CustomMap&)> openFishingMenu;  // the fishing screen with the level's catches
    std::function<void(int tile)> enterFarm;               // the farm screen on a plot
    std::function<void()> questSetUp;                      // the level's stage-series spots, placed after a build
    // After a won stage of a stage series: the spot's progress and its menu.
    std::function<void()> stageBattleWon;
    // Whether the stage-series menu is shown: the top bar then stays hidden after a battle.
    std::function<bool()> stageMenuShown;
    // The hidden stage-series menu when the party is defeated.
    std::function<void()> hideStageMenu;
    // The towns' kill quests count the ids of a battle's monsters.
    std::function<void(const std::vector<int>& monsterIds)> countTownKills;
};
