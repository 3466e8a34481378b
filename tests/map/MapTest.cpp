/*
 * Checks how a map derives the kinds of its tiles from the links between them. Grids are built by
 * NewMap or NewStoryMap, read back through Kinds as one list row after row, then changed by
 * removing tiles, by fog or by authored grids written over them. In the shape kinds a present
 * neighbour adds a bit: bottom 8, right 4, left 2, top 1.
 */
#include <gtest/gtest.h>

#include <vector>

#include "defence/CustomDefMap.h"
#include "map/Map.h"
#include "map/TileType.h"
#include "platform/Log.h"

namespace {

std::vector<int> Kinds(const Map& map) {
    std::vector<int> kinds;
    for (const Tile& t : map.tiles) kinds.push_back(t.autotileID);
    return kinds;
}

Map Grid(int width, int height) {
    Map map;
    map.NewMap(width, height);
    return map;
}

}  // namespace

TEST(Map, ThreeByThreeGridHasEdgeAndCornerShapesAndOneLandTile) {
    // Tile 0 has only a right and a bottom neighbour, so its kind is 4 + 8 = 12. The centre has
    // all four and gets 15, and it is the one tile listed as land.
    const Map map = Grid(3, 3);
    EXPECT_EQ(Kinds(map), (std::vector<int>{12, 14, 10, 13, 15, 11, 5, 7, 3}));
    EXPECT_EQ(map.landTiles(), (std::vector<int>{4}));
    EXPECT_EQ(map.coastTiles(), (std::vector<int>{0, 1, 2, 3, 5, 6, 7, 8}));
    for (const Tile& t : map.tiles) EXPECT_FALSE(t.visited);
}

TEST(Map, LinksNeverCrossARowEdge) {
    // With four columns, ids 3 and 4 follow each other but end row 0 and begin row 1, so neither
    // may link to the other.
    const Map map = Grid(4, 3);
    EXPECT_EQ(map.tiles[3].Neighbor(Sides::Right), -1);
    EXPECT_EQ(map.tiles[4].Neighbor(Sides::Left), -1);
    // Links are stored in the order bottom, right, left, top: 5 + 4, 5 + 1, 5 - 1, 5 - 4.
    EXPECT_EQ(map.tiles[5].neighbors, (std::array<int, 4>{9, 6, 4, 1}));
}

TEST(Map, OneByOneGridHasOneShapelessTileAndNoLand) {
    const Map map = Grid(1, 1);
    EXPECT_EQ(Kinds(map), (std::vector<int>{0}));
    EXPECT_TRUE(map.landTiles().empty());
    EXPECT_EQ(map.castleTile(), -1);
}

TEST(Map, StoryGridIsSeenEverywhere) {
    Map map;
    map.NewStoryMap(10, 15);
    ASSERT_EQ(map.TileCount(), 150);
    for (const Tile& t : map.tiles) EXPECT_TRUE(t.visited) << t.id;
    EXPECT_EQ(map.tiles[149].autotileID, 3);
}

TEST(Map, RemovingATileTurnsItsNeighboursIntoShoreAndASecondRemovalChangesNothing) {
    Map map = Grid(3, 3);
    map.tiles[4].ClearNeighbors(map);
    EXPECT_EQ(map.tiles[4].autotileID, 0);
    // Each side neighbour loses the bit that faced the hole: tile 1 loses its bottom, 14 - 8 = 6,
    // and tile 7 its top, 7 - 1 = 6. The corners keep their kinds because diagonal tiles are not
    // linked.
    const std::vector<int> expected{12, 6, 10, 9, 0, 9, 5, 6, 3};
    EXPECT_EQ(Kinds(map), expected);
    // The kind is changed first, so the second call has to bring it back to 0 as well as leave the
    // neighbours alone.
    map.tiles[4].autotileID = static_cast<int>(TileType::Empty);
    map.tiles[4].ClearNeighbors(map);
    EXPECT_EQ(Kinds(map), expected);
    EXPECT_EQ(map.coastTiles().size(), 9u) << "a removed tile counts as shore";
}

