/*
 * Builds the demo under the engine's root: a camera with an animated sprite, and a canvas of text,
 * buttons and a list. BuildDemoScene makes the controller before the canvas, because the button
 * builders bind its methods as click handlers. A click then runs PlaySound, or ShowScene, which
 * turns the button's scene name into a kind and asks Scenes to switch to it.
 */
#include "app/DemoScene.h"

#include <string>

#include "app/Scene.h"
#include "core/Palette.h"
#include "core/SceneLayout.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Image.h"
#include "platform/ScrollView.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/UiCanvas.h"
#include "platform/UiRect.h"

namespace {
const Color panel = palette::navy;
const Color buttonColor = palette::blue;
const Color rowColor = palette::slate;

// A coloured button with a label filling it; the caller adds its handlers.
Button& LabelledButton(SceneObject& parent, std::string name, Vec2 anchor, Vec2 offset, Vec2 size, std::string text) {
    SceneObject& o = PlaceChild(parent, std::move(name), anchor, offset, size).object();
    o.AddComponent<Image>().color = buttonColor;
    UiLabel(o, "Label", {0.5f, 0.5f}, {}, size, text);
    return o.AddComponent<Button>();
}

void BuildWorld(SceneObject& root) {
    auto& cameraObject = root.CreateChild("Main Camera");
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.orthographicSize = 80.f;
    camera.backgroundColor = palette::ink;

    auto& slime = root.CreateChild("Slime");
    slime.SetPosition({0.f, 10.f, 0.f});
    // The renderer starts on the set's first sprite, so the set must not be empty; the animator
    // loads its controller by the same name.
    slime.AddComponent<SpriteRenderer>().sprite = SpriteSets::Load("demo_slime")[0];
    slime.AddComponent<Animator>(AnimatorController::Load("demo_slime"));
}

void BuildGreetings(SceneObject& canvas) {
    UiLabel(canvas, "Title", {0.5f, 1.f}, {0.f, -24.f}, {500.f, 48.f}, "Lumino", 32);
    const std::vector<std::string> lines = DemoGreetings();
    // The lines lie 28 units apart, at -90, -118, -146 and -174, above the scene buttons at -226.
    for (size_t i = 0; i < lines.size(); ++i)
        UiLabel(canvas, ("Greeting" + std::to_string(i)).c_str(), {0.5f, 1.f}, {0.f, -90.f - 28.f * i}, {500.f, 28.f},
                lines[i]);
}

void BuildSoundButton(SceneObject& canvas, DemoSceneController& controller) {
    LabelledButton(canvas, "SoundButton", {0.5f, 0.5f}, {0.f, -60.f}, {240.f, 48.f}, "Play a sound")
        .onClick.Add(&controller, &DemoSceneController::PlaySound, std::string("coin"), "DemoSceneController::PlaySound");
}

// The way from the demo to the game's own screens, to the walk on a story level and to a practice battle.
void BuildSceneButtons(SceneObject& canvas, DemoSceneController& controller) {
    // At 160 wide and 170 apart, the buttons leave gaps of 10 and span 500 of the canvas's 540
    // units. The scene text has to be a name that SceneKindNamed knows, or the click does nothing.
    const struct {
        const char* name;
        float x;
        const char* label;
        const char* scene;
    } buttons[] = {{"CoreButton", -170.f, "Game screens", "core"}, {"WalkButton", 0.f, "Walk", "walk"},
                   {"BattleButton", 170.f, "Battle", "battle"}};
    for (const auto& b : buttons)
        LabelledButton(canvas, b.name, {0.5f, 1.f}, {b.x, -226.f}, {160.f, 48.f}, b.label)
            .onClick.Add(&controller, &DemoSceneController::ShowScene, std::string(b.scene),
                         "DemoSceneController::ShowScene");
}

void BuildScrollList(SceneObject& canvas) {
    UiRect& view = PlaceChild(canvas, "List", {0.5f, 0.f}, {0.f, 40.f}, {400.f, 300.f});
    view.object().AddComponent<Image>().color = panel;
    auto& scroll = view.object().AddComponent<ScrollView>();
    constexpr int rows = 20;
    constexpr float rowHeight = 40.f;
    // Twenty rows of 40 make 800 units in a view of 300, which leaves 500 to scroll.
    UiRect& content = PlaceChild(view.object(), "Content", {0.5f, 1.f}, {}, {400.f, rows * rowHeight});
    scroll.content = &content;
    for (int i = 0; i < rows; ++i) {
        // Row i has the 40 units below -40 * i and fills 32 of them, with 4 free above and below:
        // row 1 starts at -44 and ends at -76.
        UiRect& row = PlaceChild(content.object(), "Row" + std::to_string(i), {0.5f, 1.f}, {0.f, -i * rowHeight - 4.f},
                            {384.f, rowHeight - 8.f});
        row.object().AddComponent<Image>().color = rowColor;
        // Starting 12 from the left and 360 wide, the label also leaves 12 free at the right of
        // the 384-wide row.
        UiLabel(row.object(), "Label", {0.f, 0.5f}, {12.f, 0.f}, {360.f, rowHeight - 8.f},
                "Entry " + std::to_string(i + 1) + " of the scrolling list")
            .alignment = TextAnchor::MiddleLeft;
    }
}
}  // namespace

std::vector<std::string> DemoGreetings() {
    return {"Hello, adventurer!", "こんにちは、冒険者さん！", "안녕하세요, 모험가님!",
            "Hallo, Abenteurer! Grüße aus dem Schloss."};
}

void DemoSceneController::OnStart() { Audio::PlayMusic(0); }

void DemoSceneController::PlaySound(const std::string& effect) {
    ++presses;
    Audio::PlayEffect(effect);
}

void DemoSceneController::ShowScene(const std::string& name) {
    const auto kind = SceneKindNamed(name);
    // An unknown name, or a controller whose scenes is not set, leaves the demo on screen.
    if (!kind || !scenes) return;
    // The game's screens have no title screen yet: the dialogue window greets the player over the first one.
    scenes->SwitchTo(*kind, *kind == SceneKind::Core ? DemoGreetings() : std::vector<std::string>{});
}

void BuildDemoScene(Engine& engine, Scenes& scenes) {
    SceneObject& root = engine.root();
    BuildWorld(root);
    auto& controller = root.CreateChild("Demo").AddComponent<DemoSceneController>();
    controller.scenes = &scenes;
    auto& canvas = root.CreateChild("Canvas");
    // The offsets and sizes in the canvas builders are in units of this portrait layout.
    canvas.AddComponent<UiCanvas>().referenceResolution = {540.f, 960.f};
    BuildGreetings(canvas);
    BuildSceneButtons(canvas, controller);
    BuildSoundButton(canvas, controller);
    BuildScrollList(canvas);
}
