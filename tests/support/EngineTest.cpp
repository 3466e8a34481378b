/*
 * Fixes the seeds and the calendar before the scene starts, then plays each frame by advancing the
 * clock first and running the engine on the new time.
 */
#include "support/EngineTest.h"

#include <cmath>

EngineTest::EngineTest() {
    Random::Shared().InitState(12345);
    Random::Cosmetic().InitState(54321);
    SetCalendar(DefaultStart());
    engine.StartScene();
}

EngineTest::~EngineTest() { Calendar::UseSystem(); }

void EngineTest::RunFrames(int frames, double frameSeconds) {
    for (int i = 0; i < frames; ++i) {
        clock.Advance(frameSeconds);
        engine.Frame();
    }
}

void EngineTest::RunSeconds(double seconds, double frameSeconds) {
    RunFrames(static_cast<int>(std::ceil(seconds / frameSeconds - 1e-9)), frameSeconds);
}

void EngineTest::SetCalendar(DateTime now) {
    calendarBase = now;
    // The clock reading becomes the calendar's zero point: set at 10 s and read at 25 s, the
    // calendar shows its base plus 15 s.
    calendarBaseClock = clock.Now();
    Calendar::SetSource([this] { return calendarBase.AddSeconds(clock.Now() - calendarBaseClock); }, 60);
}
