#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "core/A_Defense.h"
#include "defence/DefenceEnemy.h"
#include "defence/DefenceMap.h"
#include "support/DefenceRunner.h"

namespace {
constexpr int stressKingdom = 4;  // a 15-row grid
constexpr int waves = 20, perWave = 10, liveGoal = 300;

// A kind of the content with its own step time and summoning skill (null: none).
std::shared_ptr<DefenceEnemy> Kind(const DefenceEnemy& from, float moveSpeed, std::shared_ptr<DefenceEnemy> calls,
                                   int everySteps) {
    auto kind = std::make_shared<DefenceEnemy>(from);
    kind->moveSpeed = moveSpeed;
    kind->summonKind = calls;
    kind->defSkill = nullptr;
    if (calls) {
        kind->defSkill = std::make_shared<A_Defense>();
        kind->defSkill->skillType = 1;
        kind->defSkill->isActiveSkill = true;
        kind->defSkill->skillDelay = everySteps;
    }
    return kind;
}

// The stress level: twenty waves of ten walkers released within 20 s, and two summoners that call a brood onto
// every tile they cross, each of which calls a walker at every step, so that the map holds over 300 enemies.
void MakeStressLevel(DefenceMap& map) {
    Def_Levels& level = map.defenceMaps.at(stressKingdom).defLevels.at(0);
    const DefenceEnemy& base = *level.defWaves.at(0).defEnemy;
    auto walker = Kind(base, 6.f, nullptr, 0);
    auto brood = Kind(base, 6.f, walker, 1);
    auto summoner = Kind(base, 0.6f, brood, 1);
    level.defWaves.clear();
    for (int w = 0; w < waves; ++w) level.defWaves.push_back(DefenceWave{w, 1.f, walker, perWave});
    for (int s = 0; s < 2; ++s) level.defWaves.push_back(DefenceWave{s, 0.f, summoner, 1});
}
}  // namespace

// Logic of one frame of the stress match on the headless runner (nothing drawn), once 300 enemies walk at once.
static void BM_DefenceStressMatch(benchmark::State& state) {
    DefenceRunner run;
    MakeStressLevel(run.map());
    run.Open(stressKingdom, 0);
    run.map().currHealth = 1 << 20;  // the castle holds: the match runs on
    run.Start();
    run.RunUntil([&] { return static_cast<int>(run.Enemies().size()) >= liveGoal; }, 120.0);
    std::vector<double> frameMs;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        run.Frame();
        const auto end = std::chrono::steady_clock::now();
        const double ms = std::chrono::duration<double, std::milli>(end - begin).count();
        frameMs.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    std::sort(frameMs.begin(), frameMs.end());
    double sum = 0.0;
    for (double ms : frameMs) sum += ms;
    state.counters["mean_ms"] = frameMs.empty() ? 0.0 : sum / static_cast<double>(frameMs.size());
    state.counters["p99_ms"] = frameMs.empty() ? 0.0 : frameMs[frameMs.size() * 99 / 100];
    state.counters["live_enemies"] = static_cast<double>(run.Enemies().size());
}
BENCHMARK(BM_DefenceStressMatch)->UseManualTime()->Iterations(1200)->Unit(benchmark::kMillisecond);
