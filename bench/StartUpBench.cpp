#include <benchmark/benchmark.h>

#include <SDL.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/CoreSession.h"
#include "app/Scene.h"
#include "core/CoreScene.h"
#include "core/GenericWindow.h"
#include "core/SaveLoad.h"
#include "core/WindowManager.h"
#include "core/Windows.h"
#include "defence/DefenceMap.h"
#include "defence/DefenceMenu.h"
#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Platform.h"
#include "platform/TempFolder.h"

#include "LaunchReport.h"

// Start-up and memory are measured on processes launched afresh, so that nothing of the benchmark's own process
// is counted and the time runs from the launch: the bare window (a program of its own) and this program, which
// then does one job, named in `jobVariable`, as the game, and reports as LaunchReport.h says.
namespace {
constexpr const char* jobVariable = "LUMINO_BENCH_START_JOB";
using launch::Memory, launch::MemoryNow, launch::MonotonicSeconds;
constexpr int matchKingdom = 0, explanationsHeard = 6;  // the first kingdom; the defence tutorial's last step

// Without a display the windows open on SDL's dummy driver.
void UseADisplay() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

// A player's data folder that already holds a save and its random store key, as on every start but the first;
// or, given a pass phrase, a save sealed under it.
struct SavedFolder {
    TempFolder folder;
    explicit SavedFolder(const char* passPhrase = nullptr) {
        setenv("LUMINO_DATA_HOME", folder.path().c_str(), 1);
        if (passPhrase) setenv("LUMINO_PASS_PHRASE", passPhrase, 1);
        else unsetenv("LUMINO_PASS_PHRASE");
    }
    ~SavedFolder() { unsetenv("LUMINO_PASS_PHRASE"); }
};

// The game as the program starts it (sound included): the window, the records, the scene, both stores and the
// store's key; then the player's way to the title, the castle and a defence match.
class Game {
public:
    Game() : engine(clock), platform(engine, WindowOptions()) {
        scenes.Build(engine, platform, SceneKind::Game);
        engine.StartScene();
    }

    // The splash skipped by a tap and the title's first frame presented; whether the title is what shows.
    bool ToTitle() {
        engine.Frame();
        scene().windows.front()->OnNextWindow();
        engine.Frame();
        return Shown(Windows::StartWindow);
    }
    // The castle open for a second of frames; whether it shows.
    bool ToCastle() {
        scenes.core()->Open(static_cast<int>(Windows::CastleWindow));
        Frames(60);
        return Shown(Windows::CastleWindow);
    }
    // A defence match with every enemy explanation heard, played until enemies walk and five seconds longer; the
    // enemies on the map (none: it never got there).
    size_t ToMatch() {
        scenes.core()->StartDefenceMatch(matchKingdom, 0);
        scene().saveLoad->SetMiscQuest(DefenceMenu::tutorialQuest, explanationsHeard);
        Frames(2);
        DefenceMap& map = *scene().saveLoad->dm;
        map.OnStartMatchButton();
        for (int frame = 0; frame < 60 * 20 && map.summonedEnemies.empty(); ++frame) Frames(1);
        Frames(60 * 5);
        return map.paused ? 0 : map.summonedEnemies.size();
    }
    // Frames at the pace of play.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Frame();
            SDL_Delay(16);
        }
    }

private:
    const CoreScene& scene() const { return scenes.core()->scene(); }
    bool Shown(Windows window) const {
        return scene().windows.at(static_cast<size_t>(WindowIndex(window)))->object().shownInScene();
    }

    Scenes scenes;  // outlives the engine, as in the program
    SystemClock clock;
    Engine engine;
    Platform platform;
};

// Job "title": the game from its launch to the first presented frame of the title. Reports when that was.
bool GameToTitle(std::ostream& report) {
    Game game;
    const bool title = game.ToTitle();
    report << MonotonicSeconds();
    return title;
}

// Job "tour": the memory on the title, in the castle and in a match (steady, then the peak so far, each), and the
// enemies the match held.
bool GameTour(std::ostream& report) {
    Game game;
    const bool title = game.ToTitle();
    game.Frames(30);
    const Memory onTitle = MemoryNow();
    const bool castle = game.ToCastle();
    const Memory inCastle = MemoryNow();
    const size_t enemies = game.ToMatch();
    const Memory inMatch = MemoryNow();
    report << onTitle.steady << ' ' << onTitle.peak << ' ' << inCastle.steady << ' ' << inCastle.peak << ' '
           << inMatch.steady << ' ' << inMatch.peak << ' ' << enemies;
    return title && castle && enemies > 0;
}

int RunJob(std::string_view job) {
    std::ostringstream report;
    report.precision(17);
    const bool done = job == "title" ? GameToTitle(report) : GameTour(report);
    return launch::Report(report.str()) && done ? 0 : 1;
}

