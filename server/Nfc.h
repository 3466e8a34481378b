#pragma once
#include <optional>
#include <string>
#include <vector>

// Code points of UTF-8 text; none when the text is not valid UTF-8.
std::optional<std::vector<char32_t>> DecodeUtf8(const std::string& text);

// Whether the code points are in Unicode normalisation form C.
bool IsNfc(const std::vector<char32_t>& text);
