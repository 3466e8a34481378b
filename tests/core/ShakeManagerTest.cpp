/*
 * Checks that a shaken element jitters around its resting place within the given strength and
 * returns to it exactly. One ShakeManager serves all elements of a test, so the cases also cover a
 * shake that interrupts another and a target destroyed halfway. Time advances in fixed steps.
 */
#include <gtest/gtest.h>

#include "core/ShakeManager.h"
#include "support/EngineTest.h"

namespace {

// An eighth of a second is exact in binary, so four frames add up to 0.5 without rounding and the
// last jittered frame is predictable.
constexpr double frame = 0.125;

class ShakeManagerTest : public EngineTest {
protected:
    UiRect& Element(const char* name, Vec2 at) {
        auto& rect = root().CreateChild(name).AddComponent<UiRect>();
        rect.SetAnchoredPosition(at);
        return rect;
    }
    ShakeManager& shaker = root().CreateChild("Shaker").AddComponent<ShakeManager>();
};

}  // namespace

TEST_F(ShakeManagerTest, JittersEveryFrameOfItsTimeAndPutsTheElementBackInTheFrameAfter) {
    UiRect& button = Element("Button", {40, 60});
    shaker.Shake(&button, 0.5f, 2.f);
    for (int i = 0; i < 4; ++i) {
        RunFrames(1, frame);
        const Vec2 at = button.anchoredPosition();
        EXPECT_NE(at, (Vec2{40, 60})) << "frame " << i;
        EXPECT_LE(std::abs(at.x - 40.f), 2.f);
        EXPECT_LE(std::abs(at.y - 60.f), 2.f);
    }
    RunFrames(1, frame);
    EXPECT_EQ(button.anchoredPosition(), (Vec2{40, 60}));
}

TEST_F(ShakeManagerTest, AShakeOfNoTimeNeverMovesTheElement) {
    UiRect& button = Element("Button", {40, 60});
    shaker.Shake(&button, 0.f, 3.f);
    RunFrames(1, frame);
    EXPECT_EQ(button.anchoredPosition(), (Vec2{40, 60}));
}

TEST_F(ShakeManagerTest, ANewShakePutsTheRunningElementBackFirst) {
    UiRect& first = Element("First", {40, 60});
    UiRect& second = Element("Second", {-10, 5});
    shaker.Shake(&first, 1.f, 2.f);
    RunFrames(2, frame);
    shaker.Shake(&second, 1.f, 2.f);
    EXPECT_EQ(first.anchoredPosition(), (Vec2{40, 60})) << "not left displaced";

    // The next call comes while the element is displaced, so the shake must keep the remembered
    // rest and not read the position again. At 0.25 s a shake lasts two frames; four leave room
    // for the return.
    shaker.Shake(&second, 0.25f, 2.f);
    RunFrames(1, frame);
    shaker.Shake(&second, 0.25f, 2.f);
    RunFrames(4, frame);
    EXPECT_EQ(second.anchoredPosition(), (Vec2{-10, 5})) << "the jittered place never becomes the rest";
}

TEST_F(ShakeManagerTest, AnElementDestroyedWhileShakingIsForgotten) {
    UiRect& doomed = Element("Doomed", {0, 0});
    UiRect& other = Element("Other", {7, 7});
    shaker.Shake(&doomed, 1.f, 2.f);
    RunFrames(1, frame);
    Destroy(&doomed.object());
    RunFrames(3, frame);
    // The manager must still accept a new target after losing the old one.
    shaker.Shake(&other, 0.125f, 1.f);
    RunFrames(2, frame);
    EXPECT_EQ(other.anchoredPosition(), (Vec2{7, 7}));
}
