#include "map/MapScene.h"

#include "core/CoreScene.h"
#include "core/SaveLoad.h"
#include "core/GameWindow.h"
#include "core/StoryWindow.h"
#include "map/DungeonTopUI.h"
#include "map/RandomMapTest.h"
#include "map/StoryMap.h"

RandomMapTest& LayOutGameWindow(SceneAssembly& scene) {
    return scene.AddWindow<GameWindow>(Windows::GameWindow).object().AddComponent<RandomMapTest>();
}

StoryMap& LayOutStoryWindow(SceneAssembly& scene) {
    return scene.AddWindow<StoryWindow>(Windows::StoryWindow).object().AddComponent<StoryMap>();
}

DungeonTopUI& LayOutDungeonTopUI(SceneAssembly& scene) {
    SceneObject& bar = scene.TopLevel("DungeonTopUI");
    bar.SetShown(false);
    auto& topBar = bar.AddComponent<DungeonTopUI>();
    topBar.questReadyImage = &bar.CreateChild("QuestReady");
    topBar.sl = scene.core.saveLoad;
    return topBar;
}
