#pragma once
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Platform.h"

// The demo window shown until the title screen exists: an animated sprite from a text grid, a greeting in
// each of the four languages, a button that plays a sound and a scrolling list.
void BuildDemoScene(Engine& engine, Platform& platform);

// The demo's own behaviour: its button plays a sound and counts the presses.
class DemoSceneController : public Component {
public:
    int presses = 0;

    void OnStart() override;
    // The sound button's handler.
    void PlaySound(const std::string& effect);
};
