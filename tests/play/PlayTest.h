#pragma once
#include <string>

#include "app/Scene.h"
#include "platform/Platform.h"
#include "platform/TempFolder.h"
#include "play/ScriptedPlayer.h"
#include "support/EngineTest.h"
#include "support/ScopedEnvironment.h"

// The player's data folder, made before the scenes and the engine and ended after them.
struct PlayerFolder {
    TempFolder folder;
    ScopedEnvironment dataHome{"LUMINO_DATA_HOME", folder.path().string()};
    ScopedEnvironment passPhrase{"LUMINO_PASS_PHRASE", std::string("scripted player")};
    Scenes scenes;
};

// The program as a player starts it on a new phone (the game on the player's own, empty, save; off screen,
// without sound, drawn only for a picture) and a scripted player at it.
class PlayTest : public PlayerFolder, public EngineTest {
protected:
    PlayTest();
    ~PlayTest() override;

    Platform platform;
    ScriptedPlayer player;
};
