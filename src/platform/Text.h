#pragma once
#include <string>
#include <string_view>

#include "platform/UiGraphic.h"

// Where the lines of a text sit in its rectangle.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                        LowerLeft, LowerCenter, LowerRight };

// A text in an interface rectangle: UTF-8, in the game's pixel font at a size in reference units, broken into
// lines at "\n" and, when `wrap` is set, where a line would pass the rectangle's width.
class Text : public UiGraphic {
public:
    std::string text;
    int fontSize = 16;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;

    Text() { blocksPointer = false; }
    explicit Text(std::string text, int fontSize = 16) : text(std::move(text)), fontSize(fontSize) {
        blocksPointer = false;
    }

    // The number of code points (what a typing effect counts).
    size_t length() const;
};

// UTF-8 helpers: code points are what texts count and advance by.
namespace Utf8 {
// The number of code points.
size_t Length(std::string_view text);
// The first `count` code points.
std::string_view Prefix(std::string_view text, size_t count);
// Decodes the code points (malformed bytes read as U+FFFD).
std::u32string Decode(std::string_view text);
// Encodes code points as UTF-8.
std::string Encode(std::u32string_view codePoints);
// Removes the last code point.
void PopBack(std::string& text);
}  // namespace Utf8
