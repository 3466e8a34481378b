#pragma once

#include "app/Scene.h"
#include "platform/Platform.h"
#include "play/ScriptedPlayer.h"
#include "support/EngineTest.h"
#include "support/PlayerFolder.h"
#include "support/ScopedEnvironment.h"

// The program as a player starts it on a new phone (the game on the player's own, empty, save; off screen,
// without sound, drawn only for a picture) and a scripted player at it.
class PlayTest : public PlayerFolder, public EngineTest {
protected:
    PlayTest();
    ~PlayTest() override;

    // No pass phrase set, as on a new phone: the game keeps its store's key in its own folder.
    ScopedEnvironment noPassPhrase{"LUMINO_PASS_PHRASE", std::nullopt};
    Platform platform;
    ScriptedPlayer player;
};
