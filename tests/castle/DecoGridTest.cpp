/*
 * Tests the rules of the house grid without a scene: ten tiles to a row, where a tile's number is
 * row times ten plus column and each tile has a kind. Decorations are laid over it as a list of
 * pointers with anchor tiles, so they must outlive the grid that refers to them. Questions such as
 * CanPlace only read this state. BuildWall and ClearTile return a list of tile changes, which take
 * effect once they are passed to Apply.
 */
#include <gtest/gtest.h>

#include <string>

#include "castle/DecoGrid.h"

namespace {
// Standing is the kind with no flag of its own: it is what remains when wall, topper and floor are
// all false. By default a piece covers just its anchor tile.
Decoration Make(Decoration::Kind kind, std::vector<Vec2> parts = {{0.f, 0.f}}, bool takesTopper = false) {
    Decoration deco;
    deco.isWallDeco = kind == Decoration::Wall;
    deco.isTopper = kind == Decoration::Topper;
    deco.isFloorDeco = kind == Decoration::Floor;
    deco.tilesOccupied = std::move(parts);
    deco.canPlaceTopper = takesTopper;
    return deco;
}

// The house as authored: the top row is wall, the other edges their plain pieces, the inner area floor.
DecoGrid House() {
    DecoGrid grid;
    for (int tile = 0; tile < DecoGrid::tileCount; ++tile) {
        // The row is tested before the column, so corners belong to the top or bottom row: tile 0
        // is wall and tile 90 is a bottom edge piece of kind 8, not a left one.
        const int row = tile / 10, column = tile % 10;
        int kind = DecoGrid::floorKind;
        if (row == 0) kind = DecoGrid::wallKind;
        else if (row == 9) kind = 8;
        else if (column == 0) kind = 4;
        else if (column == 9) kind = 6;
        grid.kinds[static_cast<size_t>(tile)] = kind;
    }
    return grid;
}
}  // namespace

TEST(DecoGrid, PlacementVerdictsByKindSizeAndTile) {
    const Decoration chair = Make(Decoration::Standing);
    // The first number of a part is its distance from the anchor tile, so the bench covers its
    // tile and the next one, and a distance of -10 reaches one row up. The second number tells the
    // two shelves apart: 1 lets that part lie over the top wall, 0 does not.
    const Decoration bench = Make(Decoration::Standing, {{0, 0}, {1, 0}});
    const Decoration tallShelf = Make(Decoration::Standing, {{0, 0}, {-10, 1}});
    const Decoration lowShelf = Make(Decoration::Standing, {{0, 0}, {-10, 0}});
    const Decoration rug = Make(Decoration::Floor, {{0, 1}, {1, 1}, {10, 1}, {11, 1}});
    const Decoration longTable = Make(Decoration::Standing, {{0, 0}, {1, 0}, {10, 0}});
    const Decoration painting = Make(Decoration::Wall);
    const Decoration vase = Make(Decoration::Topper);
    struct Case {
        const char* what;
        const Decoration* deco;
        int tile;
        bool valid;
    };
    // At 48 the bench would cover 48 and 49, and 49 is the right edge. At 47 it covers 47 and 48,
    // both floor. The rug at 72 covers 72, 73, 82 and 83 and may lie over the door, while the long
    // table at 73 also reaches 83 and may not.
    const Case cases[] = {
        {"a bench reaching column 9", &bench, 48, false},
        {"a bench on free floor", &bench, 47, true},
        {"a tall shelf over the top wall", &tallShelf, 12, true},
        {"a low shelf over the top wall", &lowShelf, 12, false},
        {"a rug over the door", &rug, 72, true},
        {"a long table over the door", &longTable, 73, false},
        {"a chair on the door", &chair, 83, false},
        {"a rug anchored on the door", &rug, 83, false},
        {"a chair on the outer edge", &chair, 40, false},
        {"a chair on the bottom edge", &chair, 95, false},
        {"a painting on the top wall", &painting, 5, true},
        {"a painting on the floor", &painting, 55, false},
        {"a vase alone on the floor", &vase, 55, true},
        {"a chair on the top wall", &chair, 5, false},
    };
    // Nothing is placed on this grid, so each verdict comes from the tile kinds and the piece's
    // own shape.
    const DecoGrid grid = House();
    for (const Case& c : cases) EXPECT_EQ(grid.CanPlace(*c.deco, c.tile), c.valid) << c.what;
}

