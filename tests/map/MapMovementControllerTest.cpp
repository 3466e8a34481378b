/*
 * Checks how a figure moves from tile to tile on a 10 by 10 grid: which tiles it may enter, how
 * long a step takes and when the callbacks run. A move first runs the move callback and sets the
 * current tile, then shifts the figure, and runs the tile callback on arrival. The fixture records
 * both callbacks, so a refused step shows up as no entry at all. A second fixture uses the same
 * figure in defence mode, where the rules depend on whether an enemy is attached.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/SaveLoad.h"
#include "defence/DefenceEnemy.h"
#include "defence/DefenceMap.h"
#include "map/MapMovementController.h"
#include "support/EngineTest.h"

namespace {

// The default step of 0.5 s is exactly four of these frames.
constexpr double frame = 0.125;  // exact in binary, so step times land on frame edges

// A figure with a walker on an open 10 by 10 story grid.
class WalkerTest : public EngineTest {
protected:
    WalkerTest() : figure(root().CreateChild("Figure")), walker(figure.AddComponent<MapMovementController>()) {
        walker.map = std::make_shared<Map>();
        walker.map->NewStoryMap(10, 10);
        walker.speed = 0.5f;
        // The tile callback passes the kind of the tile arrived on, so arrivals is a list of kinds
        // and not of tile numbers.
        walker.tileActionCallBack.Add([this](int kind) { arrivals.push_back(kind); });
        walker.moveActionCallBack.Add([this] { ++steps; });
    }

    // Placing runs both callbacks as a step does, so the records are cleared afterwards and a test
    // counts only its own moves.
    void Place(int tile) {
        walker.MoveTo(tile, false);
        arrivals.clear();
        steps = 0;
    }
    void SetKind(int tile, int kind) { walker.map->tiles[tile].autotileID = kind; }
    void Step(Vec2 direction) {
        walker.MoveInDirection(direction);
        // Four frames add up to the step time and the fifth ends the step.
        RunFrames(5, frame);
    }

    // The walker is made from the figure, and members are initialised in the order declared here,
    // so the figure must stay first.
    SceneObject& figure;
    MapMovementController& walker;
    std::vector<int> arrivals;
    int steps = 0;
};

}  // namespace

TEST_F(WalkerTest, PlacingPutsTheFigureOnItsTileAndRunsTheTileEvent) {
    SetKind(43, 42);
    walker.MoveTo(43, false);
    EXPECT_EQ(walker.currentTile, 43);
    // Tile 43 is column 3 of row 4, which gives x 3 * 16 = 48 and y -4 * 16 = -64.
    EXPECT_EQ(figure.position(), (Vec3{48.f, -64.f, 0.f}));
    EXPECT_EQ(arrivals, (std::vector<int>{42}));
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(walker.moving);
}

TEST_F(WalkerTest, AStepTweensForItsStepTimeAndEndsWithTheTileEvent) {
    Place(44);
    walker.MoveTo(45, true);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(walker.currentTile, 45) << "the tile walked to";
    RunFrames(2, frame);
    // After 0.25 s of 0.5 s the figure has gone 8 of the 16 units from 64 to 80.
    EXPECT_FLOAT_EQ(figure.position().x, 72.f) << "half way";
    RunFrames(2, frame);
    // A step ends once more than its time has passed, so at exactly 0.5 s it is still under way.
    EXPECT_TRUE(walker.moving) << "0.5 s have passed, not more";
    EXPECT_TRUE(arrivals.empty());
    RunFrames(1, frame);
    EXPECT_FALSE(walker.moving);
    EXPECT_EQ(figure.position(), (Vec3{80.f, -64.f, 0.f}));
    EXPECT_EQ(arrivals, (std::vector<int>{15}));
}

TEST_F(WalkerTest, RowEdgesAndTheGridsEndsStopTheFigure) {
    struct Case { int from; Vec2 direction; int to; };
    // Tiles 30 and 39 are the ends of a row: plain arithmetic would lead to 29 or 40, which lie in
    // other rows. Tiles 5 and 95 would leave the grid at the top and the bottom. A negative y
    // leads up, from 44 to 34.
    const Case cases[] = {
        {30, {-1.49f, 0.f}, 30}, {39, {1.49f, 0.f}, 39}, {5, {0.f, -1.49f}, 5},
        {95, {0.f, 1.49f}, 95},  {44, {1.49f, 0.f}, 45}, {44, {0.f, -1.49f}, 34},
    };
    for (const Case& c : cases) {
        Place(c.from);
        Step(c.direction);
        EXPECT_EQ(walker.currentTile, c.to) << c.from;
        EXPECT_EQ(steps, c.to == c.from ? 0 : 1) << "a refused step runs no callback";
    }
}

TEST_F(WalkerTest, KindsDecideWhoEntersATile) {
    struct Case { int kind; bool hero; bool townsperson; };
    const Case cases[] = {{16, true, false}, {23, true, false}, {42, true, false}, {17, true, true},
                          {18, false, false}, {-1, false, false}, {21, true, true},  {112, false, false}};
    for (const Case& c : cases) {
        SetKind(45, c.kind);
        Place(44);
        // The tag is set back for each kind, as the previous pass left it at NPC.
        figure.tag = "";
        EXPECT_EQ(walker.CanMove(45), c.hero) << c.kind;
        figure.tag = "NPC";
        EXPECT_EQ(walker.CanMove(45), c.townsperson) << c.kind;
    }
}

TEST_F(WalkerTest, InputDuringAStepIsDropped) {
    Place(44);
    walker.MoveInDirection({1.49f, 0.f});
    RunFrames(2, frame);
    walker.MoveInDirection({1.49f, 0.f});
    // These frames would be long enough for a second step to 46, so staying on 45 shows that the
    // input was not kept for later.
    RunFrames(10, frame);
    EXPECT_EQ(walker.currentTile, 45);
    EXPECT_EQ(steps, 1);
}

TEST_F(WalkerTest, ATileHandlerMayStartTheNextStepWithoutAJump) {
    Place(40);
    // The handler is added after Place, or placing the figure on 40 would already start the walk.
    walker.tileActionCallBack.Add([this](int) {
        if (walker.currentTile < 43) walker.MoveTo(walker.currentTile + 1, true);
    });
    walker.MoveTo(41, true);
    float lastX = figure.position().x;
    for (int i = 0; i < 20; ++i) {
        RunFrames(1, frame);
        const float x = figure.position().x;
        // At 16 units in 0.5 s a frame covers 4 units. A larger move would mean that the chained
        // step skipped ahead.
        EXPECT_LE(x - lastX, 16.f * frame / 0.5f + 0.01f) << "frame " << i;
        lastX = x;
    }
    EXPECT_EQ(walker.currentTile, 43);
    EXPECT_EQ(figure.position().x, 48.f);
    EXPECT_EQ(arrivals.size(), 3u);
}

TEST_F(WalkerTest, ATileHandlerThatPlacesTheFigureElsewhereKeepsItThere) {
    Place(44);
    walker.tileActionCallBack.Add([this](int) {
        // The handler moves the figure during the tile event of 45. The step that is just ending
        // must not write its own target over the new place.
        if (walker.currentTile == 45) walker.MoveTo(7, false);
    });
    walker.MoveTo(45, true);
    RunFrames(6, frame);
    EXPECT_EQ(walker.currentTile, 7);
    EXPECT_EQ(figure.position(), (Vec3{112.f, 0.f, 0.f}));
    EXPECT_EQ(arrivals, (std::vector<int>{15, 14}));
}

TEST_F(WalkerTest, ADisabledWalkerRefusesMovesAndFinishesItsStepWhenEnabledAgain) {
    Place(44);
    walker.MoveTo(54, true);
    RunFrames(2, frame);
    walker.SetEnabled(false);
    EXPECT_FALSE(walker.CanMove(43));
    RunFrames(20, frame);
    EXPECT_TRUE(walker.moving);
    EXPECT_TRUE(arrivals.empty());
    walker.SetEnabled(true);
    // Two frames before the break and three after it make the usual five, so the 20 disabled
    // frames do not count towards the step.
    RunFrames(3, frame);
    EXPECT_FALSE(walker.moving);
    EXPECT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(figure.position().y, -80.f);
}

TEST_F(WalkerTest, AStepOntoItsOwnTileIsNoStep) {
    Place(44);
    walker.MoveTo(walker.GetNextTileInPath(44, 44, false), true);
    RunFrames(5, frame);
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(arrivals.empty());
}

TEST_F(WalkerTest, AChaserThatCannotReachItsTargetStaysPut) {
    // Tile 9 is a corner with 8 and 19 as its only neighbours, so walling both leaves no path.
    for (int wall : {8, 19}) SetKind(wall, 18);
    Place(55);
    walker.MoveTo(walker.GetNextTileInPath(55, 9, false), true);
    RunFrames(5, frame);
    EXPECT_EQ(walker.currentTile, 55);
    EXPECT_EQ(steps, 0);
}

namespace {

// The same figure in a defence match, as a tower or as an enemy.
class DefenceWalkerTest : public WalkerTest {
protected:
    DefenceWalkerTest() { SaveLoad::currGameMode = GameMode::Defence; }
    ~DefenceWalkerTest() override { SaveLoad::currGameMode = GameMode::Dungeon; }

    DefenceEnemy& MakeEnemy(bool flying) {
        // Each call adds another enemy component, and the walker follows the latest one. Earlier
        // ones stay on the figure unused.
        auto& enemy = figure.AddComponent<DefenceEnemy>();
        enemy.canFly = flying;
        enemy.moveSpeed = 0.25f;
        walker.defEnemy = &enemy;
        return enemy;
    }
};

}  // namespace

TEST_F(DefenceWalkerTest, KindsFollowWhetherTheWalkerIsATowerAWalkingOrAFlyingEnemy) {
    struct Case { int kind; bool tower; bool walking; };
    const Case cases[] = {{15, true, false}, {87, true, true}, {112, false, true}, {18, false, false}};
    for (const Case& c : cases) {
        SetKind(45, c.kind);
        Place(44);
        // The row before left a flier attached, and with no enemy set the walker is judged as a
        // tower.
        walker.defEnemy = nullptr;
        EXPECT_EQ(walker.CanMove(45), c.tower) << c.kind;
        MakeEnemy(false);
        EXPECT_EQ(walker.CanMove(45), c.walking) << c.kind;
        MakeEnemy(true);
        EXPECT_TRUE(walker.CanMove(45)) << "a flier enters every kind, " << c.kind;
    }
}

TEST_F(DefenceWalkerTest, AnEnemyStepsAtItsOwnSpeedAndATowerAtItsOwn) {
    Place(44);
    walker.MoveTo(45, true);
    RunFrames(4, frame);
    EXPECT_TRUE(walker.moving) << "a tower takes its own 0.5 s";
    RunFrames(1, frame);
    EXPECT_FALSE(walker.moving);
    MakeEnemy(false);
    // A walking enemy is refused on the kind the grid starts with, so tile 46 needs one that it
    // may enter.
    SetKind(46, 87);
    walker.MoveTo(46, true);
    RunFrames(3, frame);
    EXPECT_FALSE(walker.moving) << "the enemy's 0.25 s";
}

TEST_F(DefenceWalkerTest, APauseHaltsTheStepWhichThenTakesItsFullTimeFromWhereTheFigureStands) {
    DefenceMap& match = root().CreateChild("Match").AddComponent<DefenceMap>();
    walker.dm = &match;
    Place(44);
    walker.MoveTo(45, true);
    RunFrames(2, frame);
    match.paused = true;
    RunFrames(10, frame);
    EXPECT_FLOAT_EQ(figure.position().x, 72.f);
    EXPECT_TRUE(arrivals.empty());
    match.paused = false;
    // The first half was walked before the pause. The remaining 8 units now take the full 0.5 s,
    // so the figure moves at half its former pace and ends on the fifth frame.
    RunFrames(4, frame);
    EXPECT_TRUE(walker.moving) << "the full 0.5 s again";
    RunFrames(1, frame);
    EXPECT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(figure.position().x, 80.f);
}

TEST_F(DefenceWalkerTest, TheEnemysPathKeepsToTheDefenceKindsAndAFlierAvoidsOnlyTheNoFlyKinds) {
    for (Tile& t : walker.map->tiles) t.autotileID = 15;
    for (int id : {0, 10, 20, 21, 22}) SetKind(id, 87);
    MakeEnemy(false);
    // The path leaves out the start and includes the target.
    EXPECT_EQ(walker.GetDefPathOnce(0, 22, false), (std::vector<int>{10, 20, 21, 22}));
    // From the corner tile 0 the ways out are 1 and 10, and 10 is now barred to fliers, so the
    // first step has to be 1.
    for (int id : {10, 11, 12}) SetKind(id, 88);
    MakeEnemy(true);
    EXPECT_EQ(walker.GetNextTileInPath(0, 22, true), 1) << "around the no-fly row";
    walker.defEnemy = nullptr;
    // When no path is found the start itself comes back, and a move onto the figure's own tile is
    // no step.
    EXPECT_EQ(walker.GetNextTileInPath(0, 22, true), 0) << "only an enemy flies; the rest is off the defence kinds";
}

TEST(WalkerTables, PassableKindsLeaveOutMountainsAndRemovedTiles) {
    // The tables are filled by the constructor, so a walker without a scene or a map is enough
    // here.
    const MapMovementController walker;
    EXPECT_EQ(walker.moveTileTypes.size(), 51u);
    for (int kind = 0; kind <= 17; ++kind)
        EXPECT_NE(std::find(walker.moveTileTypes.begin(), walker.moveTileTypes.end(), kind), walker.moveTileTypes.end())
            << kind;
    for (int kind : {-1, 18, 24, 37, 112})
        EXPECT_EQ(std::find(walker.moveTileTypes.begin(), walker.moveTileTypes.end(), kind), walker.moveTileTypes.end())
            << kind;
    EXPECT_EQ(walker.defMoveTileTypes, (std::vector<int>{23, 45, 46, 87, 89, 95, 112, 113}));
    EXPECT_EQ(walker.noFlyTileTypes, (std::vector<int>{88, 90}));
    EXPECT_EQ(walker.insideMoveTiles, (std::vector<int>{0, 5, 20}));
    EXPECT_EQ(walker.speed, 1.f);
}
