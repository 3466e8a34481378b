#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/DamageText.h"
#include "core/A_AlterAttribute.h"
#include "core/A_Defense.h"
#include "core/Actor.h"
#include "defence/BasicProjectile_SpriteRend.h"
#include "defence/Def_Explode.h"
#include "defence/DefenceEnemy.h"
#include "defence/DefenceMap.h"
#include "defence/DefenceMenu.h"
#include "defence/DefenceTile.h"
#include "core/SaveLoad.h"
#include "platform/PointerListener.h"
#include "platform/SceneObject.h"
#include "support/DefenceRunner.h"

namespace {
constexpr int stressKingdom = 4;  // a 15-row grid
constexpr int waves = 20, perWave = 10, liveGoal = 300;
constexpr int explanationsHeard = 6;  // the defence tutorial's last step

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
// Fails the benchmark, saying what its scene did not reach, unless `reached`.
void Claim(benchmark::State& state, bool reached, const std::string& what) {
    if (!reached && !state.error_occurred()) state.SkipWithError(("the scene did not reach its claim: " + what).c_str());
}

// Times each frame of the run as one iteration (with the player's input of that frame, before it); the mean and
// the 99th percentile go into the counters. `observe` looks at the frame's result, untimed. Fails unless the
// match ran on at every frame with the crowd on the map.
void TimeFrames(benchmark::State& state, DefenceRunner& run, const std::function<void()>& input = {},
                const std::function<void()>& observe = {}) {
    std::vector<double> frameMs;
    size_t fewest = SIZE_MAX;
    int pausedFrames = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        if (input) input();
        run.Frame();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        frameMs.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
        if (observe) observe();
        fewest = std::min(fewest, run.Enemies().size());
        pausedFrames += run.map().paused || run.map().matchIsOver;
    }
    if (frameMs.empty()) return;
    std::sort(frameMs.begin(), frameMs.end());
    double sum = 0.0;
    for (double ms : frameMs) sum += ms;
    state.counters["mean_ms"] = sum / static_cast<double>(std::max<size_t>(1, frameMs.size()));
    state.counters["p99_ms"] = frameMs.empty() ? 0.0 : frameMs[frameMs.size() * 99 / 100];
    state.counters["live_enemies"] = static_cast<double>(run.Enemies().size());
    state.counters["fewest_enemies"] = static_cast<double>(fewest);
    state.counters["paused_frames"] = pausedFrames;
    Claim(state, pausedFrames == 0, std::to_string(pausedFrames) + " frames paused or over");
    Claim(state, fewest >= liveGoal, "only " + std::to_string(fewest) + " enemies at one frame");
}

// Opens the stress match with every enemy explanation heard (a player who meets this crowd has heard them; an
// explanation would hold the match still, waiting for a tap) and the castle holding, so that the match runs on.
void OpenStressMatch(DefenceRunner& run) {
    run.Open(stressKingdom, 0);
    run.sl().SetMiscQuest(DefenceMenu::tutorialQuest, explanationsHeard);
    run.map().currHealth = 1 << 20;
}

// Starts the opened match and plays until the crowd is on the map; false (the benchmark failed, saying why) when
// it never gets there.
bool StartStressMatch(benchmark::State& state, DefenceRunner& run) {
    run.Start();
    if (run.RunUntil([&] { return static_cast<int>(run.Enemies().size()) >= liveGoal; }, 120.0)) return true;
    state.SkipWithError(("the match never held " + std::to_string(liveGoal) + " enemies (" +
                         std::to_string(run.Enemies().size()) + (run.map().paused ? ", paused)" : ")")).c_str());
    return false;
}

// The stress match with five towers at the agility cap (three of them with bursting shots) on the first free
// slots, once the crowd is on the map; empty (the benchmark failed) when the crowd never comes.
std::vector<DefenceTile*> PlaceStressTowers(benchmark::State& state, DefenceRunner& run,
                                            const std::function<void(Actor&)>& kit = {}) {
    CustomDefMap& kingdom = run.map().defenceMaps.at(stressKingdom);
    kingdom.heroesAllowed = std::max(kingdom.heroesAllowed, 5);
    OpenStressMatch(run);
    DefenceMap& map = run.map();
    if (kit)
        for (const auto& hero : map.currHeroes) kit(*hero);
    map.defCoins = 1 << 20;
    // Melee, ranged and three bursting casters (magic and healer classes).
    std::vector<DefenceTile*> slots;
    for (SceneObject* slot : map.defButtonParent->Children()) {
        if (slots.size() == 5 || slots.size() >= map.currHeroes.size()) break;
        DefenceTile* tile = slot->GetComponent<DefenceTile>();
        map.currSelectedTile = tile->tileID;
        map.SpawnHeroButtons(map.currHeroes[slots.size()]->id);
        slots.push_back(tile);
    }
    run.RunSeconds(1.0);
    for (const auto& hero : map.currHeroes) hero->agility.x = 2.f;
    if (!StartStressMatch(state, run)) return {};
    return slots;
}

