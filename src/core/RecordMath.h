#pragma once
#include <string>

// Conversions of the game's single-precision rules.

// A float truncated toward zero to an int; NaN reads 0 and values beyond the int range stop at its ends.
int TruncToInt(float value);
// A whole-number formula evaluated wide and held in the int range: levels read from a save can be anything.
int ClampToInt(double value);
// a + b held in the int range: amounts read from a save or sent by the backend can be anything.
int SaturatingAdd(int a, int b);
// A float rounded up to an int, with the same guards.
int CeilToInt(float value);
// The shortest decimal text (without exponent) that reads back as the same float; whole numbers without a
// point ("3", "0.1", "100000").
std::string FloatText(float value);
// A number as panels print it: the general format with at most seven significant digits ("80", "1.1").
std::string GeneralText(float value);
