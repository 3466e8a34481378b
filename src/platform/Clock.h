#pragma once

// The source of real (unscaled) time for the frame loop, replaced by a fake in tests.
class Clock {
public:
    virtual ~Clock() = default;
    // Monotonic seconds since an arbitrary start.
    virtual double Now() const = 0;
};

// The machine's monotonic clock.
class SystemClock final : public Clock {
public:
    double Now() const override;
};

// A clock that moves only when told: tests run minutes of play in milliseconds.
class FakeClock final : public Clock {
public:
    double Now() const override { return now; }
    void Advance(double seconds) { now += seconds; }

private:
    double now = 0.0;
};
