#pragma once
#include <vector>

#include "core/SaveLoad.h"

#include "core/GenericWindow.h"
#include "defence/DefenceMenu.h"
#include "map/RandomMapTest.h"
#include "map/StoryMap.h"
#include "platform/Text.h"

// The castle hub: the screen from which every castle menu, the maps and the defence mode are reached.
class CastleWindow : public GenericWindow {
public:
    Ref<SaveLoad> sl;
    // The defence energy followed by " / 5".
    Ref<Text> defEnergyText;
    // The time to the next energy point; shown while the energy refills.
    Ref<Text> defEnergyTimeText;
    // The map kind the party picker serves: true the story map, false the dungeon.
    bool isStoryMap = false;
    // The tutorial's pointing hand.
    Ref<SceneObject> clickHelper;
    Ref<RandomMapTest> rmt;
    Ref<StoryMap> storyMap;
    // The object holding the party picker.
    Ref<SceneObject> dungeonMenu;
    // The party handed to a map.
    std::vector<int> dungeonActors;
    Ref<SceneObject> shipMenu;
    Ref<SceneObject> blackSmithMenu;
    Ref<SceneObject> settingsMenu;
    Ref<SceneObject> tavernMenu;
    Ref<SceneObject> mageTowerMenu;
    Ref<DefenceMenu> defenceMenu;
    // Per building, its upgrade pictures on the castle; picture j shows from level j + 1 on.
    std::vector<std::vector<Ref<SceneObject>>> buildingUpgradeImages;

    // Sends home every hero out on the map kind of isStoryMap and credits part of that run's gold.
    void RecallAllHeroes();
    // Shows each building's upgrade pictures up to its level.
    void SetCastleUpgradeImages();
};
