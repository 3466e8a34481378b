/*
 * Converts between tick counts, calendar fields and a stored 64-bit form, with day numbers counted
 * from 1970 for the date arithmetic. Now and UtcOffsetTicks are the two places that consult the
 * system or its replacement; storing subtracts the offset and reading adds it back. The field
 * getters need ticks from 0 up, which FromBinary and FromText ensure for stored values.
 */
#include "platform/Calendar.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <ctime>

namespace {

// The low 62 bits hold the ticks and the top two the kind; TicksCeiling is one past this mask.
constexpr int64_t TicksMask = 0x3FFFFFFFFFFFFFFF;
constexpr uint64_t LocalKind = 0x8000000000000000ull;
constexpr int64_t TicksCeiling = 0x4000000000000000;
// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t UnixEpochDays = 719162;
// The last tick of 9999-12-31, the calendar's end.
constexpr int64_t LastTicks = 3'155'378'975'999'999'999;

// Setting fakeNow switches the zone over as well: without an offset function beside it the offset
// is 0.
std::function<DateTime()> fakeNow;
std::function<int(DateTime)> fakeOffsetMinutesAt;

// Days since 1970-01-01 of a civil date (Howard Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Counting years from March puts the leap day last, so January and February belong to the year
    // before: 1970-01-01 is handled as year 1969, day 306 counted from 0, and comes out as 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct Civil { int64_t year; int month; int day; };

Civil CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // The leap days are taken out before dividing: the era's last day, 146096, gives 146096 - 100
    // + 4 - 1 = 145999 and so year 399, where a plain division by 365 would give 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (m <= 2), m, d};
}

int64_t DayNumber(DateTime t) { return t.ticks / DateTime::TicksPerDay; }
Civil CivilOf(DateTime t) { return CivilFromDays(DayNumber(t) - UnixEpochDays); }
int64_t TimeOfDay(DateTime t) { return t.ticks % DateTime::TicksPerDay; }

}  // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    const int64_t days = DaysFromCivil(year, month, day) + UnixEpochDays;
    return {days * TicksPerDay + hour * 60 * TicksPerMinute + minute * TicksPerMinute + second * TicksPerSecond +
            millisecond * TicksPerMillisecond};
}

int DateTime::Year() const { return static_cast<int>(CivilOf(*this).year); }
int DateTime::Month() const { return CivilOf(*this).month; }
int DateTime::Day() const { return CivilOf(*this).day; }
int DateTime::Hour() const { return static_cast<int>(TimeOfDay(*this) / (60 * TicksPerMinute)); }
int DateTime::Minute() const { return static_cast<int>(TimeOfDay(*this) / TicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(TimeOfDay(*this) / TicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(TimeOfDay(*this) / TicksPerMillisecond % 1000); }
// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const { return static_cast<int>((DayNumber(*this) + 1) % 7); }
int DateTime::DayOfYear() const {
    const Civil c = CivilOf(*this);
    return static_cast<int>(DaysFromCivil(c.year, c.month, c.day) - DaysFromCivil(c.year, 1, 1) + 1);
}

DateTime DateTime::AddSeconds(double seconds) const {
    // The ticks move without regard to the zone, so AddDays(1) keeps the time of day across a
    // clock change; fractions of a tick are cut off.
    return {ticks + static_cast<int64_t>(seconds * static_cast<double>(TicksPerSecond))};
}

DateTime Calendar::Now() {
    if (fakeNow) return fakeNow();
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                               local.tm_sec, ms);
}

int Calendar::WeekOfYear(DateTime date) {
    const DateTime firstOfYear = DateTime::FromParts(date.Year(), 1, 1);
    // The weekday of January 1 pads week 1: when it is a Saturday (6), January 1 gives (0 + 6) / 7
    // + 1 = 1 and January 2 gives (1 + 6) / 7 + 1 = 2.
    return (date.DayOfYear() - 1 + firstOfYear.DayOfWeek()) / 7 + 1;
}

int64_t Calendar::MinutesBetween(DateTime from, DateTime to) {
    return (to.ticks - from.ticks) / DateTime::TicksPerMinute;
}

int64_t Calendar::UtcOffsetTicks(DateTime local) {
    if (fakeNow) return (fakeOffsetMinutesAt ? fakeOffsetMinutesAt(local) : 0) * DateTime::TicksPerMinute;
    // Let the C library resolve the zone rule in force at that local time.
    std::tm tm{};
    tm.tm_year = local.Year() - 1900;
    tm.tm_mon = local.Month() - 1;
    tm.tm_mday = local.Day();
    tm.tm_hour = local.Hour();
    tm.tm_min = local.Minute();
    tm.tm_sec = local.Second();
    tm.tm_isdst = -1;
    const std::time_t asUtc = timegm(&tm);
    const std::time_t real = std::mktime(&tm);
    return static_cast<int64_t>(asUtc - real) * DateTime::TicksPerSecond;
}

int64_t Calendar::ToBinary(DateTime local) {
    int64_t ticks = local.ticks - UtcOffsetTicks(local);
    // Early on 0001-01-01 in a zone east of universal time the result is below 0; adding 2^62
    // keeps it clear of the kind bits. One hour east, midnight becomes 2^62 - 36'000'000'000.
    if (ticks < 0) ticks += TicksCeiling;
    return static_cast<int64_t>(static_cast<uint64_t>(ticks) | LocalKind);
}

int64_t Calendar::LocalTicksOf(int64_t data) {
    const uint64_t kind = static_cast<uint64_t>(data) & ~static_cast<uint64_t>(TicksMask);
    int64_t ticks = data & TicksMask;
    if (kind != LocalKind) return ticks;
    // Undoes the wrap of ToBinary, which reaches only the last day below the ceiling as long as
    // offsets are shorter than a day.
    if (ticks > TicksCeiling - DateTime::TicksPerDay) ticks -= TicksCeiling;
    // The offset depends on the local time, which we are computing: resolve from the universal time once.
    const DateTime guess{ticks + UtcOffsetTicks(DateTime{ticks})};
    // With an offset of 1 hour before 02:00 local and 2 hours from then on, 01:30 universal gives
    // the guess 02:30, whose offset of 2 hours makes it 03:30.
    return ticks + UtcOffsetTicks(guess);
}

DateTime Calendar::FromBinary(int64_t data) { return {std::clamp(LocalTicksOf(data), int64_t{0}, LastTicks)}; }

std::string Calendar::ToText(DateTime local) { return std::to_string(ToBinary(local)); }

std::optional<DateTime> Calendar::FromText(const std::string& text) {
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit a number, so the end check refuses
    // text such as "12a"; a number too large for 64 bits shows in ec.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    const int64_t ticks = LocalTicksOf(value);
    if (ticks < 0 || ticks > LastTicks) return std::nullopt;
    return DateTime{ticks};
}

void Calendar::SetSource(std::function<DateTime()> now, int utcOffsetMinutes) {
    SetSource(std::move(now), [utcOffsetMinutes](DateTime) { return utcOffsetMinutes; });
}

void Calendar::SetSource(std::function<DateTime()> now, std::function<int(DateTime local)> utcOffsetMinutesAt) {
    fakeNow = std::move(now);
    fakeOffsetMinutesAt = std::move(utcOffsetMinutesAt);
}

// The result is a plain DateTime that no longer holds local time, so converting it again would
// subtract an offset twice.
DateTime Calendar::ToUniversal(DateTime local) { return {local.ticks - UtcOffsetTicks(local)}; }

void Calendar::UseSystem() {
    fakeNow = nullptr;
    fakeOffsetMinutesAt = nullptr;
}
