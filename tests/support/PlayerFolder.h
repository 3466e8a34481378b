#pragma once
#include <string>

#include "app/Scene.h"
#include "platform/TempFolder.h"
#include "support/ScopedEnvironment.h"

// The player's data folder, made before the scenes and the engine and ended after them.
struct PlayerFolder {
    TempFolder folder;
    ScopedEnvironment dataHome{"LUMINO_DATA_HOME", folder.path().string()};
    ScopedEnvironment passPhrase{"LUMINO_PASS_PHRASE", std::string("player folder test")};
    Scenes scenes;
};
