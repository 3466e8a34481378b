#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "core/A_Defense.h"
#include "core/Actor.h"
#include "defence/DefenceEnemy.h"
#include "defence/DefenceMap.h"
#include "defence/DefenceTile.h"
#include "platform/SceneObject.h"
#include "support/DefenceRunner.h"

namespace {
constexpr int stressKingdom = 4;  // a 15-row grid
constexpr int waves = 20, perWave = 10, liveGoal = 300;

// A kind of the content with its own step time and summoning skill (null: none).
std::shared_ptr<DefenceEnemy> Kind(const DefenceEnemy& from, float moveSpeed, std::shared_ptr<DefenceEnemy> calls,
                                   int everySteps) {
    auto kind = std::make_shared<DefenceEnemy>(from);
    kind->moveSpeed = moveSpeed;
    // Tough enough that the towers' fire never thins the crowd.
    kind->enemyActor = std::make_shared<Actor>(*from.enemyActor);
    kind->enemyActor->health = kind->enemyActor->maxHealth = 1000000;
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
// Times each frame of the run as one iteration; the mean and the 99th percentile go into the counters.
void TimeFrames(benchmark::State& state, DefenceRunner& run) {
    std::vector<double> frameMs;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        run.Frame();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        frameMs.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    std::sort(frameMs.begin(), frameMs.end());
    double sum = 0.0;
    for (double ms : frameMs) sum += ms;
    state.counters["mean_ms"] = sum / static_cast<double>(std::max<size_t>(1, frameMs.size()));
    state.counters["p99_ms"] = frameMs.empty() ? 0.0 : frameMs[frameMs.size() * 99 / 100];
    state.counters["live_enemies"] = static_cast<double>(run.Enemies().size());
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
    TimeFrames(state, run);
}
BENCHMARK(BM_DefenceStressMatch)->UseManualTime()->Iterations(1200)->Unit(benchmark::kMillisecond);

// The same stress match held by five towers at the agility cap (three of them with bursting shots) along the
// road: shots, bursts and damage texts by the hundred on top of the crowd.
static void BM_DefenceStressTowers(benchmark::State& state) {
    DefenceRunner run;
    MakeStressLevel(run.map());
    CustomDefMap& kingdom = run.map().defenceMaps.at(stressKingdom);
    kingdom.heroesAllowed = std::max(kingdom.heroesAllowed, 5);
    run.Open(stressKingdom, 0);
    DefenceMap& map = run.map();
    map.currHealth = 1 << 20;
    map.defCoins = 1 << 20;
    // Melee, ranged and three bursting casters (magic and healer classes) on the first free slots.
    const int heroes[] = {0, 1, 2, 3, 4};
    size_t placed = 0;
    for (SceneObject* slot : map.defButtonParent->Children()) {
        if (placed == std::size(heroes) || placed >= map.currHeroes.size()) break;
        map.currSelectedTile = slot->GetComponent<DefenceTile>()->tileID;
        map.SpawnHeroButtons(map.currHeroes[placed++]->id);
    }
    run.RunSeconds(1.0);
    for (const auto& hero : map.currHeroes) hero->agility.x = 2.f;
    run.Start();
    run.RunUntil([&] { return static_cast<int>(run.Enemies().size()) >= liveGoal; }, 120.0);
    TimeFrames(state, run);
    state.counters["towers"] = static_cast<double>(map.summonedHeroes.size());
    state.counters["shots"] = static_cast<double>(map.skillParent->childCount());
}
BENCHMARK(BM_DefenceStressTowers)->UseManualTime()->Iterations(1200)->Unit(benchmark::kMillisecond);
