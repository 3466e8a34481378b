// The dungeon's floors: the island generator on fixed seeds, and the floor build in the real scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "castle/CastleWindow.h"
#include "core/SaveLoad.h"
#include "core/WindowManager.h"
#include "map/Map.h"
#include "map/MapMovementController.h"
#include "map/MapScene.h"
#include "map/RandomMapTest.h"
#include "map/TileType.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "support/GameTest.h"

namespace {

// Values held in Tile::autotileID. The tests also count -1, the id of a tile that holds no land.
constexpr int grass = 15, tree = 16, hills = 17, mountains = 18, towns = 19, skull = 20, lair = 21, stairs = 23,
              castle = 42;

int Count(const Map& map, int kind) {
    return static_cast<int>(std::count_if(map.tiles.begin(), map.tiles.end(),
                                          [kind](const Tile& t) { return t.autotileID == kind; }));
}

// Ids in tile order, so two maps give equal lists only when every position holds the same kind.
std::vector<int> Kinds(const Map& map) {
    std::vector<int> kinds;
    for (const Tile& t : map.tiles) kinds.push_back(t.autotileID);
    return kinds;
}

// A 10 by 10 grid (8 by 8 land) given an island with the floor-one shares.
Map Island(uint32_t seed, float erode = 0.5f, int passes = 2, float lake = 0.02f) {
    // The generator is shared by the whole process, so it is seeded again here on each call.
    // Without this, a second island would continue from the draws of the first and equal seeds
    // would not give equal maps.
    Random::Shared().InitState(seed);
    Map map;
    map.NewMap(10, 10);
    map.CreateIsland(erode, passes, 0.3f, 0.2f, 0.1f, 0.05f, 0.1f, lake);
    return map;
}

}  // namespace

TEST(DungeonIsland, OneSeedAlwaysGivesTheSameFloorAndOthersDiffer) {
    EXPECT_EQ(Kinds(Island(7)), Kinds(Island(7)));
    EXPECT_NE(Kinds(Island(7)), Kinds(Island(8)));
}

TEST(DungeonIsland, EachDecorationPassTakesItsShareOfThePlainLandLeft) {
    // No lakes or erosion: 64 land tiles, the castle and the stairs, then each pass on what stays plain.
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        // With erosion, passes and lakes all at zero the land keeps its full 8 by 8, which is what
        // makes exact counts possible below.
        const Map map = Island(seed, 0.f, 0, 0.f);
        ASSERT_EQ(Count(map, castle), 1) << seed;
        EXPECT_EQ(Count(map, stairs), 1) << seed;
        // 64 land tiles less one castle and one stairs.
        int plain = 62;
        // The order matters, because each share is taken from what the passes before it left
        // plain.
        for (auto [kind, share] : {std::pair{tree, 0.3f}, {hills, 0.2f}, {mountains, 0.1f}, {towns, 0.05f},
                                   {lair, 0.1f}}) {
            // The product is cut down to a whole number: 62 * 0.3 gives 18 trees and leaves 44,
            // then 8 hills leave 36, 3 mountains leave 33, 1 town leaves 32, and 3 lairs leave 29
            // grass tiles.
            const int taken = static_cast<int>(static_cast<float>(plain) * share);
            EXPECT_EQ(Count(map, kind), taken) << seed << " kind " << kind;
            plain -= taken;
        }
        EXPECT_EQ(Count(map, grass), plain) << seed;
    }
}

TEST(DungeonIsland, TheCastleAndStairsStandOnLandAndTheLakesAndErosionRemoveTiles) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        const Map map = Island(seed);
        // At most one rather than exactly one, since the stairs may take over the castle's tile
        // when little land is left.
        EXPECT_LE(Count(map, castle), 1) << seed;
        EXPECT_EQ(Count(map, stairs), 1) << seed;
        EXPECT_GT(Count(map, -1), 0) << seed;
        for (const Tile& t : map.tiles) {
            if (t.autotileID != castle && t.autotileID != stairs) continue;
            // Ids run row by row, so id 37 is row 3, column 7. Land lies in rows and columns 1 to
            // 8; 0 and 9 are the border.
            const int row = t.id / 10, column = t.id % 10;
            EXPECT_TRUE(row > 0 && row < 9 && column > 0 && column < 9) << seed << ": on the border";
        }
    }
}

