#include <gtest/gtest.h>

#include <vector>

#include "map/MapMovementController.h"
#include "support/EngineTest.h"

namespace {

constexpr double frame = 0.125;  // exact in binary, so step times land on frame edges

// A figure with a walker on an open 10 by 10 story grid.
class WalkerTest : public EngineTest {
protected:
    WalkerTest() : figure(root().CreateChild("Figure")), walker(figure.AddComponent<MapMovementController>()) {
        walker.map = std::make_shared<Map>();
        walker.map->NewStoryMap(10, 10);
        walker.speed = 0.5f;
        walker.tileActionCallBack.Add([this](int kind) { arrivals.push_back(kind); });
        walker.moveActionCallBack.Add([this] { ++steps; });
    }

    void Place(int tile) {
        walker.MoveTo(tile, false);
        arrivals.clear();
        steps = 0;
    }
    void SetKind(int tile, int kind) { walker.map->tiles[tile].autotileID = kind; }
    void Step(Vec2 direction) {
        walker.MoveInDirection(direction);
        RunFrames(5, frame);
    }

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
    EXPECT_FLOAT_EQ(figure.position().x, 72.f) << "half way";
    RunFrames(2, frame);
    EXPECT_TRUE(walker.moving) << "0.5 s have passed, not more";
    EXPECT_TRUE(arrivals.empty());
    RunFrames(1, frame);
    EXPECT_FALSE(walker.moving);
    EXPECT_EQ(figure.position(), (Vec3{80.f, -64.f, 0.f}));
    EXPECT_EQ(arrivals, (std::vector<int>{15}));
}

TEST_F(WalkerTest, RowEdgesAndTheGridsEndsStopTheFigure) {
    struct Case { int from; Vec2 direction; int to; };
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
    RunFrames(10, frame);
    EXPECT_EQ(walker.currentTile, 45);
    EXPECT_EQ(steps, 1);
}

TEST_F(WalkerTest, ATileHandlerMayStartTheNextStepWithoutAJump) {
    Place(40);
    walker.tileActionCallBack.Add([this](int) {
        if (walker.currentTile < 43) walker.MoveTo(walker.currentTile + 1, true);
    });
    walker.MoveTo(41, true);
    float lastX = figure.position().x;
    for (int i = 0; i < 20; ++i) {
        RunFrames(1, frame);
        const float x = figure.position().x;
        EXPECT_LE(x - lastX, 16.f * frame / 0.5f + 0.01f) << "frame " << i;
        lastX = x;
    }
    EXPECT_EQ(walker.currentTile, 43);
    EXPECT_EQ(figure.position().x, 48.f);
    EXPECT_EQ(arrivals.size(), 3u);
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
    for (int wall : {8, 19}) SetKind(wall, 18);
    Place(55);
    walker.MoveTo(walker.GetNextTileInPath(55, 9, false), true);
    RunFrames(5, frame);
    EXPECT_EQ(walker.currentTile, 55);
    EXPECT_EQ(steps, 0);
}