TEST(DecoGrid, ToppersStandOnWhatTakesThemAndNeverTwoOnOneSpot) {
    const Decoration table = Make(Decoration::Standing, {{0, 0}}, true);
    const Decoration stool = Make(Decoration::Standing);
    const Decoration rug = Make(Decoration::Floor, {{0, 1}, {1, 1}});
    const Decoration vase = Make(Decoration::Topper);
    const Decoration painting = Make(Decoration::Wall);
    const Decoration chair = Make(Decoration::Standing);
    DecoGrid grid = House();
    // The rug anchored at 64 also covers 65, which is why the checks on the rug use 65: they must
    // find it through its second part, not its anchor.
    grid.placed = {{&table, 44}, {&stool, 46}, {&rug, 64}};
    EXPECT_TRUE(grid.CanPlace(vase, 44)) << "on a table that takes a topper";
    EXPECT_FALSE(grid.CanPlace(vase, 46)) << "on a stool that does not";
    EXPECT_TRUE(grid.CanPlace(vase, 65)) << "on a rug";
    EXPECT_FALSE(grid.CanPlace(chair, 44)) << "a chair where a table stands";
    EXPECT_TRUE(grid.CanPlace(chair, 65)) << "a chair on a rug";
    // The answer lists what stands on the spot: the kind of the table, then a marker that it can
    // carry a topper.
    EXPECT_EQ(grid.CheckGetIfDecoOnSpot(vase, 44, true), (std::vector<int>{Decoration::Standing, DecoGrid::topperBase}));
    grid.placed.push_back({&vase, 44});
    EXPECT_FALSE(grid.CanPlace(vase, 44)) << "a second topper on the table";
    // Wall decorations hang side by side on plain wall; on the hanging wall a topper below keeps them off.
    grid.placed.push_back({&painting, 3});
    EXPECT_TRUE(grid.CanPlace(painting, 3));
    // Turns an inner tile into one that takes wall pieces, which plain floor does not.
    grid.kinds[54] = DecoGrid::hangingWallKind;
    EXPECT_TRUE(grid.CanPlace(painting, 54));
    grid.placed.push_back({&vase, 54});
    EXPECT_FALSE(grid.CanPlace(painting, 54));
}

TEST(DecoGrid, WallsJoinTheEdgeNextToThemAndReleaseItWhenPulledDown) {
    struct Case { int tile, choice; std::vector<DecoGrid::Change> built, released; };
    // Each change is a tile and its new kind. Choice 1 at 14 also turns the top piece 4 from 2 to
    // 16, and release gives the 2 back. Tile 18 touches both the top row and the right edge, but
    // choice 4 joins only the right one, at 19. Tile 55 has no edge beside it, so just one tile
    // changes.
    const Case cases[] = {
        {14, 1, {{14, 17}, {4, 16}}, {{4, 2}}},
        {18, 4, {{18, 2}, {19, 12}}, {{19, 6}}},
        {11, 4, {{11, 2}, {10, 13}}, {{10, 4}}},
        {85, 0, {{85, 18}, {95, 10}}, {{95, 8}}},
        {15, 5, {{15, 15}, {5, 16}}, {{5, 2}}},
        {55, 2, {{55, 11}}, {}},
    };
    for (const Case& c : cases) {
        DecoGrid grid = House();
        ASSERT_TRUE(grid.CanBuildWall(c.tile)) << c.tile;
        const auto built = grid.BuildWall(c.tile, c.choice);
        EXPECT_EQ(built, c.built) << c.tile;
        // Clearing has to see the joined edge in the grid to release it, so the built changes are
        // applied first.
        grid.Apply(built);
        auto cleared = grid.ClearTile(c.tile);
        // The order is part of the result: the released edge comes first and the cleared tile
        // last.
        std::vector<DecoGrid::Change> expected = c.released;
        expected.push_back({c.tile, DecoGrid::floorKind});
        EXPECT_EQ(cleared, expected) << c.tile;
        grid.Apply(cleared);
        EXPECT_EQ(grid.kinds, House().kinds) << "pulled down, the house is as before: " << c.tile;
    }
    DecoGrid grid = House();
    EXPECT_FALSE(grid.CanBuildWall(83)) << "the door";
    EXPECT_FALSE(grid.CanBuildWall(5)) << "the top row";
    // An edge tile cannot hold a new wall, which shows as an empty list of changes.
    EXPECT_TRUE(grid.BuildWall(90, 0).empty());
    const Decoration chair = Make(Decoration::Standing);
    const Decoration rug = Make(Decoration::Floor);
    grid.placed = {{&chair, 55}, {&rug, 56}};
    EXPECT_FALSE(grid.CanBuildWall(55)) << "under a chair";
    EXPECT_TRUE(grid.CanBuildWall(56)) << "under a rug";
}

