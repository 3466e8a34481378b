/*
 * Drives finger and mouse gestures through the static Input state, steps the engine by frames, and
 * compares the swipe directions that TouchManager raises. Both fixtures subscribe to the static
 * onSwipe event in their constructors and collect its values in a vector that the tests read.
 * Input, Device and onSwipe outlive a fixture, so the destructors reset or unsubscribe them to
 * keep one test from leaking into the next. In the values checked here, 0 is travel to the left, 1
 * to the right, 2 towards smaller y and 3 towards larger y.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/TouchManager.h"
#include "platform/Device.h"
#include "platform/Input.h"
#include "core/Helpers.h"
#include "core/SaveLoad.h"
#include "support/EngineTest.h"

namespace {

// A touch input on a phone screen 1080 pixels high, recording every swipe it raises.
class TouchManagerTest : public EngineTest {
protected:
    TouchManagerTest() {
        Input::Reset();
        engine.AddSystem(input);
        Device::SetKind(Device::Kind::Handheld);
        // Set before the component is created, because the swipe threshold derives from the
        // height: 15 % of 1080 is 162 pixels.
        Device::SetScreenSize(1920, 1080);
        touch = &root().CreateChild("TouchManager").AddComponent<TouchManager>();
        swipeId = TouchManager::onSwipe.Add([this](int direction) { swipes.push_back(direction); });
        RunFrames(1);
    }
    ~TouchManagerTest() override {
        // The handler captures this, so leaving it in the static event would let a later swipe
        // write into a destroyed vector.
        TouchManager::onSwipe.Remove(swipeId);
        Input::Reset();
        Device::Reset();
    }

    void Drag(Vec2 from, Vec2 to, int finger = 0) {
        Input::InjectTouch(finger, TouchPhase::Began, from);
        RunFrames(1);
        Input::InjectTouch(finger, TouchPhase::Moved, to);
        RunFrames(1);
        Input::InjectTouch(finger, TouchPhase::Ended, to);
        RunFrames(2);
    }
    // The press frame counts towards heldFrames, hence the minus one after the move. At 60 frames
    // a second, 6 frames are 0.1 s and 18 are 0.3 s. Pass at least 1.
    void Click(Vec2 from, Vec2 to, int heldFrames) {
        Input::InjectMouseButton(0, true, from);
        RunFrames(1);
        Input::InjectMouseMove(to);
        RunFrames(heldFrames - 1);
        Input::InjectMouseButton(0, false, to);
        RunFrames(1);
    }

    InputSystem input;
    TouchManager* touch = nullptr;
    std::vector<int> swipes;
    Event<int>::Id swipeId = 0;
};

}  // namespace

TEST_F(TouchManagerTest, ATouchMustTravelMoreThanFifteenPercentOfTheScreenHeight) {
    EXPECT_EQ(touch->dragDistance, 162.f);
    // Exactly the threshold, 500 - 338 = 162, must not count: the comparison is strict.
    Drag({100, 500}, {100, 338});
    EXPECT_TRUE(swipes.empty()) << "162 pixels is a tap";
    Drag({100, 500}, {100, 337});
    // The same limit holds sideways: it is still taken from the height, not from the 1920 pixel
    // width.
    Drag({100, 500}, {263, 500});
    EXPECT_EQ(swipes, (std::vector<int>{2, 1})) << "163 pixels is a swipe";
}

TEST_F(TouchManagerTest, DirectionFollowsTheLongerTravel) {
    struct Case { Vec2 from, to; int direction; };
    // The larger of the two travels picks the axis and its sign picks the direction. In the second
    // case x grows by 300 and y by 60, so the answer is 1.
    const Case cases[] = {
        {{100, 500}, {100, 200}, 2}, {{100, 200}, {400, 260}, 1}, {{400, 200}, {100, 260}, 0},
        {{100, 200}, {100, 500}, 3}, {{100, 100}, {400, 400}, 3} /* equal travel is vertical */,
    };
    for (const Case& c : cases) {
        swipes.clear();
        Drag(c.from, c.to);
        EXPECT_EQ(swipes, (std::vector<int>{c.direction})) << c.from.x << "," << c.from.y;
    }
}

