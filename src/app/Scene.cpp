/*
 * Shows one scene at a time below the engine's root and swaps scenes in two steps. SwitchTo
 * destroys the old objects, parks their core and leaves a SceneLoader behind; a frame later the
 * loader calls the short Build, which reuses the stored engine and platform, frees the parked core
 * and makes the next scene.
 */
#include "app/Scene.h"

#include "app/DemoScene.h"
#include "app/PracticeScene.h"
#include "app/SceneLoader.h"
#include "core/SaveLoad.h"
#include "platform/DataFolder.h"

std::optional<SceneKind> SceneKindNamed(std::string_view name) {
    if (name == "demo") return SceneKind::Demo;
    if (name == "core") return SceneKind::Core;
    if (name == "walk") return SceneKind::Walk;
    if (name == "battle") return SceneKind::Battle;
    if (name == "result") return SceneKind::Result;
    if (name == "gameover") return SceneKind::GameOver;
    return std::nullopt;
}

Scenes::Scenes() = default;
Scenes::~Scenes() = default;

void Scenes::Build(Engine& target, Platform& layer, SceneKind next) {
    engine = &target;
    platform = &layer;
    kind = next;
    // What the scene before used is let go only now, after its objects are gone.
    leaving.reset();
    coreSession.reset();
    walkScene.reset();
    // The mode is a static, so it outlives the core: without this reset, the Story mode set by a
    // lost run would carry over into the next scene.
    SaveLoad::currGameMode = GameMode::Dungeon;
    switch (next) {
        case SceneKind::Demo: BuildDemoScene(target, *this); break;
        case SceneKind::Game: {
            // Only this case names a save folder; the other core scenes are built with the default
            // keys.
            CoreSession::Keys keys;
            keys.saveFolder = DataFolder::Path();
            coreSession = std::make_unique<CoreSession>(target, layer.options().dataFolder, keys);
            break;
        }
        case SceneKind::Core: coreSession = std::make_unique<CoreSession>(target, layer.options().dataFolder); break;
        case SceneKind::Walk:
            coreSession = std::make_unique<CoreSession>(target, layer.options().dataFolder);
            walkScene = BuildWalkScene(*coreSession, walkStart);
            break;
        case SceneKind::Battle:
        case SceneKind::Result:
            coreSession = std::make_unique<CoreSession>(target, layer.options().dataFolder);
            BuildPracticeScene(*coreSession, *this, next == SceneKind::Result);
            break;
        case SceneKind::GameOver:
            coreSession = std::make_unique<CoreSession>(target, layer.options().dataFolder);
            BuildGameOverScene(*coreSession);
            break;
    }
}

void Scenes::Build(SceneKind next) {
    if (engine && platform) Build(*engine, *platform, next);
}

void Scenes::SwitchTo(SceneKind next, std::vector<std::string> message) {
    if (!engine) return;
    SceneObject& root = engine->root();
    for (SceneObject* object : root.Children()) Destroy(object);
    // Moved rather than freed, because objects awaiting destruction may still use it. From here
    // until the next build core() returns null.
    leaving = std::move(coreSession);
    walkScene.reset();
    // Made after the loop above, or the loader would be destroyed together with the old scene.
    auto& loader = root.CreateChild("SceneLoader").AddComponent<SceneLoader>();
    loader.scenes = this;
    loader.kind = next;
    loader.message = std::move(message);
}
