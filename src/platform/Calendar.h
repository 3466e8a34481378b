#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// A local date and time, counted in 100-ns ticks since 0001-01-01 00:00 of the proleptic Gregorian calendar.
struct DateTime {
    int64_t ticks = 0;

    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerDay = 24 * 60 * TicksPerMinute;

    // The date-time of the given calendar fields (month and day from 1).
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    // 0 Sunday to 6 Saturday.
    int DayOfWeek() const;
    // 1 for the first of January.
    int DayOfYear() const;

    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const { return AddSeconds(minutes * 60.0); }
    DateTime AddDays(double days) const { return AddSeconds(days * 86400.0); }

    friend auto operator<=>(DateTime, DateTime) = default;
};

// The device's local date and time; tests replace the source and the time zone.
class Calendar {
public:
    // The local date and time now.
    static DateTime Now();
    // The week of the year by the en-US rule: weeks begin on Sunday and week 1 holds the first of January.
    static int WeekOfYear(DateTime date);
    // Whole minutes from `from` to `to`, truncated toward zero.
    static int64_t MinutesBetween(DateTime from, DateTime to);
    // The universal time of a local date-time, by the zone rule in force then: spans measured between two
    // of them gain or lose no hour when the clocks change for summer time.
    static DateTime ToUniversal(DateTime local);

    // The stored form of a local date-time: universal-time ticks with the local-kind flag (binary 10) in the
    // top two bits, as a signed 64-bit value (so negative).
    static int64_t ToBinary(DateTime local);
    // The local date-time of a stored value; a value without the local flag is taken as universal time. A time
    // before 0001-01-01 or after 9999-12-31 reads as the nearest end of the calendar.
    static DateTime FromBinary(int64_t data);
    // ToBinary as decimal text, and back; text that is not a number, or a time outside the calendar, reads as
    // nothing.
    static std::string ToText(DateTime local);
    static std::optional<DateTime> FromText(const std::string& text);

    // Replaces the source of "now" and the time zone (minutes east of universal time); for tests.
    static void SetSource(std::function<DateTime()> now, int utcOffsetMinutes);
    // The same with a zone whose offset (minutes east) depends on the local date-time, as summer time does.
    static void SetSource(std::function<DateTime()> now, std::function<int(DateTime local)> utcOffsetMinutesAt);
    // Back to the system clock and the machine's time zone.
    static void UseSystem();

private:
    static int64_t UtcOffsetTicks(DateTime local);
    // The local ticks of a stored value, which may fall outside the calendar.
    static int64_t LocalTicksOf(int64_t data);
};
