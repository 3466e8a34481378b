#pragma once
#include <string>
#include <vector>

// Floats written with FloatText (whole numbers without a point), joined by ",".
std::string JoinFloats(const std::vector<float>& values);
// Ints joined by ",".
std::string JoinInts(const std::vector<int>& values);
// A text cut at every separator; an empty text gives one empty piece.
std::vector<std::string> Split(const std::string& text, char separator);
// A text cut at every ","; a piece that is not a finite number reads 0.
std::vector<float> SplitFloats(const std::string& text);