TEST(DungeonIsland, ASingleLandTileTakesTheStairsInPlaceOfTheCastle) {
    Random::Shared().InitState(3);
    Map map;
    map.NewMap(3, 3);  // one inner land tile
    map.CreateIsland(0.f, 0, 0.3f, 0.2f, 0.1f, 0.05f, 0.1f, 0.f);
    // Tile 4 is row 1, column 1 of the 3 by 3 grid, the one tile that is not border.
    EXPECT_EQ(map.tiles[4].autotileID, stairs);
    EXPECT_EQ(Count(map, castle), 0);
}

TEST(DungeonIsland, AShuffleKeepsEveryIdOnce) {
    Random::Shared().InitState(5);
    std::vector<int> ids = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // The shuffle works in place, so the sorted copy is made afterwards and leaves the shuffled
    // order available for the last check.
    Map::RandomizeTileArray(ids);
    std::vector<int> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // The fixed seed makes this repeatable. A shuffle may in principle return the starting order,
    // so a change in how numbers are drawn could affect this line alone.
    EXPECT_NE(ids, sorted);
}

TEST(DungeonFloor, AKeptRunResumesOneFloorHigherUnlessOnTheFirstFloorOfABlock) {
    struct Case {
        int saved, floor;
    };
    // Higher means nearer the surface: 17 resumes on 16 and 40 on 39. Values below 1 are raised to
    // 1, floors 11, 21, 31 and 41 stay where they are, and 51 resumes on 50.
    for (auto [saved, floor] : {Case{-2, 1}, Case{0, 1}, Case{1, 1}, Case{2, 1}, Case{11, 11}, Case{17, 16},
                                Case{21, 21}, Case{31, 31}, Case{40, 39}, Case{41, 41}, Case{51, 50}}) {
        EXPECT_EQ(RandomMapTest::ResumedFloor(saved), floor) << saved;
    }
}

namespace {

class DungeonFloorTest : public GameTest {
protected:
    // The party is chosen before any test opens the dungeon window.
    DungeonFloorTest() { dungeon().SetCurrentActors({0}); }

    RandomMapTest& dungeon() { return *sl().cw->rmt; }
    Map& map() { return *dungeon().map; }
    // Opens the dungeon and lets the figure and the extras come on the next frame.
    void OpenDungeon(uint32_t seed = 1) {
        // Seeded right before the window opens, so that the floor build draws from a known state.
        Random::Shared().InitState(seed);
        manager().Open(WindowIndex(Windows::GameWindow), true);
        RunFrames(2);
    }
    void Resume(int saved) {
        // Both values must be set before the window opens. Without loadLastMap the saved level is
        // ignored and overwritten with 1.
        sl().lastDungeonLevel = saved;
        dungeon().loadLastMap = true;
        OpenDungeon();
    }
    void Descend() {
        // Takes the same route as a descent without going through the stairs menu. The level and
        // the flag are set before Reset, which builds the floor from them.
        ++dungeon().currentLevel;
        dungeon().descending = true;
        dungeon().Reset();
        RunFrames(2);
    }
    // Valid only while a floor is built, because the figure is gone once the dungeon is left.
    int HeroTile() { return dungeon().player->GetComponent<MapMovementController>()->currentTile; }
    int SortingOrder(int tile) {
        // The tile id serves as the child index, so the container's children must stay in tile
        // order.
        return dungeon().mapContainer->Children()[static_cast<size_t>(tile)]->GetComponent<SpriteRenderer>()->sortingOrder;
    }
};

}  // namespace

TEST_F(DungeonFloorTest, ANewRunStartsOnFloorOneAndAKeptRunOnItsResumedFloor) {
    sl().lastDungeonLevel = 17;
    OpenDungeon();
    EXPECT_EQ(dungeon().currentLevel, 1);
    EXPECT_EQ(sl().lastDungeonLevel, 1);
    Resume(17);
    EXPECT_EQ(dungeon().currentLevel, 16);
    EXPECT_EQ(sl().lastDungeonLevel, 16);
    // The flag is used up by the opening, which is why Resume sets it every time.
    EXPECT_FALSE(dungeon().loadLastMap);
    Resume(21);
    EXPECT_EQ(dungeon().currentLevel, 21);
}