TEST(Map, ACastleWhoseNeighbourIsRemovedBecomesShoreAgain) {
    Map map = Grid(3, 3);
    map.tiles[7].autotileID = static_cast<int>(TileType::Castle);
    map.tiles[4].autotileID = static_cast<int>(TileType::Castle);
    EXPECT_EQ(map.castleTile(), 4) << "the lowest id wins";
    // Tile 1 is linked to tile 4 but not to tile 7. Tile 4 swaps its castle kind for 15 - 1 = 14,
    // and the castle is then found at 7.
    map.tiles[1].ClearNeighbors(map);
    EXPECT_EQ(map.tiles[4].autotileID, 14);
    EXPECT_EQ(map.castleTile(), 7);
}

TEST(Map, FogIndexSetsTheBitsOfMissingAndUnseenSides) {
    Map map = Grid(3, 3);
    // Fog uses the side bits the other way round: a bit is set where the neighbour is missing or
    // unvisited. Nothing is visited yet, hence 15. Once all tiles are, corner 0 lacks only top and
    // left, 1 + 2 = 3.
    map.tiles[4].CalculateFoWAutotileID(map);
    EXPECT_EQ(map.tiles[4].fowAutoTileID, 15);
    for (Tile& t : map.tiles) t.visited = true;
    struct Case { int tile; int fog; };
    for (auto [tile, fog] : {Case{4, 0}, Case{1, 1}, Case{0, 3}, Case{8, 12}, Case{7, 8}}) {
        map.tiles[tile].CalculateFoWAutotileID(map);
        EXPECT_EQ(map.tiles[tile].fowAutoTileID, fog) << tile;
    }
    map.tiles[7].visited = false;
    map.tiles[4].CalculateFoWAutotileID(map);
    EXPECT_EQ(map.tiles[4].fowAutoTileID, 8) << "only the unseen bottom neighbour is fogged";
    EXPECT_EQ(map.tiles[4].autotileID, 15) << "the kind is untouched";
}

TEST(Map, AuthoredGridReplacesTheShapesAndKeepsTheLinks) {
    Map map;
    map.NewStoryMap(3, 2);
    map.CreateCustomMap({42, 44, 18, 0, 5, 45}, "Meadow");
    EXPECT_EQ(Kinds(map), (std::vector<int>{42, 44, 18, 0, 5, 45}));
    EXPECT_EQ(map.tiles[0].neighbors, (std::array<int, 4>{3, 1, -1, -1}));
    EXPECT_EQ(map.castleTile(), 0);
    EXPECT_EQ(map.bridgeVertical(), 1);
}

TEST(Map, AuthoredGridOfTheWrongSizeIsReportedAndNeverReadOrWrittenPastItsEnd) {
    LogCapture log;
    Map map;
    map.NewStoryMap(3, 2);
    map.CreateCustomMap({16, 17, 18}, "Short Cave");
    EXPECT_EQ(Kinds(map), (std::vector<int>{16, 17, 18, -1, -1, -1})) << "missing tiles read as removed";
    EXPECT_TRUE(log.Contains("Short Cave"));

    // Two values too many: 7 and 8 are dropped and the map keeps its six tiles.
    map.CreateCustomMap({1, 2, 3, 4, 5, 6, 7, 8}, "Long Shore");
    EXPECT_EQ(Kinds(map), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(map.TileCount(), 6);
    EXPECT_TRUE(log.Contains("Long Shore"));
}

TEST(Map, DefenceKingdomGridIsCopiedRowAfterRowAndAShortOneIsReported) {
    LogCapture log;
    CustomDefMap kingdom;
    kingdom.mapRows.assign(15, std::vector<int>(10, 87));
    kingdom.mapRows[14][9] = 23;
    Map map;
    map.NewStoryMap(10, 15);
    map.CreateCustomDefMap(kingdom);
    EXPECT_EQ(map.tiles[149].autotileID, 23);
    EXPECT_EQ(map.tiles[0].autotileID, 87);
    // Checked before the short grid is loaded, because the capture keeps what was logged earlier.
    EXPECT_FALSE(log.Contains("defence kingdom"));

    // Without row 14, id 140 has no value to copy and becomes -1, while 139, the end of row 13, is
    // still filled.
    kingdom.mapRows.pop_back();
    map.CreateCustomDefMap(kingdom);
    EXPECT_EQ(map.tiles[139].autotileID, 87);
    EXPECT_EQ(map.tiles[140].autotileID, -1);
    EXPECT_TRUE(log.Contains("defence kingdom"));
}