// What a launched job reported: the seconds from its launch to its first number, and its numbers.
struct Launched {
    double secondsToFirst = 0.0;
    std::vector<double> numbers;
};

// Launches the bare window (`job` "bare", or "bare-software" drawing as the game does without a graphics device)
// or this program afresh to do `job`; nothing unless it reported and ended well.
std::optional<Launched> Launch(const char* job) {
    const bool bare = std::string_view(job).starts_with("bare");
    const char* program = bare ? BARE_WINDOW_PROGRAM : "/proc/self/exe";
    std::vector<std::string> environment{std::string(jobVariable) + "=" + job};
    for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string name = bare ? "bare-window" : "bench_startup";
    std::string mode = std::string_view(job) == "bare-software" ? "software" : "";
    char* argv[] = {name.data(), mode.empty() ? nullptr : mode.data(), nullptr};
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return std::nullopt;
    const double launched = MonotonicSeconds();
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], launch::reportFd);
        execve(program, argv, envp.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    Launched result;
    std::istringstream numbers(text);
    for (double n; numbers >> n;) result.numbers.push_back(n);
    if (result.numbers.empty()) return std::nullopt;
    result.secondsToFirst = result.numbers.front() - launched;
    return result;
}

// Times the launch of `job` to its presented frame, one launch an iteration; fails naming what did not happen.
void TimeLaunches(benchmark::State& state, const char* job, const char* claim, const char* passPhrase = nullptr) {
    UseADisplay();
    SavedFolder saved(passPhrase);
    for (auto _ : state) {
        const auto launched = Launch(job);
        if (!launched) {
            state.SkipWithError((std::string("the scene did not reach its claim: ") + claim).c_str());
            return;
        }
        state.SetIterationTime(launched->secondsToFirst);
    }
}
}  // namespace

// From the launch of a bare SDL2 program to its window's first presented frame: the reference of the start.
static void BM_LaunchToBareWindow(benchmark::State& state) { TimeLaunches(state, "bare", "the bare window presented"); }
BENCHMARK(BM_LaunchToBareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The same drawing as the game does without a graphics device: the reference of the start on such a machine.
static void BM_LaunchToBareSoftwareWindow(benchmark::State& state) {
    TimeLaunches(state, "bare-software", "the bare window presented");
}
BENCHMARK(BM_LaunchToBareSoftwareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// From the launch of the game (on a data folder with a save and its random store key) to the first presented
// frame of its title.
static void BM_LaunchToTitle(benchmark::State& state) { TimeLaunches(state, "title", "the title on show"); }
BENCHMARK(BM_LaunchToTitle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The same with a pass phrase set for the save, whose keys Argon2id derives.
static void BM_LaunchToTitleWithAPassPhrase(benchmark::State& state) {
    TimeLaunches(state, "title", "the title on show", "a pass phrase of the player's");
}
BENCHMARK(BM_LaunchToTitleWithAPassPhrase)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The memory of the game on its title, in the castle and in a match, steady and at its peak so far, beside the
// bare window's (and the bare window's drawing as the game does without a graphics device), each in a process of
// its own.
static void BM_MemoryOnTitleCastleAndMatch(benchmark::State& state) {
    UseADisplay();
    SavedFolder saved;
    for (auto _ : state) {
        const auto bare = Launch("bare");
        const auto bareSoftware = Launch("bare-software");
        const auto tour = Launch("tour");
        if (!bare || !bareSoftware || !tour || tour->numbers.size() != 7) {
            state.SkipWithError("the scene did not reach its claim: the title, the castle and a match with enemies");
            return;
        }
        const std::vector<double>& m = tour->numbers;
        const double bareMB = bare->numbers.at(2);
        state.counters["bare_steady_MB"] = bare->numbers.at(1);
        state.counters["bare_peak_MB"] = bareMB;
        state.counters["bare_software_peak_MB"] = bareSoftware->numbers.at(2);
        const char* places[] = {"title", "castle", "match"};
        for (size_t i = 0; i < 3; ++i) {
            state.counters[std::string(places[i]) + "_steady_MB"] = m[2 * i];
            state.counters[std::string(places[i]) + "_peak_MB"] = m[2 * i + 1];
        }
        state.counters["peak_ratio"] = m[5] / bareMB;
        state.counters["peak_ratio_software"] = m[5] / bareSoftware->numbers.at(2);
        state.counters["enemies"] = m[6];
    }
}
BENCHMARK(BM_MemoryOnTitleCastleAndMatch)->Unit(benchmark::kMillisecond)->Iterations(1);

// A process these benchmarks launch does its one job and ends; otherwise the benchmarks run.
int main(int argc, char** argv) {
    if (const char* job = std::getenv(jobVariable)) return RunJob(job);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
