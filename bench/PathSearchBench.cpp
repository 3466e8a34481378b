#include <benchmark/benchmark.h>

#include <vector>

#include "map/Map.h"
#include "map/MapMovementController.h"

namespace {

// A grid 10 columns wide whose tiles all have one kind; with `enclosed` the last tile is walled in by mountains.
Map Grid(int rows, int kind, bool enclosed) {
    Map map;
    map.NewStoryMap(10, rows);
    for (Tile& t : map.tiles) t.autotileID = kind;
    const int last = map.TileCount() - 1;
    if (enclosed)
        for (int wall : {last - 1, last - 10}) map.tiles[wall].autotileID = 18;
    return map;
}

void Search(benchmark::State& state, int rows, bool defence, bool enclosed) {
    const MapMovementController walker;
    const std::vector<int>& kinds = defence ? walker.defMoveTileTypes : walker.moveTileTypes;
    Map map = Grid(rows, defence ? 87 : 15, enclosed);
    std::vector<int> path;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MapMovementController::SearchPath(map, 0, map.TileCount() - 1, kinds, false, path));
        benchmark::ClobberMemory();
    }
}

}  // namespace

// The story map's 10 by 10 level: corner to corner, and toward a walled-in corner (every tile is expanded).
static void BM_StoryGridCornerToCorner(benchmark::State& state) { Search(state, 10, false, false); }
static void BM_StoryGridUnreachable(benchmark::State& state) { Search(state, 10, false, true); }
// The defence mode's largest grid, 10 by 15, with the defence-path kinds.
static void BM_DefenceGridCornerToCorner(benchmark::State& state) { Search(state, 15, true, false); }
static void BM_DefenceGridUnreachable(benchmark::State& state) { Search(state, 15, true, true); }

BENCHMARK(BM_StoryGridCornerToCorner)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoryGridUnreachable)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DefenceGridCornerToCorner)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DefenceGridUnreachable)->Unit(benchmark::kMicrosecond);
