#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "app/CoreSession.h"
#include "battle/BattleWindow.h"
#include "battle/PracticeBattle.h"
#include "core/Actor.h"
#include "core/SaveLoad.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/Engine.h"
#include "platform/EncryptedPreferenceStore.h"
#include "platform/Platform.h"
#include "platform/Random.h"

namespace {

// The practice battle, three heroes against three monsters (a side holds at most three), running on for ever: the
// heroes attack at every turn and nobody stays down. Every half second every slot pops up a damage number.
class RunningBattle {
public:
    // With drawing, the engine layer draws every frame into an off-screen display; without, frames run logic only.
    explicit RunningBattle(bool drawing) {
        if (drawing) {
            PlatformOptions options;
            options.audio = false;
            platform = std::make_unique<Platform>(engine, options);
        }
        session = std::make_unique<CoreSession>(engine, LUMINO_DATA_DIR,
                                                CoreSession::Keys{"bench pass phrase",
                                                                  EncryptedPreferenceStore::KdfLimits::Light(), {}});
        engine.StartScene();
        const CoreScene& scene = session->scene();
        // The splash holds still, so that the title (which closes every window) never opens over the battle.
        scene.windows.at(static_cast<size_t>(WindowIndex(Windows::SplashWindow)))->SetEnabled(false);
        Frame();
        Random::Shared().InitState(3);
        scene.saveLoad->currentQuest = 1;  // past the first quest's battle lesson, which waits for taps
        bw = static_cast<BattleWindow*>(scene.windows.at(static_cast<size_t>(WindowIndex(Windows::BattleWindow))));
        PracticeBattle::Start(*bw, *scene.saveLoad, nullptr);
        // Nobody falls: a fall would play out its death and end the battle.
        for (const auto* side : {&bw->heroList, &bw->enemyList})
            for (const auto& actor : *side) actor->health = actor->maxHealth = 1000000;
        for (int i = 0; i < 600; ++i) Frame();  // gauges full, effects under way
    }

    // One frame of play, with the battle kept going.
    void Frame() {
        clock.Advance(1.0 / 60.0);
        engine.Frame();
        if (!bw) return;
        for (const auto* side : {&bw->heroList, &bw->enemyList})
            for (const auto& actor : *side) actor->health = std::max(actor->health, actor->maxHealth / 2);
        if (bw->isHeroTurn) {
            ++attacks;
            bw->OnPlayerButtonChoice(0);
            bw->OnActionChoiceSelectedEnemy(static_cast<int>(frames % 3));
        }
        if (++frames % 30 == 0) {
            for (const auto* side : {&bw->heroList, &bw->enemyList})
                for (const auto& actor : *side) bw->SummonDamageText(*actor, 123, actor->physOrMag, false, frames % 60 == 0);
        }
    }

    FakeClock clock;
    Engine engine{clock};
    std::unique_ptr<Platform> platform;
    std::unique_ptr<CoreSession> session;
    BattleWindow* bw = nullptr;
    long frames = 0;
    long attacks = 0;  // hero attacks so far
};

// Times the benchmark's loop body on the running battle, then prints the hero attacks and the frames of the
// timed frames and fails unless the battle went on through them, on show.
template <class Body>
void TimeBattle(benchmark::State& state, RunningBattle& battle, Body body) {
    const long attacksBefore = battle.attacks, framesBefore = battle.frames;
    for (auto _ : state) body();
    const long attacks = battle.attacks - attacksBefore, frames = battle.frames - framesBefore;
    state.counters["heroAttacks"] = static_cast<double>(attacks);
    state.counters["battleFrames"] = static_cast<double>(frames);
    const bool shown = battle.bw && battle.bw->object().shownInScene();
    if (!shown) state.SkipWithError("the scene did not reach its claim: the battle window is not on show");
    // A hero's turn comes about every two seconds (120 frames); a short trial run may see none.
    else if (battle.attacks == 0 || (frames >= 600 && attacks == 0))
        state.SkipWithError("the scene did not reach its claim: no hero attacked");
}

}  // namespace

// A whole frame of the running battle: its logic and the drawing into the off-screen display.
static void BM_BattleFrame(benchmark::State& state) {
    RunningBattle battle(true);
    TimeBattle(state, battle, [&] { battle.Frame(); });
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);

// The logic of the same frames, with nothing drawn.
static void BM_BattleFrameLogic(benchmark::State& state) {
    RunningBattle battle(false);
    TimeBattle(state, battle, [&] { battle.Frame(); });
}
BENCHMARK(BM_BattleFrameLogic)->Unit(benchmark::kMicrosecond);

// The drawing alone of the running battle's screen.
static void BM_BattleFrameDrawing(benchmark::State& state) {
    RunningBattle battle(true);
    OffscreenDisplay& display = *battle.platform->offscreen();
    TimeBattle(state, battle, [&] { display.Draw(battle.engine.root()); });
}
BENCHMARK(BM_BattleFrameDrawing)->Unit(benchmark::kMicrosecond);
