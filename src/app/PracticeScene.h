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

    // Opens the story map with the battle over it.
    void OnStart() override;
};

// The game core's scene with the practice battle started on its first frame.
void BuildPracticeScene(CoreSession& core, Scenes& scenes);