TEST_F(DungeonFloorTest, EachBandHasItsSideSheetGroundAndShares) {
    struct Case {
        int floor, side, ground;
        float lake, tree;
        const char* sheet;
    };
    // Opens the dungeon once; all the cases then descend within this same run. Their order counts:
    // floor 41 changes the sheet and the tree share but keeps lake share 0.11 and ground 7 from
    // the band before it.
    Resume(1);
    for (const Case& c : {Case{1, 10, 1, 0.02f, 0.3f, "dungeon_0"}, Case{10, 15, 1, 0.02f, 0.3f, "dungeon_0"},
                          Case{11, 15, 6, 0.05f, 0.4f, "dungeon_1"}, Case{21, 20, 7, 0.08f, 0.5f, "dungeon_2"},
                          Case{31, 25, 7, 0.11f, 0.6f, "dungeon_3"}, Case{40, 30, 7, 0.11f, 0.6f, "dungeon_3"},
                          Case{41, 30, 7, 0.11f, 0.3f, "dungeon_0"}}) {
        // One less than the wanted floor, because Descend adds one.
        dungeon().currentLevel = c.floor - 1;
        Descend();
        EXPECT_EQ(dungeon().currentLevel, c.floor);
        EXPECT_EQ(dungeon().mapWidth, c.side) << c.floor;
        EXPECT_EQ(map().columns * map().rows, c.side * c.side) << c.floor;
        EXPECT_EQ(dungeon().groundColorID, c.ground) << c.floor;
        EXPECT_FLOAT_EQ(dungeon().lakePercent, c.lake) << c.floor;
        EXPECT_FLOAT_EQ(dungeon().treePercent, c.tree) << c.floor;
        EXPECT_EQ(dungeon().islandTileSprites->name, c.sheet) << c.floor;
        // Compares two truths: lairs must be present from floor 4 on and absent above it. Among
        // these cases only floor 1 has none.
        EXPECT_EQ(Count(map(), lair) > 0, c.floor >= 4) << c.floor;
    }
}

TEST_F(DungeonFloorTest, ARunResumedOnFloorFortyOneAtStartKeepsTheConstructorsLakeShareAndGround) {
    Resume(41);
    EXPECT_EQ(dungeon().currentLevel, 41);
    // Reached by descending from floor 40, the same floor has 0.11 and ground 7. Here no earlier
    // band has set them, so the starting values remain.
    EXPECT_FLOAT_EQ(dungeon().lakePercent, 0.05f);
    EXPECT_EQ(dungeon().groundColorID, 0);
}

TEST_F(DungeonFloorTest, TheFigureStandsOnTheCastleWithTheFogLiftedAroundIt) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        OpenDungeon(seed);
        const int at = map().castleTile();
        // A negative tile means there is no castle. The test stops here, as the value is used as
        // an index below.
        ASSERT_GE(at, 0);
        EXPECT_EQ(HeroTile(), at);
        EXPECT_EQ(Count(map(), castle), 1);
        EXPECT_EQ(Count(map(), stairs), 1) << "the stairs replace the castle only when it moves";
        const int columns = map().columns;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                // The castle stands on inner land, so all nine ids exist. On the 10 wide first
                // floor, a castle at 34 gives 23 to 25, 33 to 35 and 43 to 45.
                const int id = at + dx + dy * columns;
                EXPECT_TRUE(map().tiles[static_cast<size_t>(id)].visited) << seed << " tile " << id;
            }
        const auto seen = std::count_if(map().tiles.begin(), map().tiles.end(), [](const Tile& t) { return t.visited; });
        // Exactly nine, so nothing outside the block has been uncovered.
        EXPECT_EQ(seen, 9) << seed;
        EXPECT_EQ(dungeon().player->name, "Player");
    }
}