TEST_F(TouchManagerTest, TwoFingersDecideNothing) {
    Input::InjectTouch(0, TouchPhase::Began, {100, 500});
    Input::InjectTouch(1, TouchPhase::Began, {600, 500});
    RunFrames(1);
    // The first finger travels 400 pixels, far over the threshold, so the second finger is what
    // suppresses the swipe.
    Input::InjectTouch(0, TouchPhase::Ended, {100, 100});
    RunFrames(1);
    EXPECT_TRUE(swipes.empty());
}

TEST_F(TouchManagerTest, DesktopPressesHeldLongEnoughAreSwipesWhateverTheirTravel) {
    Device::SetKind(Device::Kind::Desktop);
    Click({300, 300}, {900, 300}, 6);
    EXPECT_TRUE(swipes.empty()) << "released after 0.1 s";
    // No travel at all is a tie between the axes, which goes to the vertical one, and a y travel
    // of zero counts as 3.
    Click({300, 300}, {300, 300}, 18);
    EXPECT_EQ(swipes, (std::vector<int>{3})) << "held still for 0.3 s";
    Click({300, 300}, {100, 320}, 18);
    Click({300, 300}, {310, 100}, 18);
    EXPECT_EQ(swipes, (std::vector<int>{3, 0, 2}));
    EXPECT_EQ(touch->holdCount, 0.f);
}

namespace {

// The touch input beside the game state and the dialogue window, so battles and conversations can be on.
class SceneTouchManagerTest : public EngineTest {
protected:
    SceneTouchManagerTest() {
        helper.sl = &sl;
        helper.displayWindow = &dialogue;
        dialogue.SetShown(false);
        Input::Reset();
        engine.AddSystem(input);
        Device::SetScreenSize(1920, 1080);
        root().CreateChild("TouchManager").AddComponent<TouchManager>();
        swipeId = TouchManager::onSwipe.Add([this](int direction) { swipes.push_back(direction); });
    }
    ~SceneTouchManagerTest() override {
        TouchManager::onSwipe.Remove(swipeId);
        Input::Reset();
        Device::Reset();
    }

    // One swipe down, by a finger or by the mouse.
    void SwipeDown(bool touch) {
        Device::SetKind(touch ? Device::Kind::Handheld : Device::Kind::Desktop);
        if (touch) {
            Input::InjectTouch(0, TouchPhase::Began, {100, 500});
            RunFrames(1);
            // No Moved phase is sent: the end position alone gives the 400 pixels of travel.
            Input::InjectTouch(0, TouchPhase::Ended, {100, 100});
        } else {
            Input::InjectMouseButton(0, true, {100, 500});
            RunFrames(18);
            Input::InjectMouseButton(0, false, {100, 100});
        }
        RunFrames(2);
    }

    SceneObject& state = root().CreateChild("Main");
    // The order of these members matters: sl and helper are built from state, so state has to be
    // declared before them.
    SaveLoad& sl = state.AddComponent<SaveLoad>();
    Helpers& helper = state.AddComponent<Helpers>();
    SceneObject& dialogue = root().CreateChild("DisplayWindow");
    InputSystem input;
    std::vector<int> swipes;
    Event<int>::Id swipeId = 0;
};

}  // namespace

TEST_F(SceneTouchManagerTest, SwipesAreDroppedDuringABattleAndWhileAConversationIsShown) {
    for (bool touch : {true, false}) {
        swipes.clear();
        sl.isInBattle = true;
        SwipeDown(touch);
        sl.isInBattle = false;
        dialogue.SetShown(true);
        SwipeDown(touch);
        EXPECT_TRUE(swipes.empty()) << (touch ? "touch" : "mouse");
        dialogue.SetShown(false);
        // With both blocks lifted the same gesture gives exactly one 2. This shows that the
        // gesture itself is valid and that the two dropped swipes were not kept for later.
        SwipeDown(touch);
        EXPECT_EQ(swipes, (std::vector<int>{2})) << (touch ? "touch" : "mouse");
    }
}
