#pragma once
#include <string>
#include <vector>

// A float as the game writes it in saved lists: whole numbers without a decimal point ("3"), others in the
// shortest form that reads back the same ("2.5").
std::string FloatText(float value);
// Floats written with FloatText, joined by ",".
std::string JoinFloats(const std::vector<float>& values);
// Ints joined by ",".
std::string JoinInts(const std::vector<int>& values);
// A text cut at every separator; an empty text gives one empty piece.
std::vector<std::string> Split(const std::string& text, char separator);
// A text cut at every ","; a piece that is not a number reads 0.
std::vector<float> SplitFloats(const std::string& text);
