#pragma once
#include "platform/Component.h"

class CoreSession;
class Scenes;

// The practice battle over the story map, on a fixed seed: how the demo window, and scene-shot, show a battle.
// When the battle ends the demo window comes back.
class PracticeStarter : public Component {
public:
    static constexpr unsigned seed = 7;

    CoreSession* core = nullptr;  // outlive the scene's objects
    Scenes* scenes = nullptr;
    bool wonAtOnce = false;       // every monster falls at the start: the result screen follows

    // Opens the story map with the battle over it.
    void OnStart() override;
};

// A story run lost with 101 gold gathered by a party of three: the game-over window settles it.
class GameOverStarter : public Component {
public:
    CoreSession* core = nullptr;
    void OnStart() override;
};

// The game core's scene with the practice battle started on its first frame, optionally won at once.
void BuildPracticeScene(CoreSession& core, Scenes& scenes, bool wonAtOnce = false);
// The game core's scene with the game-over window of a lost story run.
void BuildGameOverScene(CoreSession& core);