TEST(DecoGrid, RemovalFindsTheFirstDecorationOnTheTileOrTheWallUnderIt) {
    const Decoration bench = Make(Decoration::Standing, {{0, 0}, {1, 0}});
    const Decoration rug = Make(Decoration::Floor, {{0, 1}, {1, 1}});
    DecoGrid grid = House();
    // Both pieces cover 34 and 35, so the tile alone does not decide which one goes first. The
    // list order does.
    grid.placed = {{&rug, 34}, {&bench, 34}};
    EXPECT_EQ(grid.FirstTouching(35), 0) << "the first in placing order, one per press";
    grid.placed.erase(grid.placed.begin());
    // The result is an index into placed, so after the erase 0 means the bench.
    EXPECT_EQ(grid.FirstTouching(35), 0) << "then the bench, by its second tile";
    EXPECT_EQ(grid.FirstTouching(36), -1);
    struct Case { int tile; bool something; };
    // An inner wall piece, which counts as something to remove even with no decoration on it.
    grid.kinds[66] = 11;
    for (auto [tile, something] : {Case{35, true}, Case{66, true}, Case{67, false}, Case{83, false}, Case{40, false},
                                   Case{3, true}, Case{4, false}}) {
        // Tiles 3 and 4 are both top wall with nothing placed on them. Only 3 is in the list
        // passed along, and that is what makes it count.
        EXPECT_EQ(grid.CheckRemoveWallsAndDecos(tile, {3, 72}), something) << tile;
    }
    // Clearing floor still returns a change for the tile, while the corner and the door return
    // none, so an empty list means that the tile cannot be cleared.
    EXPECT_EQ(grid.ClearTile(67), (std::vector<DecoGrid::Change>{{67, 0}})) << "bare floor stays floor";
    EXPECT_TRUE(grid.ClearTile(0).empty());
    EXPECT_TRUE(grid.ClearTile(83).empty());
}

TEST(DecoGrid, FancyPointsByKindAndSize) {
    struct Case { Decoration::Kind kind; int points; };
    // Size and decoType are the same in every case, so the differences come from the kind alone.
    // Toppers and wall pieces score alike.
    for (auto [kind, points] : {Case{Decoration::Floor, 11}, Case{Decoration::Standing, 23}, Case{Decoration::Topper, 8},
                                Case{Decoration::Wall, 8}}) {
        Decoration deco = Make(kind, {{0, 0}, {1, 0}, {10, 0}, {11, 0}});
        deco.decoType = 3;
        EXPECT_EQ(deco.CalculateFancyPoints(), points) << kind;
    }
    Decoration both = Make(Decoration::Wall);
    // With several flags set, the kind is decided by a fixed order. Dropping the wall flag lets
    // the topper through ahead of the floor.
    both.isTopper = both.isFloorDeco = true;
    EXPECT_EQ(both.GetDecoTypeAsInt(), Decoration::Wall) << "wall first, then topper, then floor";
    both.isWallDeco = false;
    EXPECT_EQ(both.GetDecoTypeAsInt(), Decoration::Topper);
}
