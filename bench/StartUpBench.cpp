#include <benchmark/benchmark.h>

#include <SDL.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "app/Scene.h"
#include "core/GenericWindow.h"
#include "core/SaveLoad.h"
#include "core/WindowManager.h"
#include "core/Windows.h"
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

// A player's data folder that already holds a save and its random store key, as on every start but the first.
struct SavedFolder {
    TempFolder folder;
    SavedFolder() {
        setenv("LUMINO_DATA_HOME", folder.path().c_str(), 1);
        unsetenv("LUMINO_PASS_PHRASE");
    }
};

// A bare SDL2 window with a renderer and its first frame presented: the floor of any start.
void BareWindowFirstFrame() {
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

// The game from nothing to the first frame of its title, as the program starts it (sound included): the window,
// the records, the scene, both stores and the store's key, the splash skipped by a tap, and the title drawn.
// Fails unless the title is what shows; whether it is.
bool StartToTitle(benchmark::State& state) {
    Scenes scenes;
    SystemClock clock;
    Engine engine(clock);
    PlatformOptions options;
    options.window = true;
    Platform platform(engine, options);
    scenes.Build(engine, platform, SceneKind::Game);
    engine.StartScene();
    engine.Frame();
    const CoreScene& game = scenes.core()->scene();
    game.windows.front()->OnNextWindow();  // the tap on the splash
    engine.Frame();
    const bool title = game.windows.at(static_cast<size_t>(WindowIndex(Windows::StartWindow)))->object().shownInScene();
    if (!title) state.SkipWithError("the scene did not reach its claim: the title is not on show");
    state.PauseTiming();
    for (SceneObject* object : engine.root().Children()) Destroy(object);
    engine.Frame();
    state.ResumeTiming();
    return title;
}

// The peak memory in MB of a fresh process that does `start` and ends; negative when `start` fails.
template <class Start>
double PeakMegabytesOf(Start start) {
    const pid_t child = fork();
    if (child == 0) {
        _exit(start() ? 0 : 1);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1.0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}
}  // namespace

// The peak memory of a process that starts to the title beside one that opens the bare window, in one run
// (first, before the other benchmarks fill this process's caches, which the measured processes would inherit).
static void BM_PeakMemoryToTitle(benchmark::State& state) {
    UseADisplay();
    SavedFolder saved;
    double bare = 0.0, title = 0.0;
    for (auto _ : state) {
        bare = PeakMegabytesOf([] {
            BareWindowFirstFrame();
            return true;
        });
        title = PeakMegabytesOf([&] { return StartToTitle(state); });
    }
    state.counters["bare_window_MB"] = bare;
    state.counters["title_MB"] = title;
    state.counters["ratio"] = bare > 0.0 ? title / bare : 0.0;
    if (bare <= 0.0 || title <= 0.0) state.SkipWithError("a measured process failed");
}
BENCHMARK(BM_PeakMemoryToTitle)->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_BareWindowFirstFrame(benchmark::State& state) {
    UseADisplay();
    for (auto _ : state) BareWindowFirstFrame();
}
BENCHMARK(BM_BareWindowFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

static void BM_ColdStartToTitle(benchmark::State& state) {
    UseADisplay();
    SavedFolder saved;
    for (auto _ : state) StartToTitle(state);
}
BENCHMARK(BM_ColdStartToTitle)->Unit(benchmark::kMillisecond)->Iterations(5);