// What is in flight and on show now: shots, bursts and damage texts. At the agility cap a tower shoots once a
// frame and a shot flies 0.3 s (18 frames at 60 a second), a burst shows 0.4 s: with four shooting towers of the
// five and three bursting ones, at most about 76 shots and 72 bursts can be in the air at once.
struct InFlight {
    size_t shots = 0, bursts = 0, texts = 0;

    void Count(const DefenceMap& map) {
        size_t s = 0, b = 0, t = 0;
        for (const SceneObject* child : map.skillParent->Children()) {
            if (child->IsDestroyed() || !child->shownSelf()) continue;
            s += child->GetComponent<BasicProjectile_SpriteRend>() != nullptr;
            b += child->GetComponent<Def_Explode>() != nullptr;
        }
        for (const Ref<DamageText>& text : map.dmgTxts) t += text && text->object().shownSelf();
        shots = std::max(shots, s);
        bursts = std::max(bursts, b);
        texts = std::max(texts, t);
    }
};

// Prints the towers and what flew, and fails unless all five towers stood and shot, burst and hit.
void ClaimTowers(benchmark::State& state, const DefenceMap& map, const InFlight& seen) {
    state.counters["towers"] = static_cast<double>(map.summonedHeroes.size());
    state.counters["max_shots"] = static_cast<double>(seen.shots);
    state.counters["max_bursts"] = static_cast<double>(seen.bursts);
    state.counters["max_texts"] = static_cast<double>(seen.texts);
    Claim(state, map.summonedHeroes.size() == 5, std::to_string(map.summonedHeroes.size()) + " towers of 5");
    Claim(state, seen.shots > 0 && seen.bursts > 0 && seen.texts > 0, "no shots, bursts or damage texts");
}
}  // namespace

// Logic of one frame of the stress match on the headless runner (nothing drawn), once 300 enemies walk at once.
static void BM_DefenceStressMatch(benchmark::State& state) {
    DefenceRunner run;
    MakeStressLevel(run.map());
    OpenStressMatch(run);
    if (!StartStressMatch(state, run)) return;
    TimeFrames(state, run);
}
BENCHMARK(BM_DefenceStressMatch)->UseManualTime()->Iterations(1200)->Unit(benchmark::kMillisecond);

// The same stress match held by five towers at the agility cap (three of them with bursting shots) along the
// road: shots, bursts and damage texts by the hundred on top of the crowd.
static void BM_DefenceStressTowers(benchmark::State& state) {
    DefenceRunner run;
    MakeStressLevel(run.map());
    if (PlaceStressTowers(state, run).empty()) return;
    DefenceMap& map = run.map();
    InFlight seen;
    TimeFrames(state, run, {}, [&] { seen.Count(map); });
    ClaimTowers(state, map, seen);
}
BENCHMARK(BM_DefenceStressTowers)->UseManualTime()->Iterations(1200)->Unit(benchmark::kMillisecond);

// The towers also cast a whole-map skill on every enemy each time their points are full (every 9 attacks, so
// about every 9 frames per tower at the cap), each cast showing its effect on every enemy.
static void BM_DefenceStressWholeMapSkills(benchmark::State& state) {
    DefenceRunner run;
    MakeStressLevel(run.map());
    DefenceMap& map = run.map();
    // Each hero knows one skill: a harm of 1 to every enemy on the map, with its effect on each.
    const std::vector<DefenceTile*> slots = PlaceStressTowers(state, run, [](Actor& hero) {
        auto harm = std::make_shared<A_AlterAttribute>();
        harm->def_SkillType = 3;
        harm->aTeamOrEnemy = false;
        harm->attribute = 0;
        harm->aAlterAmount->push_back(-1.f);
        harm->aSprite = {"ab_bash"};
        hero.abilities = {harm};
        hero.skillTree.nodePoints.resize(std::max<size_t>(hero.skillTree.nodePoints.size(), 25));
        hero.skillTree.nodePoints[4].x = 1.f;
    });
    if (slots.empty()) return;
    InFlight seen;
    int casts = 0;  // skills cast: the tower's points spent
    TimeFrames(state, run, [&] {
        for (DefenceTile* slot : slots)
            if (slot->tileActor && slot->tileActor->def_skillPoints >= map.skillPointsNeeded) {
                const PointerEvent finger{0, {10.f, 10.f}, {10.f, 10.f}, {}, 0.f};
                slot->OnBeginDrag(finger);
                slot->OnEndDrag(finger);
                casts += slot->tileActor->def_skillPoints < map.skillPointsNeeded;
            }
    }, [&] { seen.Count(map); });
    state.counters["casts"] = static_cast<double>(casts);
    ClaimTowers(state, map, seen);
    Claim(state, casts > 0, "no skill was cast");
}
BENCHMARK(BM_DefenceStressWholeMapSkills)->UseManualTime()->Iterations(1200)->Unit(benchmark::kMillisecond);
