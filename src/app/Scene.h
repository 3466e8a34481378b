#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/CoreSession.h"
#include "app/WalkScene.h"
#include "platform/Engine.h"
#include "platform/Platform.h"

// The scenes the program can show: the game on the player's own save (what the program opens with), the demo
// window, the game core's screens on a save of their own (for looking at them), the walk on a story level, the
// practice battle over the story map, that battle won at once (its result screen) and a lost story run (the
// game-over window).
enum class SceneKind { Game, Demo, Core, Walk, Battle, Result, GameOver };

// The scene of a name: "demo", "core", "walk", "battle", "result" or "gameover"; none for any other (the player's
// save has no name, so no tool opens it by accident).
std::optional<SceneKind> SceneKindNamed(std::string_view name);

// Builds the program's scenes (the game window and the scene-shot tool both go through here) and keeps what
// the shown one needs beside the engine: the core's stores and records. Made before the engine and ended after
// it, so the scene's objects never outlive what they use.
class Scenes {
public:
    Scenes();
    ~Scenes();
    Scenes(const Scenes&) = delete;
    Scenes& operator=(const Scenes&) = delete;

    // Builds a scene below the engine's root, which holds no other scene (or only objects being destroyed).
    void Build(Engine& engine, Platform& platform, SceneKind kind);
    // The same in the engine of the last build.
    void Build(SceneKind kind);
    // Replaces the shown scene: every object of the scene is destroyed now and the other scene is built on the
    // next frame, once they are gone, so that nothing of the new scene meets the old one. The pages of a message
    // are shown in the dialogue window over the core's first screen.
    void SwitchTo(SceneKind kind, std::vector<std::string> message = {});

    // Where the next walk begins.
    void SetWalkStart(WalkStart start) { walkStart = start; }

    SceneKind shown() const { return kind; }
    // The game's scene (the player's or the core's) while it is shown (the walk is on its story window, the
    // practice battle over it), else null.
    CoreSession* core() const { return coreSession.get(); }
    // The walk while it is shown, else null.
    const WalkScene* walk() const { return walkScene ? &*walkScene : nullptr; }

private:
    Engine* engine = nullptr;
    Platform* platform = nullptr;
    SceneKind kind = SceneKind::Demo;
    std::unique_ptr<CoreSession> coreSession;
    std::unique_ptr<CoreSession> leaving;  // the core of a scene being destroyed, kept until its objects are gone
    std::optional<WalkScene> walkScene;
    WalkStart walkStart;
};
