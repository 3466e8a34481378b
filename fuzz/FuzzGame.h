// The game's scene as the program builds it, made once per fuzzing process: no window, no sound, a fixed
// calendar and seeds, its stores in a fresh folder of its own.
#pragma once
#include <cstdlib>

#include "app/CoreSession.h"
#include "core/SaveLoad.h"
#include "platform/Calendar.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Platform.h"
#include "platform/Random.h"

class FuzzGame {
public:
    static FuzzGame& Shared() {
        static FuzzGame* game = new FuzzGame;  // lives as long as the process: the fuzzer never returns
        return *game;
    }

    SaveLoad& sl() { return *session.scene().saveLoad; }
    // A fresh game on the same scene, on the same calendar and seeds, so that every input runs alike.
    SaveLoad& NewGame() {
        Random::Shared().InitState(12345);
        sl().SetUpNewGame(false);
        return sl();
    }
    // One frame of a sixtieth of a second: the screens draw what was read.
    void Frame() {
        clock.Advance(1.0 / 60);
        engine.Frame();
    }

private:
    static PlatformOptions Headless() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        PlatformOptions options;
        options.audio = false;
        return options;
    }
    static int FixedCalendar() {
        Calendar::SetSource([] { return DateTime::FromParts(2026, 1, 5, 12); }, 60);
        return 0;
    }

    int calendar = FixedCalendar();
    FakeClock clock;
    Engine engine{clock};
    Platform platform{engine, Headless()};
    CoreSession session{engine, LUMINO_DATA_DIR,
                        CoreSession::Keys{"fuzz", EncryptedPreferenceStore::KdfLimits::Light(), {}}};
    int started = (engine.StartScene(), 0);
};
