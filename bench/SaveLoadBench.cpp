#include <benchmark/benchmark.h>

#include "app/CoreSession.h"
#include "core/SaveLoad.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Platform.h"
#include "platform/TempFolder.h"
#include "support/LateGame.h"

namespace {
// The game's scene on the real records and a fresh save folder with the game's key derivation, holding a late
// game that has been saved once (so a save writes what changed since, as in play).
struct LateGameInstall {
    FakeClock clock;
    Engine engine{clock};
    Platform platform{engine, [] {
                          PlatformOptions options;
                          options.audio = false;
                          return options;
                      }()};
    TempFolder saves;
    CoreSession session{engine, LUMINO_DATA_DIR, {"bench pass phrase", EncryptedPreferenceStore::KdfLimits::Interactive(), saves.path()}};
    SaveLoad& sl = *session.scene().saveLoad;

    LateGameInstall() {
        engine.StartScene();
        engine.Frame();
        FillLateGame(sl);
        sl.SaveAllInfoSecure();
    }
};
}  // namespace

// The full local save of a late game: every key of the table written to the encrypted store, then committed
// (waiting for the store's writer, so the commit is counted).
// A few values change between two saves, as between two saves of play.
static void BM_FullSaveLateGame(benchmark::State& state) {
    LateGameInstall install;
    int round = 0;
    for (auto _ : state) {
        install.sl.goldStorage += ++round;
        install.sl.inventory[round % install.sl.inventory.size()]->itemQuantity += 1;
        install.sl.SaveAllInfoSecure();
        benchmark::DoNotOptimize(install.sl.WaitForLocalSave());
    }
}
BENCHMARK(BM_FullSaveLateGame)->Unit(benchmark::kMillisecond);

// The full local load of the same game from the encrypted store, with every step of the load.
static void BM_FullLoadLateGame(benchmark::State& state) {
    LateGameInstall install;
    for (auto _ : state) install.sl.LoadAllInfoSecure();
}
BENCHMARK(BM_FullLoadLateGame)->Unit(benchmark::kMillisecond);
