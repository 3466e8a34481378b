// Stored date-time texts: any text reads as nothing or as a date-time whose fields and week are in range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/Calendar.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto read = Calendar::FromText(text);
    if (!read) return 0;
    const DateTime t = *read;
    if (t.Month() < 1 || t.Month() > 12 || t.Day() < 1 || t.Day() > 31 || t.Hour() < 0 || t.Hour() > 23 ||
        t.Minute() < 0 || t.Minute() > 59 || t.DayOfWeek() < 0 || t.DayOfWeek() > 6)
        std::abort();
    (void)Calendar::WeekOfYear(t);
    (void)Calendar::ToText(t);
    (void)Calendar::MinutesBetween(t, t.AddDays(1));
    return 0;
}
