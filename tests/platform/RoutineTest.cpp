/*
 * Checks when coroutine routines start, wait, resume and stop, in a frame loop that the tests
 * advance by hand. The Timed component supplies coroutines that append lines to its trace, several
 * tagged with the frame number, so the order and the frame of a resume can be compared as plain
 * strings. Calling such a method only makes a Routine; StartRoutine runs it up to its first wait,
 * and RunFrames then lets the waits come due.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/AsyncTask.h"
#include "platform/Time.h"
#include "support/EngineTest.h"

namespace {

class Timed : public Component {
public:
    std::vector<std::string> trace;

    // The label is taken by value so that the coroutine keeps its own copy across the waits; a
    // reference to a temporary would dangle. With 2 steps it writes label0 at the start, label1
    // one frame later and label.end the frame after that. With 0 steps it never waits.
    Routine Count(std::string label, int steps) {
        for (int i = 0; i < steps; ++i) {
            trace.push_back(label + std::to_string(i));
            co_await Wait::NextFrame();
        }
        trace.push_back(label + ".end");
    }
    Routine WaitGame(float seconds) {
        co_await Wait::Seconds(seconds);
        trace.push_back("game@" + std::to_string(Time::frameCount()));
    }
    Routine WaitReal(float seconds) {
        co_await Wait::RealSeconds(seconds);
        trace.push_back("real@" + std::to_string(Time::frameCount()));
    }
    Routine Inner() {
        trace.push_back("inner");
        co_await Wait::NextFrame();
        trace.push_back("inner.end@" + std::to_string(Time::frameCount()));
    }
    // Awaits the Routine itself, without StartRoutine, so Inner runs as a part of this routine.
    Routine Outer() {
        co_await Inner();
        trace.push_back("outer.after@" + std::to_string(Time::frameCount()));
    }
    Routine Physics() {
        for (int i = 0; i < 3; ++i) {
            co_await Wait::PhysicsStep();
            trace.push_back("step");
        }
    }
    Routine WaitFor(RoutineHandle other) {
        co_await other;
        trace.push_back("after-other@" + std::to_string(Time::frameCount()));
    }
    // Stops its own component's routines while it is itself the one running. The last line would
    // show up in the trace if the wait after the stop ever ended.
    Routine StopsItself() {
        trace.push_back("before");
        StopAllRoutines();
        co_await Wait::NextFrame();
        trace.push_back("never");
    }
    // The task comes in by value while the test completes its own object, so copies of an
    // AsyncTask have to share one state for this wait to end.
    Routine Await(AsyncTask<int> task) {
        co_await task;
        trace.push_back("task=" + std::to_string(task.Result()));
    }
};

}  // namespace

TEST_F(EngineTest, StartingRunsToTheFirstWaitAndDueRoutinesResumeInStartOrder) {
    auto& t = root().CreateChild("T").AddComponent<Timed>();
    t.StartRoutine(t.Count("a", 2));
    t.StartRoutine(t.Count("b", 2));
    EXPECT_EQ(t.trace, (std::vector<std::string>{"a0", "b0"}));
    RunFrames(2);
    EXPECT_EQ(t.trace, (std::vector<std::string>{"a0", "b0", "a1", "b1", "a.end", "b.end"}));
}

TEST_F(EngineTest, NestedRoutineResumesItsCallerInTheSameFrame) {
    auto& t = root().CreateChild("T").AddComponent<Timed>();
    RunFrames(1);
    t.StartRoutine(t.Outer());
    RunFrames(1);
    EXPECT_EQ(t.trace, (std::vector<std::string>{"inner", "inner.end@2", "outer.after@2"}));
}

TEST_F(EngineTest, AwaitingAnotherRoutineResumesWhenItEnds) {
    auto& t = root().CreateChild("T").AddComponent<Timed>();
    auto counting = t.StartRoutine(t.Count("c", 1));
    t.StartRoutine(t.WaitFor(counting));
    RunFrames(1);
    EXPECT_EQ(t.trace, (std::vector<std::string>{"c0", "c.end", "after-other@1"}));
    EXPECT_FALSE(counting.IsRunning());
}

// Both ways of stopping count at once: the handles are checked before a frame has run. Afterwards
// only the hidden component is read, because the destroyed one is gone once frames have passed.
TEST_F(EngineTest, HidingOrDestroyingTheOwnerStopsItsRoutinesForGood) {
    auto& hidden = root().CreateChild("Hidden").AddComponent<Timed>();
    auto& doomed = root().CreateChild("Doomed").AddComponent<Timed>();
    auto h1 = hidden.StartRoutine(hidden.Count("h", 5));
    auto h2 = doomed.StartRoutine(doomed.Count("d", 5));
    hidden.object().SetShown(false);
    Destroy(&doomed.object());
    EXPECT_FALSE(h1.IsRunning());
    EXPECT_FALSE(h2.IsRunning());
    RunFrames(3);
    hidden.object().SetShown(true);
    RunFrames(3);
    EXPECT_EQ(hidden.trace, (std::vector<std::string>{"h0"})) << "the stopped routine never resumed";
    EXPECT_TRUE(hidden.StartRoutine(hidden.Count("x", 1)).IsRunning()) << "shown again, it can start new ones";

    auto& later = root().CreateChild("Later").AddComponent<Timed>();
    Destroy(&later.object());
    // The object still exists here, since no frame has ended since Destroy, so the call itself is
    // valid. The empty trace also shows that making a Routine does not run its body.
    EXPECT_FALSE(later.StartRoutine(later.Count("l", 1)).IsRunning());
    EXPECT_TRUE(later.trace.empty()) << "a routine on a destroyed object does not start";
}

TEST_F(EngineTest, StoppingIsHarmlessOnEndedOrEmptyHandlesAndFromInside) {
    auto& t = root().CreateChild("T").AddComponent<Timed>();
    t.StopRoutine(RoutineHandle{});
    // Zero steps: the routine ends inside StartRoutine, so the handle is already finished when it
    // comes back.
    auto h = t.StartRoutine(t.Count("a", 0));
    EXPECT_FALSE(h.IsRunning());
    t.StopRoutine(h);
    t.StartRoutine(t.StopsItself());
    RunFrames(2);
    EXPECT_EQ(t.trace, (std::vector<std::string>{"a.end", "before"}));
}

TEST_F(EngineTest, GameSecondsFollowTheTimeScaleAndRealSecondsDoNot) {
    auto& t = root().CreateChild("T").AddComponent<Timed>();
    engine.SetTimeScale(0.5f);
    t.StartRoutine(t.WaitGame(0.125f));
    t.StartRoutine(t.WaitReal(0.125f));
    // The real wait is over after 0.125 * 64 = 8 frames; at half speed a frame adds 1/128 s of
    // game time, so the other takes 16. These are binary fractions that add up without rounding,
    // which keeps the frame numbers exact.
    RunFrames(16, 1.0 / 64);  // 0.25 s real, 0.125 s game
    EXPECT_EQ(t.trace, (std::vector<std::string>{"real@8", "game@16"}));
}

TEST_F(EngineTest, StalledFrameCoversAtMostAThirdOfASecondOfGameTimeAtAnyTimeScale) {
    for (float scale : {0.5f, 1.f, 2.f}) {
        engine.SetTimeScale(scale);
        RunFrames(1, 2.0);
        // The limit applies after scaling: two real seconds become 1, 2 and 4 game seconds before
        // the cut. Limiting the real time first would give a different result for each scale.
        EXPECT_FLOAT_EQ(Time::deltaTime(), std::min(2.f * scale, Engine::maximumDeltaTime)) << scale;
    }
}

TEST_F(EngineTest, WaitShorterThanAFrameEndsAtTheNextFrameWithoutCatchingUp) {
    auto& t = root().CreateChild("T").AddComponent<Timed>();
    RunFrames(1);
    t.StartRoutine(t.WaitGame(0.001f));
    RunFrames(1);
    EXPECT_EQ(t.trace, (std::vector<std::string>{"game@2"}));
}

TEST_F(EngineTest, PhysicsStepsAreFixedGameTimeSlices) {
    auto& t = root().CreateChild("T").AddComponent<Timed>();
    t.StartRoutine(t.Physics());
    // A step is 0.02 s: 0.05 holds two of them and leaves 0.01 for the next frame.
    RunFrames(1, 0.05);  // two steps in one frame
    EXPECT_EQ(t.trace.size(), 2u);
    RunFrames(1, 0.01);  // 0.01 left over + 0.01: one more
    EXPECT_EQ(t.trace.size(), 3u);
}

TEST_F(EngineTest, RoutineAwaitsATaskCompletedOnTheMainThread) {
    auto& t = root().CreateChild("T").AddComponent<Timed>();
    AsyncTask<int> task;
    t.StartRoutine(t.Await(task));
    RunFrames(3);
    EXPECT_TRUE(t.trace.empty());
    task.Complete(42);
    // The trace is read only after another frame, so the test does not settle whether Complete
    // resumes the waiter itself.
    RunFrames(1);
    EXPECT_EQ(t.trace, (std::vector<std::string>{"task=42"}));
}
