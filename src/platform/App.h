#pragma once
#include <functional>
#include <string>

#include "platform/Engine.h"
#include "platform/Platform.h"

// Builds a program's scene once the engine layer is up, before the scene starts.
using SceneBuilder = std::function<void(Engine&, Platform&)>;

// The options of play: a window with sound.
PlatformOptions WindowOptions();

// On a desktop the "network" is whether the game's backend service at `url` answers.
void ProbeTheService(const std::string& url);

// Opens the game window, builds the scene, starts it and runs the frame loop until the player quits.
// A start-up error (a missing font, sprite set or sound, malformed data) is printed and gives exit code 1.
int RunApp(const SceneBuilder& build, PlatformOptions options = WindowOptions());

