#pragma once

#include "app/Scene.h"
#include "platform/Platform.h"
#include "play/ScriptedPlayer.h"
#include "support/EngineTest.h"
#include "support/PlayerFolder.h"

// The program as a player starts it on a new phone (the game on the player's own, empty, save; off screen,
// without sound, drawn only for a picture) and a scripted player at it.
class PlayTest : public PlayerFolder, public EngineTest {
protected:
    PlayTest();
    ~PlayTest() override;

    Platform platform;
    ScriptedPlayer player;
};
