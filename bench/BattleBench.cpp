#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

#include "app/GameScene.h"
#include "battle/BattleWindow.h"
#include "battle/PracticeBattle.h"
#include "core/Actor.h"
#include "core/RecordLoader.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/Engine.h"
#include "platform/EncryptedPreferenceStore.h"
#include "platform/Platform.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "support/TempFolder.h"

namespace {

// The practice battle, three heroes against three monsters (a side holds at most three), running on for ever: the
// heroes attack at every turn and nobody stays down. Every half second every slot pops up a damage number.
class RunningBattle {
public:
    RunningBattle()
        : plainStore(PreferenceStore::OpenIn(folder.path())),
          secureStore(std::make_unique<EncryptedPreferenceStore>(*plainStore, "bench pass phrase",
                                                                 EncryptedPreferenceStore::KdfLimits::Light())),
          records(RecordSet::Load(LUMINO_DATA_DIR)) {
        PreferenceStore::SetShared(plainStore.get());
        EncryptedPreferenceStore::SetShared(secureStore.get());
        PlatformOptions options;
        options.audio = false;
        platform = std::make_unique<Platform>(engine, options);
        scene = BuildGameScene(engine, records, ReadSceneValues(std::filesystem::path(LUMINO_DATA_DIR) / "scene.json"));
        engine.StartScene();
        Frame();
        Random::Shared().InitState(3);
        bw = static_cast<BattleWindow*>(scene.windows.at(static_cast<size_t>(WindowIndex(Windows::BattleWindow))));
        PracticeBattle::Start(*bw, *scene.saveLoad, nullptr);
        for (int i = 0; i < 600; ++i) Frame();  // gauges full, effects under way
    }
    ~RunningBattle() {
        EncryptedPreferenceStore::SetShared(nullptr);
        PreferenceStore::SetShared(nullptr);
    }

    // One frame of play, with the battle kept going.
    void Frame() {
        clock.Advance(1.0 / 60.0);
        engine.Frame();
        if (!bw) return;
        for (const auto* side : {&bw->heroList, &bw->enemyList})
            for (const auto& actor : *side) actor->health = actor->maxHealth;
        if (bw->isHeroTurn) {
            bw->OnPlayerButtonChoice(0);
            bw->OnActionChoiceSelectedEnemy(static_cast<int>(frames % 3));
        }
        if (++frames % 30 == 0) {
            for (const auto* side : {&bw->heroList, &bw->enemyList})
                for (const auto& actor : *side) bw->SummonDamageText(*actor, 123, actor->physOrMag, false, frames % 60 == 0);
        }
    }

    TempFolder folder;
    std::unique_ptr<PreferenceStore> plainStore;
    std::unique_ptr<EncryptedPreferenceStore> secureStore;
    RecordSet records;
    FakeClock clock;
    Engine engine{clock};
    std::unique_ptr<Platform> platform;
    CoreScene scene;
    BattleWindow* bw = nullptr;
    long frames = 0;
};

}  // namespace

// A whole frame of the running battle: its logic and the drawing into the off-screen display.
static void BM_BattleFrame(benchmark::State& state) {
    RunningBattle battle;
    for (auto _ : state) battle.Frame();
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);

// The logic of a frame alone: the frame's time less that of drawing the same screen once more right after it.
static void BM_BattleFrameLogic(benchmark::State& state) {
    RunningBattle battle;
    OffscreenDisplay& display = *battle.platform->offscreen();
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto start = Clock::now();
        battle.Frame();
        const auto framed = Clock::now();
        display.Draw(battle.engine.root());
        const auto drawn = Clock::now();
        const auto logic = (framed - start) - (drawn - framed);
        state.SetIterationTime(std::max(0.0, std::chrono::duration<double>(logic).count()));
    }
}
BENCHMARK(BM_BattleFrameLogic)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The drawing alone of the same screen.
static void BM_BattleFrameDrawing(benchmark::State& state) {
    RunningBattle battle;
    OffscreenDisplay& display = *battle.platform->offscreen();
    for (auto _ : state) display.Draw(battle.engine.root());
}
BENCHMARK(BM_BattleFrameDrawing)->Unit(benchmark::kMicrosecond);
