#pragma once
#include <gtest/gtest.h>

#include "platform/Calendar.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"

// A running engine on a fake clock, a fixed calendar and fixed seeds: the same run every time.
class EngineTest : public ::testing::Test {
protected:
    // Monday 2026-01-05 12:00, local time one hour east of universal time.
    static DateTime DefaultStart() { return DateTime::FromParts(2026, 1, 5, 12, 0, 0); }

    EngineTest();
    ~EngineTest() override;

    SceneObject& root() { return engine.root(); }
    // Runs whole frames of the given length.
    void RunFrames(int frames, double frameSeconds = 1.0 / 60.0);
    // Runs frames of the given length until that much real time has passed.
    void RunSeconds(double seconds, double frameSeconds = 1.0 / 60.0);
    // Moves real time (and the calendar) on without running a frame.
    void AdvanceRealTime(double seconds) { clock.Advance(seconds); }
    // Puts the calendar at a date-time; it then moves on with real time.
    void SetCalendar(DateTime now);

    FakeClock clock;
    Engine engine{clock};
    LogCapture log;

private:
    DateTime calendarBase;
    double calendarBaseClock = 0.0;
};
