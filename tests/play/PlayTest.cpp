/*
 * Builds the game scenes on a headless platform for one scripted run and, before and after it,
 * resets the input, device and game mode state that is held statically and so outlives the
 * fixture.
 */
#include "play/PlayTest.h"

#include "core/SaveLoad.h"
#include "platform/Device.h"
#include "platform/Input.h"

namespace {
PlatformOptions Headless() {
    PlatformOptions options;
    options.audio = false;
    options.drawEachFrame = false;
    return options;
}
}  // namespace

PlayTest::PlayTest()
    : platform(engine, Headless()), player(engine, clock, platform, scenes, PLAY_SHOT_FOLDER) {
    Input::Reset();
    scenes.Build(engine, platform, SceneKind::Game);
    player.Wait(1.0 / 60.0);
}

PlayTest::~PlayTest() {
    Input::Reset();
    Device::Reset();
    SaveLoad::currGameMode = GameMode::Dungeon;
}
