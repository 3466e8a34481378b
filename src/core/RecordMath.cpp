#include "core/RecordMath.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

int TruncToInt(float value) {
    if (std::isnan(value)) return 0;
    // 2^31 is exact in a float; every float below it converts without overflow.
    if (value >= 2147483648.f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

int ClampToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

int SaturatingAdd(int a, int b) { return ClampToInt(static_cast<double>(a) + static_cast<double>(b)); }

int CeilToInt(float value) { return TruncToInt(std::ceil(value)); }

std::string FloatText(float value) {
    // Fixed notation: a goal of 100000 reads "100000", never "1e+05". The widest float needs 48 characters.
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    (void)error;
    return std::string(buffer, end);
}

std::string GeneralText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}
