/*
 * Drives input through engine frames: a test injects events, RunFrames lets the input system take
 * them in, and the checks read the result through the static Input calls. The injected state
 * belongs to Input and not to the fixture, so it outlasts a test unless it is reset.
 */
#include <gtest/gtest.h>

#include "platform/Input.h"
#include "support/EngineTest.h"

namespace {
// Counts, per physics step and per frame, whether the right arrow went down.
class KeyWatcher : public Component {
public:
    int stepsSeeingDown = 0;
    int framesSeeingDown = 0;
    void OnPhysicsStep() override { stepsSeeingDown += Input::GetKeyDown(Key::Right); }
    void OnFrame() override { framesSeeingDown += Input::GetKeyDown(Key::Right); }
};

class InputTest : public EngineTest {
protected:
    InputTest() {
        // Reset here and again in the destructor, so that a key a test leaves down, as Return is
        // below, does not reach the next one.
        Input::Reset();
        engine.AddSystem(input);
    }
    ~InputTest() override { Input::Reset(); }
    InputSystem input;
};
}  // namespace

TEST_F(InputTest, AKeyThatWentDownHoldsForEveryStepOfItsFrameOnly) {
    auto& watcher = root().CreateChild("W").AddComponent<KeyWatcher>();
    RunFrames(1);
    Input::InjectKey(Key::Right, true);
    RunFrames(1, 0.06);  // three physics steps in one frame
    EXPECT_EQ(watcher.stepsSeeingDown, 3);
    EXPECT_EQ(watcher.framesSeeingDown, 1);
    // The key is still held, yet the further physics steps add nothing: going down is told for one
    // frame, being held for as long as it lasts.
    RunFrames(2, 0.06);
    EXPECT_EQ(watcher.stepsSeeingDown, 3);
    EXPECT_TRUE(Input::GetKey(Key::Right));
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.f);
    Input::InjectKey(Key::Right, false);
    Input::InjectKey(Key::Return, true);
    RunFrames(1);
    EXPECT_TRUE(Input::GetKeyUp(Key::Right));
    EXPECT_TRUE(Input::GetButtonDown("Submit"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.f);
}

TEST_F(InputTest, TouchesGoFromBeganToMovedToEnded) {
    Input::InjectTouch(3, TouchPhase::Began, {10, 20});
    RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::InjectTouch(3, TouchPhase::Moved, {10, 80});
    RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // Measured from the position of the frame before: 80 - 20 = 60 upwards, nothing sideways.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{0, 60}));
    // An ended touch stays listed for one frame, at its last position, and is gone in the next.
    Input::InjectTouch(3, TouchPhase::Ended, {10, 90});
    RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{10, 90}));
    RunFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, MouseButtonsGoDownAndUpWithinAFrame) {
    Input::InjectClick({5, 6});
    RunFrames(1);
    // Press and release fall into the same frame, so both edges show although the button is no
    // longer held.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), (Vec2{5, 6}));
    RunFrames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}
