#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Engine.h"

class Scenes;

// The demo window shown until the title screen exists: an animated sprite from a text grid, a greeting in
// each of the four languages, a button that plays a sound, three buttons that show the game's own screens, the
// walk on a story level and a practice battle, and a scrolling list.
void BuildDemoScene(Engine& engine, Scenes& scenes);

// The demo's greeting in each of the four languages; the game's screens open with it in the dialogue window.
std::vector<std::string> DemoGreetings();

// The demo's own behaviour: its button plays a sound and counts the presses, three others change the scene.
class DemoSceneController : public Component {
public:
    int presses = 0;
    Scenes* scenes = nullptr;  // outlives the engine

    void OnStart() override;
    // The sound button's handler.
    void PlaySound(const std::string& effect);
    // The handler of the buttons that change the scene: "core", "walk" or "battle".
    void ShowScene(const std::string& name);
};
