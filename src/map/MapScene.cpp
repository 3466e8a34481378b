#include "map/MapScene.h"

#include "core/CoreScene.h"
#include "core/GameWindow.h"
#include "core/Helpers.h"
#include "core/SaveLoad.h"
#include "core/SceneLayout.h"
#include "core/StoryWindow.h"
#include "core/TouchManager.h"
#include "map/CustomMapLoader.h"
#include "map/DungeonTopUI.h"
#include "map/MoveCamera.h"
#include "map/MoveInput.h"
#include "map/RandomMapTest.h"
#include "map/StoryMap.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Image.h"
#include "platform/SpriteRenderer.h"

namespace {

const Color night = Color::FromBytes(0x1a, 0x1c, 0x2c);
const Color arrow = Color::FromBytes(0xf4, 0xf4, 0xf4).WithAlpha(0.6f);

// The four arrows, a cross in the lower right corner: each walks the hero while it is held.
SceneObject& LayOutMoveButtons(SceneObject& window, MoveInput& input) {
    SceneObject& pad = UiChild(window, "MoveButtons", {1.f, 0.f}, {-110.f, 110.f}, {180.f, 180.f});
    struct Arrow {
        const char* name;
        Vec2 at;
        int dir;  // 0 left, 1 right, 2 down, 3 up
    };
    for (const Arrow& a : {Arrow{"LeftButton", {-60.f, 0.f}, 0}, Arrow{"RightButton", {60.f, 0.f}, 1},
                           Arrow{"DownButton", {0.f, -60.f}, 2}, Arrow{"UpButton", {0.f, 60.f}, 3}}) {
        Image& image = UiImage(pad, a.name, {0.5f, 0.5f}, a.at, {56.f, 56.f}, arrow);
        auto& button = image.object().AddComponent<Button>();
        button.onPointerDown.Add(&input, &MoveInput::MoveHero, a.dir);
        button.onPointerUp.Add(&input, &MoveInput::MoveReleased);
    }
    return pad;
}

}  // namespace

RandomMapTest& LayOutGameWindow(SceneAssembly& scene) {
    return scene.AddWindow<GameWindow>(Windows::GameWindow).object().AddComponent<RandomMapTest>();
}

StoryMap& LayOutStoryWindow(SceneAssembly& scene, const StoryLevels& levels) {
    StoryWindow& window = scene.AddWindow<StoryWindow>(Windows::StoryWindow);
    SceneObject& object = window.object();
    StoryMap& story = object.AddComponent<StoryMap>();
    story.sw = &window;
    story.sl = scene.core.saveLoad;
    story.storyMaps = levels.storyMaps;
    story.mapContainer = &scene.TopLevel("MapContainer");

    SceneObject& view = scene.TopLevel("Main Camera");
    view.SetPosition({0.f, 0.f, -10.f});
    auto& camera = view.AddComponent<Camera>();
    story.mainCam = &camera;
    story.cameraFollow = &view.AddComponent<MoveCamera>();
    story.tm = &scene.TopLevel("TouchManager").AddComponent<TouchManager>();

    Image& shade = UiImage(object, "NightFader", {0.5f, 0.5f}, {0.f, 0.f}, {4000.f, 4000.f}, night);
    shade.object().SetShown(false);
    story.nightFader = &shade;
    Image& fader = UiImage(object, "Fader", {0.5f, 0.5f}, {0.f, 0.f}, {4000.f, 4000.f}, Color{0.f, 0.f, 0.f, 0.f});
    fader.blocksPointer = false;
    story.fader = &fader;
    // The level-up fireworks: a hidden template copied over the map.
    SpriteRenderer& fireworks = object.CreateChild("FireWorks").AddComponent<SpriteRenderer>();
    fireworks.sprite = SpriteOf("fx_spell");
    fireworks.object().SetShown(false);
    story.fireWorks = &fireworks.object();
    auto& input = object.AddComponent<MoveInput>();
    story.moveInput = &input;
    story.moveButtons = &LayOutMoveButtons(object, input);
    if (Helpers* helper = scene.core.helpers) story.exteriorClouds = helper->exteriorClouds;
    return story;
}

DungeonTopUI& LayOutDungeonTopUI(SceneAssembly& scene) {
    SceneObject& bar = scene.TopLevel("DungeonTopUI");
    bar.SetShown(false);
    auto& topBar = bar.AddComponent<DungeonTopUI>();
    topBar.questReadyImage = &bar.CreateChild("QuestReady");
    topBar.sl = scene.core.saveLoad;
    return topBar;
}
