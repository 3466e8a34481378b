/*
 * Counts, cuts, decodes and encodes UTF-8 by code point. Length, Prefix, Decode and PopBack all
 * measure sequences with ValidLength and treat a malformed byte as one unit, so their counts agree
 * even on broken input.
 */
#include "platform/Text.h"

#include <algorithm>

size_t Text::length() const { return Utf8::Length(text); }

namespace Utf8 {
namespace {
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The byte length of the sequence a lead byte starts (1 for a stray byte).
size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

// The length of the well-formed sequence at i, or 0 when it is malformed.
size_t ValidLength(std::string_view s, size_t i) {
    const size_t n = SequenceLength(static_cast<unsigned char>(s[i]));
    // A length of 1 stands for ASCII or for a stray byte; only ASCII is valid.
    if (n == 1) return static_cast<unsigned char>(s[i]) < 0x80 ? 1 : 0;
    // A sequence cut off by the end of the text is malformed; this check also keeps the loop below
    // inside the string.
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if (!IsContinuation(static_cast<unsigned char>(s[i + k]))) return 0;
    return n;
}
}  // namespace

size_t Length(std::string_view text) {
    size_t count = 0;
    // A malformed byte gives 0 and still advances by one, so the loop ends.
    for (size_t i = 0; i < text.size(); ++count) i += std::max<size_t>(1, ValidLength(text, i));
    return count;
}

// The result views the caller's bytes and must not outlive them. A count past the end gives the
// whole text.
std::string_view Prefix(std::string_view text, size_t count) {
    size_t i = 0;
    for (size_t n = 0; n < count && i < text.size(); ++n) i += std::max<size_t>(1, ValidLength(text, i));
    return text.substr(0, i);
}

std::u32string Decode(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const size_t n = ValidLength(text, i);
        if (n == 0) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for two, three or four
        // bytes. E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
        char32_t c = n == 1 ? static_cast<unsigned char>(text[i])
                            : static_cast<unsigned char>(text[i]) & (0xFF >> (n + 1));
        for (size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(c);
        i += n;
    }
    return out;
}

std::string Encode(std::u32string_view codePoints) {
    std::string out;
    for (char32_t c : codePoints) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // U+00E9 becomes C3 A9: the upper bits give 3, the lower six 0x29.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

void PopBack(std::string& text) {
    if (text.empty()) return;
    size_t i = text.size() - 1;
    while (i > 0 && IsContinuation(static_cast<unsigned char>(text[i])) && text.size() - i < 4) --i;
    // The whole sequence goes only if it is valid and ends exactly at the end of the text.
    // Otherwise, as with "a" followed by a stray 0x80, just the last byte goes and the "a" stays.
    text.erase(ValidLength(text, i) == text.size() - i ? i : text.size() - 1);
}
}  // namespace Utf8
