/*
 * Checks a camera that follows its target on physics steps and can be dragged away from it while
 * the right mouse button is held. The fixture fixes the screen size because a drag counts as a
 * share of the screen's width. Input is injected between calls of RunFrames, so the next frame is
 * the first to see it.
 */
#include <gtest/gtest.h>

#include "map/MoveCamera.h"
#include "platform/Device.h"
#include "platform/Input.h"
#include "support/EngineTest.h"

namespace {

class MoveCameraTest : public EngineTest {
protected:
    MoveCameraTest() {
        Input::Reset();
        engine.AddSystem(input);
        Device::SetScreenSize(540, 960);
        view.SetPosition({0, 0, -10});
        follow.target = &hero;
    }
    ~MoveCameraTest() override {
        Input::Reset();
        Device::Reset();
    }

    InputSystem input;
    SceneObject& view = root().CreateChild("Main Camera");
    MoveCamera& follow = view.AddComponent<MoveCamera>();
    SceneObject& hero = root().CreateChild("Hero");
};

}  // namespace

TEST_F(MoveCameraTest, FollowsTheFigureOnPhysicsStepsKeepingItsDepth) {
    hero.SetPosition({48, -64, 0});
    // One frame of 0.01 s is too short for a physics step; the second brings the total to 0.02 s,
    // enough for one.
    RunFrames(1, 0.01);
    EXPECT_EQ(view.position(), (Vec3{0, 0, -10})) << "no physics step yet";
    RunFrames(1, 0.01);
    EXPECT_EQ(view.position(), (Vec3{48, -64, -10}));
}

TEST_F(MoveCameraTest, ARightButtonDragMovesTheCameraAndReleasingSnapsBackOntoTheFigure) {
    hero.SetPosition({16, 16, 0});
    RunFrames(1, 0.02);
    Input::InjectMouseButton(1, true, {270, 480});
    RunFrames(1, 0.02);
    Input::InjectMouseMove({405, 480});  // a quarter of the screen's width to the right
    RunFrames(2, 0.02);
    // The drag is (405 - 270) / 540 = 0.25 of the width, times 4 units a step, over two steps: x
    // goes from 16 to 18.
    EXPECT_FLOAT_EQ(view.position().x, 16.f + 2 * 0.25f * 4.f) << "moves on every step while held";
    EXPECT_FLOAT_EQ(view.position().y, 16.f);
    Input::InjectMouseButton(1, false, {405, 480});
    RunFrames(1, 0.02);
    EXPECT_EQ(view.position(), (Vec3{16, 16, -10}));
}
