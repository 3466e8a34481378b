/*
 * Checks the path search on grids ten tiles wide, mostly through the static SearchPath, which
 * needs no scene. A search returns the first tile to step on, or the start when there is no step
 * to take, and writes the whole path, without the start, into the caller's vector. The searches
 * leave their costs and parents on the tiles, so some tests reuse a map to show that old values do
 * no harm.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "map/Map.h"
#include "map/MapMovementController.h"

namespace {

// An open grid whose every tile the walker may cross.
Map OpenGrid(int rows) {
    Map map;
    map.NewStoryMap(10, rows);
    return map;
}

// The list of walkable kinds comes from a default walker. It is static so that the returned
// reference stays valid after the call.
const std::vector<int>& Passable() {
    static const MapMovementController walker;
    return walker.moveTileTypes;
}

int Search(Map& map, int start, int end, std::vector<int>& path) {
    return MapMovementController::SearchPath(map, start, end, Passable(), false, path);
}

// Lists ids from one end to the other, both included; a negative step counts down.
std::vector<int> Column(int from, int to, int step) {
    std::vector<int> ids;
    for (int id = from; step > 0 ? id <= to : id >= to; id += step) ids.push_back(id);
    return ids;
}

}  // namespace

TEST(PathSearch, GoldenPathsOnAnOpenGrid) {
    Map map = OpenGrid(10);
    std::vector<int> path;
    // Nine steps down column 5 lead to 95, then one to the left reaches 94: ten tiles, the same
    // number as the distance.
    EXPECT_EQ(Search(map, 5, 94, path), 15);
    EXPECT_EQ(path, (std::vector<int>{15, 25, 35, 45, 55, 65, 75, 85, 95, 94}));

    std::vector<int> expected = Column(10, 90, 10);
    for (int id = 91; id <= 99; ++id) expected.push_back(id);
    EXPECT_EQ(Search(map, 0, 99, path), 10);
    EXPECT_EQ(path, expected) << "down column 0, then along the bottom row";
}

TEST(PathSearch, CostsLeftOnTheTilesDoNotChangeTheNextSearch) {
    Map used = OpenGrid(10), fresh = OpenGrid(10);
    std::vector<int> path, freshPath;
    // The search in the other direction fills the tiles with costs for target 0 before the one
    // that is compared with a fresh map.
    Search(used, 99, 0, path);
    Search(used, 0, 99, path);
    Search(fresh, 0, 99, freshPath);
    EXPECT_EQ(path, freshPath);
    EXPECT_EQ(used.tiles[99].pathCosts.z, 0.f) << "the costs stay on the tiles";
}

TEST(PathSearch, StartOnTheTargetGivesTheStartAndAnEmptyPath) {
    Map map = OpenGrid(10);
    std::vector<int> path{1, 2, 3};
    EXPECT_EQ(Search(map, 44, 44, path), 44);
    EXPECT_TRUE(path.empty());
}

TEST(PathSearch, UnreachableTargetGivesTheStartAndKeepsTheLastPath) {
    Map map = OpenGrid(10);
    // These are the four neighbours of 55. Kind 18 is not walkable, so the target is walled in
    // while it still exists.
    for (int wall : {45, 54, 56, 65}) map.tiles[wall].autotileID = 18;
    std::vector<int> path{7, 8, 9};
    EXPECT_EQ(Search(map, 0, 55, path), 0) << "a chaser stays where it is";
    EXPECT_EQ(path, (std::vector<int>{7, 8, 9}));

    // The removal rewrites the kinds of the neighbours, so they are set to 15 afterwards. All four
    // can be walked again, and only the removal keeps 55 out of reach.
    map.tiles[55].ClearNeighbors(map);
    for (int wall : {45, 54, 56, 65}) map.tiles[wall].autotileID = 15;
    EXPECT_EQ(Search(map, 0, 55, path), 0) << "a removed tile is never reached";
}

TEST(PathSearch, WalksAroundAWallOnTheWayDown) {
    Map map = OpenGrid(10);
    for (int id = 20; id <= 28; ++id) map.tiles[id].autotileID = 18;  // a wall with a gap at column 9
    std::vector<int> path;
    Search(map, 0, 90, path);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back(), 90);
    EXPECT_NE(std::find(path.begin(), path.end(), 29), path.end()) << "through the gap";
    // The path leaves out the start, so the first step is measured from tile 0.
    int previous = 0;
    for (int id : path) {
        EXPECT_EQ(MapMovementController::GetScoreToTile(previous, id), 1) << id;
        EXPECT_NE(map.tiles[id].autotileID, 18) << id;
        previous = id;
    }
}

TEST(PathSearch, FlyingSearchCrossesEveryKindButTheNoFlyKinds) {
    Map map = OpenGrid(10);
    for (int id = 10; id <= 19; ++id) map.tiles[id].autotileID = 18;
    const std::vector<int> noFly{88, 90};
    std::vector<int> path;
    // With the flying flag the list names the kinds that block, not those that are allowed: the
    // row of kind 18 is crossed straight through tile 10.
    EXPECT_EQ(MapMovementController::SearchPath(map, 0, 20, noFly, true, path), 10);
    EXPECT_EQ(path, (std::vector<int>{10, 20}));

    for (int id = 10; id <= 19; ++id) map.tiles[id].autotileID = id % 2 ? 88 : 90;
    EXPECT_EQ(MapMovementController::SearchPath(map, 0, 20, noFly, true, path), 0);
}

TEST(PathSearch, DefenceGridOfFifteenRowsIsSearchedCornerToCorner) {
    Map map = OpenGrid(15);
    std::vector<int> path;
    EXPECT_EQ(Search(map, 0, 149, path), 10);
    EXPECT_EQ(path.size(), 23u);
    // Fourteen steps down end at 140, index 13; nine more along the bottom row make 23.
    EXPECT_EQ(path[13], 140);
    EXPECT_EQ(path.back(), 149);
}

TEST(PathSearch, DistanceCountsSideStepsOnTenColumns) {
    struct Case { int a, b, score; };
    // Distance is rows plus columns, so 9 and 10 are not adjacent: one row and nine columns apart
    // gives 10.
    for (auto [a, b, score] : {Case{0, 99, 18}, Case{5, 94, 10}, Case{9, 10, 10}, Case{149, 0, 23}, Case{7, 7, 0}})
        EXPECT_EQ(MapMovementController::GetScoreToTile(a, b), score) << a << " " << b;
}

TEST(PathSearch, RetracingABrokenChainOfParentsEnds) {
    Map map = OpenGrid(10);
    // Tiles 3 and 4 name each other as parent and never lead to 0, so the walk back has to stop by
    // itself.
    map.tiles[3].parentNode = 4;
    map.tiles[4].parentNode = 3;
    EXPECT_LE(MapMovementController::RetracePath(map, 0, 3).size(), map.tiles.size());
}

TEST(PathSearch, APlainWalkerSearchesWithoutAScene) {
    MapMovementController walker;
    walker.map = std::make_shared<Map>(OpenGrid(10));
    EXPECT_EQ(walker.GetNextTileInPath(5, 94, false), 15);
    EXPECT_EQ(walker.GetDefPathOnce(0, 99, false).size(), 18u);
    // The path is 10 to 90 in nine entries, then 91 at index 9. It has 18 entries, so index 18 is
    // the first one past the end.
    walker.lastMoveIndex = 9;
    EXPECT_EQ(walker.GetNextTile(), 91);
    walker.lastMoveIndex = 18;
    EXPECT_EQ(walker.GetNextTile(), -1) << "past the end of the path";
}
