#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>

#include "app/Scene.h"
#include "core/GenericWindow.h"
#include "core/SaveLoad.h"
#include "core/WindowManager.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Platform.h"
#include "platform/TempFolder.h"

namespace {
// Without a display the windows open on SDL's dummy driver.
void UseADisplay() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

// A player's data folder that already holds a save, as on every start but the first.
struct SavedFolder {
    TempFolder folder;
    SavedFolder() {
        setenv("LUMINO_DATA_HOME", folder.path().c_str(), 1);
        setenv("LUMINO_PASS_PHRASE", "bench pass phrase", 1);
    }
};
}  // namespace

// A bare SDL2 window with a renderer, its first frame presented, then closed: the floor of any start.
static void BM_BareWindowFirstFrame(benchmark::State& state) {
    UseADisplay();
    for (auto _ : state) {
        SDL_Init(SDL_INIT_VIDEO);
        SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540, 960, 0);
        SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_Quit();
    }
}
BENCHMARK(BM_BareWindowFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// The game from nothing to the first frame of its title: the window, the records, the scene, both stores with
// the encrypted store's key derivation, the splash skipped by a tap, and the title drawn once.
static void BM_ColdStartToTitle(benchmark::State& state) {
    UseADisplay();
    SavedFolder saved;
    for (auto _ : state) {
        Scenes scenes;
        SystemClock clock;
        Engine engine(clock);
        PlatformOptions options;
        options.window = true;
        options.audio = false;
        Platform platform(engine, options);
        scenes.Build(engine, platform, SceneKind::Game);
        engine.StartScene();
        engine.Frame();
        const CoreScene& game = scenes.core()->scene();
        game.windows.front()->OnNextWindow();  // the tap on the splash
        engine.Frame();
        benchmark::DoNotOptimize(game.manager);
        state.PauseTiming();
        for (SceneObject* object : engine.root().Children()) Destroy(object);
        engine.Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ColdStartToTitle)->Unit(benchmark::kMillisecond)->Iterations(5);
