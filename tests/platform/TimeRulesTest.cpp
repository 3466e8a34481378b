/*
 * Checks calendar arithmetic, the stored form of date-times and the bounds of random draws. The
 * calendar works from a source and an offset set for the whole program, so its tests share a
 * fixture that puts the system source back. Each random test makes its own seeded generators and
 * can queue scripted values to reach exact edges.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>

#include "platform/Calendar.h"
#include "platform/Random.h"

class CalendarTest : public ::testing::Test {
protected:
    // Fixes the clock at the start of 2026 and sets how many minutes local time is ahead of
    // universal time.
    void UseOffset(int minutes) {
        Calendar::SetSource([] { return DateTime::FromParts(2026, 1, 1); }, minutes);
    }
    ~CalendarTest() override { Calendar::UseSystem(); }
};

TEST_F(CalendarTest, WeekOfYearFollowsTheUsRuleAcrossYearBoundaries) {
    struct Case { int y, m, d, week; };
    // Weeks start on Sunday and week 1 holds 1 January, however short it is. 2000 began on a
    // Saturday, so its week 2 starts on 2 January, and 31 December, 364 days later, opens week 54.
    for (auto c : {Case{2022, 1, 1, 1}, Case{2022, 1, 2, 2}, Case{2021, 12, 31, 53}, Case{2000, 12, 31, 54},
                   Case{2023, 1, 1, 1}, Case{2023, 1, 7, 1}, Case{2023, 1, 8, 2}, Case{2026, 12, 27, 53}}) {
        EXPECT_EQ(Calendar::WeekOfYear(DateTime::FromParts(c.y, c.m, c.d)), c.week) << c.y << "-" << c.m << "-" << c.d;
    }
}

TEST_F(CalendarTest, DateFieldsAndMinutesBetween) {
    const auto t = DateTime::FromParts(2024, 2, 29, 23, 59, 58, 250);
    EXPECT_EQ(t.Year(), 2024);
    EXPECT_EQ(t.Month(), 2);
    EXPECT_EQ(t.Day(), 29);
    EXPECT_EQ(t.Hour(), 23);
    EXPECT_EQ(t.Minute(), 59);
    EXPECT_EQ(t.Second(), 58);
    EXPECT_EQ(t.Millisecond(), 250);
    EXPECT_EQ(t.DayOfWeek(), 4);  // a Thursday
    EXPECT_EQ(DateTime::FromParts(1970, 1, 1).ticks, 621355968000000000);
    // 119 seconds hold one whole minute; the rest is dropped toward zero, so the reversed span
    // gives -1 and not -2.
    EXPECT_EQ(Calendar::MinutesBetween(t, t.AddSeconds(119)), 1);
    EXPECT_EQ(Calendar::MinutesBetween(t.AddSeconds(119), t), -1);
}

TEST_F(CalendarTest, StoredDateTimeTextMatchesKnownValuesAndRoundTrips) {
    UseOffset(0);
    // 2000-01-01 00:00 universal time is 630822816000000000 ticks; the local flag makes it negative.
    EXPECT_EQ(Calendar::ToBinary(DateTime::FromParts(2000, 1, 1)), 630822816000000000 + INT64_MIN);
    EXPECT_EQ(Calendar::ToText(DateTime::FromParts(2000, 1, 1)), "-8592549220854775808");
    UseOffset(60);
    EXPECT_EQ(Calendar::ToBinary(DateTime::FromParts(2000, 1, 1, 1)), 630822816000000000 + INT64_MIN);
    // An hour ahead of universal time, the first local midnight falls before the calendar's start
    // once converted, and must still come back unchanged.
    for (auto t : {DateTime::FromParts(2026, 12, 27, 14, 5, 9, 123), DateTime::FromParts(1, 1, 1)}) {
        EXPECT_EQ(Calendar::FromBinary(Calendar::ToBinary(t)), t);
        EXPECT_EQ(Calendar::FromText(Calendar::ToText(t)), t);
    }
    EXPECT_EQ(Calendar::FromText(""), std::nullopt);
    EXPECT_EQ(Calendar::FromText("12x"), std::nullopt);
}

TEST(RandomRules, BoundsAreKeptSwappedOrEqual) {
    Random r(7);
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(0, 3);
        EXPECT_TRUE(v >= 0 && v < 3);
        const float f = r.Range(1.5f, 2.5f);
        EXPECT_TRUE(f >= 1.5f && f <= 2.5f);
        // Swapped bounds act as ordered ones: 5 and 2 give 2, 3 or 4.
        const int s = r.Range(5, 2);
        EXPECT_TRUE(s >= 2 && s < 5);
    }
    EXPECT_EQ(r.Range(4, 4), 4);
    EXPECT_EQ(r.Range(2.f, 2.f), 2.f);
    // The span of 4294967295 does not fit an int.
    const int wide = r.Range(INT_MIN, INT_MAX);
    EXPECT_LT(wide, INT_MAX);
}

TEST(RandomRules, WidestFloatRangeAndScriptedInfinitiesStayInRange) {
    Random r(7);
    bool belowTop = false;
    for (int i = 0; i < 20; ++i) {
        const float f = r.Range(-FLT_MAX, FLT_MAX);
        EXPECT_TRUE(std::isfinite(f)) << f;
        belowTop |= f < FLT_MAX;
    }
    EXPECT_TRUE(belowTop) << "the span must not overflow to the top every time";
    // Each draw takes one queued value, in this order, whether it asks for an int or a float.
    r.Script({INFINITY, -INFINITY, NAN, INFINITY, NAN});
    EXPECT_EQ(r.Range(0, 10), 9);
    EXPECT_EQ(r.Range(0, 10), 0);
    EXPECT_EQ(r.Range(0, 10), 0) << "not a number reads as the lower bound";
    EXPECT_EQ(r.Range(1.f, 2.f), 2.f);
    EXPECT_EQ(r.Range(1.f, 2.f), 1.f);
}

TEST(RandomRules, SameSeedSameDrawsAndScriptedDrawsComeFirst) {
    Random a(99), b(99);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    a.Script({2.f, 0.25f, 50.f});
    EXPECT_EQ(a.Range(0, 10), 2);
    EXPECT_EQ(a.Range(0.f, 1.f), 0.25f);
    EXPECT_EQ(a.Range(0, 10), 9) << "clamped into the range";
    EXPECT_NE(&Random::Shared(), &Random::Cosmetic());
}

// Stored values whose local time falls before 0001-01-01 or after 9999-12-31: the text reads as nothing, the
// binary form as the nearest end of the calendar, never as a time with negative hours.
TEST_F(CalendarTest, StoredDateTimesOutsideTheCalendarAreRefusedOrHeldAtItsEnds) {
    UseOffset(0);
    const DateTime first = DateTime::FromParts(1, 1, 1);
    const DateTime last{DateTime::FromParts(10000, 1, 1).ticks - 1};
    // With the local flag, values just under the ceiling stand for times before the first tick:
    // ceiling - 1 is one tick early. Without the flag the same low bits, 0x3FFFFFFFFFFFFFFF, are a
    // time far past the end.
    constexpr int64_t local = INT64_MIN, ceiling = 0x4000000000000000;
    constexpr int64_t hour = 60 * DateTime::TicksPerMinute;
    struct Case { int64_t stored; DateTime held; };
    for (auto [stored, held] : {Case{local | (ceiling - 2 * hour - 30 * DateTime::TicksPerMinute), first},
                                Case{local | (last.ticks + 1), last}, Case{local | (ceiling - 1), first},
                                Case{last.ticks + DateTime::TicksPerDay, last}, Case{0x3FFFFFFFFFFFFFFF, last}}) {
        EXPECT_EQ(Calendar::FromBinary(stored), held) << stored;
        EXPECT_EQ(Calendar::FromText(std::to_string(stored)), std::nullopt) << stored;
    }
    // The calendar's own ends still read back.
    for (DateTime end : {first, last}) EXPECT_EQ(Calendar::FromText(Calendar::ToText(end)), end);
}
