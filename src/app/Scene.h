#pragma once
#include "platform/Engine.h"
#include "platform/Platform.h"

// Builds the scene the program shows (the game window and the scene-shot tool both start from here).
void BuildScene(Engine& engine, Platform& platform);