TEST_F(DungeonFloorTest, AFogBlockAtTheSideEdgeReachesTheEndOfTheRowAbove) {
    OpenDungeon();
    // Opening the floor has already lifted the fog around the figure. Clearing it leaves only what
    // VisitTile uncovers.
    for (Tile& t : map().tiles) t.visited = false;
    const int columns = map().columns;
    // With 10 columns this is tile 20. Its neighbours by id are 19, the end of row 1, and 21; from
    // the row below, 30 - 1 gives 29, the end of row 2.
    dungeon().VisitTile(2 * columns);  // column 0, row 2
    EXPECT_TRUE(map().tiles[static_cast<size_t>(2 * columns - 1)].visited) << "the last tile of row 1";
    EXPECT_TRUE(map().tiles[static_cast<size_t>(3 * columns - 1)].visited) << "the last tile of row 2";
    EXPECT_TRUE(map().tiles[static_cast<size_t>(2 * columns + 1)].visited);
}

TEST_F(DungeonFloorTest, TheTorchLeavesNoFogAnywhere) {
    OpenDungeon();
    dungeon().UseTorchShowAllTiles();
    for (const Tile& t : map().tiles) {
        EXPECT_TRUE(t.visited);
        EXPECT_EQ(SortingOrder(t.id), 0) << t.id;
    }
}

TEST_F(DungeonFloorTest, ErodedFloorsWithOneOrNoLandTileStillBuildACastleUnderTheFigure) {
    for (int passes : {4, 40}) {
        // Set before the window opens, since the build reads it. More passes leave less land, and
        // 40 leave no plain tile at all.
        dungeon().erodeIterations = passes;
        for (uint32_t seed : {1u, 2u, 3u, 4u}) {
            OpenDungeon(seed);
            EXPECT_EQ(Count(map(), castle), 1) << passes << "/" << seed;
            EXPECT_EQ(HeroTile(), map().castleTile()) << passes << "/" << seed;
            EXPECT_LE(Count(map(), skull), 1);
        }
    }
}

TEST_F(DungeonFloorTest, ThereIsNoSkullOrOreWhereNoPlainLandIsLeft) {
    dungeon().erodeIterations = 40;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        OpenDungeon(seed);
        EXPECT_EQ(Count(map(), grass), 0) << seed;
        EXPECT_EQ(Count(map(), skull), 0) << seed;
        // Ores are kept in this list along with the other summoned figures, so an empty list rules
        // out all of them.
        EXPECT_TRUE(dungeon().summonedActors.empty()) << seed;
    }
}

TEST_F(DungeonFloorTest, LeavingClearsTheFloor) {
    OpenDungeon();
    manager().Open(WindowIndex(Windows::CastleWindow), true);
    RunFrames(1);
    EXPECT_TRUE(dungeon().mapContainer->Children().empty());
    // The reference itself becomes empty, so code running after the dungeon closes has to test it
    // before use.
    EXPECT_FALSE(dungeon().player);
}

TEST_F(DungeonFloorTest, AContentGapStopsTheStartNamingIt) {
    // The unchanged content passes first, so each throw below comes from the one thing altered
    // before it.
    EXPECT_NO_THROW(CheckDungeonContent(dungeon(), sl()));
    sl().lowestDungLevel = 60;
    EXPECT_THROW(CheckDungeonContent(dungeon(), sl()), std::runtime_error) << "monsters stop at floor 43";
    // The check looks one floor ahead: with monsters up to floor 43, the deepest floor that passes
    // is 42.
    sl().lowestDungLevel = 43;
    EXPECT_THROW(CheckDungeonContent(dungeon(), sl()), std::runtime_error) << "floor 43 reads floor 44's monster";
    // Back to a depth the monsters cover, so that only the shortened boss list can cause the next
    // throw.
    sl().lowestDungLevel = 40;
    auto bosses = dungeon().checkPointBosses;
    dungeon().checkPointBosses.resize(2);  // none for floor 30
    EXPECT_THROW(CheckDungeonContent(dungeon(), sl()), std::runtime_error);
    // Restored so that the ore check is the one that fails next.
    dungeon().checkPointBosses = bosses;
    dungeon().mapItems.resize(4);
    // Caught by hand instead of with EXPECT_THROW because the message is examined as well.
    // ADD_FAILURE is reached only when nothing is thrown.
    try {
        CheckDungeonContent(dungeon(), sl());
        ADD_FAILURE() << "no ore find for floor 40";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("ore"), std::string::npos) << e.what();
    }
}
