#include <benchmark/benchmark.h>

#include "map/RandomMapTest.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"

namespace {

// One floor built as a descent onto it: the island, one drawn tile object per tile, and the next frame, which
// takes the last floor's tiles away and adds the extras. A frame lasts 16.7 ms.
void BuildFloor(benchmark::State& state, int floor) {
    FakeClock clock;
    Engine engine(clock);
    auto& dungeon = engine.root().CreateChild("Dungeon").AddComponent<RandomMapTest>();
    dungeon.mapContainer = &engine.root().CreateChild("DungeonContainer");
    engine.StartScene();
    Random::Shared().InitState(1);
    for (auto _ : state) {
        dungeon.currentLevel = floor;
        dungeon.descending = true;
        dungeon.Reset();
        clock.Advance(1.0 / 60);
        engine.Frame();
    }
    state.counters["tiles"] = static_cast<double>(dungeon.map->TileCount());
}

}  // namespace

// Floor 1 (10 by 10), floor 20 (20 by 20) and the deepest floor, 40 (30 by 30).
static void BM_DungeonFloor1(benchmark::State& state) { BuildFloor(state, 1); }
static void BM_DungeonFloor20(benchmark::State& state) { BuildFloor(state, 20); }
static void BM_DungeonFloor40(benchmark::State& state) { BuildFloor(state, 40); }
BENCHMARK(BM_DungeonFloor1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DungeonFloor20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DungeonFloor40)->Unit(benchmark::kMicrosecond);
