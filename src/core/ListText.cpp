/*
 * Turns lists of numbers into comma-joined text and reads float lists back. SplitFloats cuts with
 * Split and keeps one value per piece, so a damaged piece never shifts the values after it.
 */
#include "core/ListText.h"

#include <charconv>
#include <cmath>

#include "core/RecordMath.h"

std::string JoinFloats(const std::vector<float>& values) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        // The comma goes before each value but the first: {1, 2} gives "1,2" and an empty list
        // gives "".
        if (i) text += ',';
        text += FloatText(values[i]);
    }
    return text;
}

std::string JoinInts(const std::vector<int>& values) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) text += ',';
        text += std::to_string(values[i]);
    }
    return text;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        if (at == std::string::npos) break;
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    // What follows the last separator is a piece too, even when empty: "1,,2" gives "1", "" and
    // "2", and "1," gives "1" and "".
    pieces.push_back(text.substr(start));
    return pieces;
}

std::vector<float> SplitFloats(const std::string& text) {
    std::vector<float> values;
    for (const auto& piece : Split(text, ',')) {
        float value = 0.f;
        const auto result = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // from_chars stops at the first character it can't use, so "1.5x" yields 1.5 but fails the
        // end test and reads 0.
        const bool whole = result.ec == std::errc{} && result.ptr == piece.data() + piece.size();
        // A saved text never holds an infinity: "inf" and "nan" are damage and read as 0 like any other.
        values.push_back(whole && std::isfinite(value) ? value : 0.f);
    }
    return values;
}
