/*
 * Decodes UTF-8 strictly into code points and tells whether such a sequence is in normalisation
 * form C. The test normalises a copy and compares: every code point is decomposed, the marks are
 * put in canonical order, and then what can be joined is composed again. The order matters, since
 * composing relies on sorted marks. Hangul syllables are worked out by arithmetic, the rest by
 * binary search in sorted tables.
 */
#include "Nfc.h"

#include <algorithm>
#include <iterator>

namespace {
struct CombiningClass {
    char32_t cp;
    int ccc;
};
// Unused places in parts are zero. Decompose takes the parts as they stand, so a row must hold the
// full decomposition, not one step of it.
struct Decomposition {
    char32_t cp;
    char32_t parts[4];
};
// The rows must be sorted by first, then second, the order in which Compose searches them.
struct Composition {
    char32_t first, second, composed;
};
#include "NfcTables.inc"

constexpr char32_t hangulBase = 0xAC00, leadBase = 0x1100, vowelBase = 0x1161, trailBase = 0x11A7;
constexpr int vowelCount = 21, trailCount = 28, syllableCount = 11172;

// A code point without a row has class 0, which makes it a starter.
int Ccc(char32_t cp) {
    auto it = std::lower_bound(std::begin(combiningClasses), std::end(combiningClasses), cp,
                               [](const CombiningClass& c, char32_t v) { return c.cp < v; });
    return it != std::end(combiningClasses) && it->cp == cp ? it->ccc : 0;
}

void Decompose(char32_t cp, std::vector<char32_t>& out) {
    if (cp >= hangulBase && cp < hangulBase + syllableCount) {
        // U+D55C is syllable 10588: lead 10588 / 588 = 18, vowel 4 / 28 = 0, trail 10588 % 28 = 4,
        // giving U+1112 U+1161 U+11AB. Trail 0 means there is none.
        int s = int(cp - hangulBase);
        out.push_back(leadBase + s / (vowelCount * trailCount));
        out.push_back(vowelBase + (s % (vowelCount * trailCount)) / trailCount);
        if (s % trailCount) out.push_back(trailBase + s % trailCount);
        return;
    }
    auto it = std::lower_bound(std::begin(decompositions), std::end(decompositions), cp,
                               [](const Decomposition& d, char32_t v) { return d.cp < v; });
    if (it == std::end(decompositions) || it->cp != cp) {
        out.push_back(cp);
        return;
    }
    for (char32_t part : it->parts)
        if (part) out.push_back(part);
}

std::optional<char32_t> Compose(char32_t first, char32_t second) {
    if (first >= leadBase && first < leadBase + 19 && second >= vowelBase && second < vowelBase + vowelCount)
        return hangulBase + ((first - leadBase) * vowelCount + (second - vowelBase)) * trailCount;
    // Only a syllable still without a trail can take one, hence the remainder 0.
    if (first >= hangulBase && first < hangulBase + syllableCount && (first - hangulBase) % trailCount == 0 &&
        second > trailBase && second < trailBase + trailCount)
        return first + (second - trailBase);
    auto it = std::lower_bound(std::begin(compositions), std::end(compositions), std::pair{first, second},
                               [](const Composition& c, std::pair<char32_t, char32_t> v) {
                                   return std::pair{c.first, c.second} < v;
                               });
    if (it != std::end(compositions) && it->first == first && it->second == second) return it->composed;
    return std::nullopt;
}

std::vector<char32_t> Nfc(const std::vector<char32_t>& text) {
    std::vector<char32_t> d;
    for (char32_t cp : text) Decompose(cp, d);
    // Canonical order: marks between two starters sorted by class, stable.
    for (size_t i = 0; i < d.size();) {
        // At a starter the range is empty and i just steps past it.
        size_t j = i;
        while (j < d.size() && Ccc(d[j]) != 0) ++j;
        std::stable_sort(d.begin() + i, d.begin() + j, [](char32_t a, char32_t b) { return Ccc(a) < Ccc(b); });
        i = j + 1;
    }
    std::vector<char32_t> out;
    // Marks before the first starter have nothing to join and are kept as they are.
    size_t starter = std::string::npos;
    int lastCcc = -1;
    for (char32_t cp : d) {
        int ccc = Ccc(cp);
        if (starter != std::string::npos) {
            // A kept mark of the same or a higher class blocks this one from the starter. Right
            // after a starter lastCcc is -1, so even another starter, such as a Hangul vowel, may
            // join; a mark that was composed leaves lastCcc alone, as it no longer stands between.
            bool blocked = lastCcc != -1 && (lastCcc == 0 || lastCcc >= ccc);
            if (!blocked) {
                if (auto composed = Compose(out[starter], cp)) {
                    out[starter] = *composed;
                    continue;
                }
            }
        }
        out.push_back(cp);
        if (ccc == 0) {
            starter = out.size() - 1;
            lastCcc = -1;
        } else {
            lastCcc = ccc;
        }
    }
    return out;
}
}  // namespace

std::optional<std::vector<char32_t>> DecodeUtf8(const std::string& text) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        auto b = static_cast<unsigned char>(text[i]);
        // Length 0 refuses a continuation byte in the lead's place and leads from 0xF8 up.
        int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (!length || i + length > text.size()) return std::nullopt;
        // The mask keeps the lead's payload bits: E2 82 AC starts with 2, then becomes 0x82 and
        // 0x20AC.
        char32_t cp = length == 1 ? b : b & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            auto c = static_cast<unsigned char>(text[i + k]);
            if ((c >> 6) != 0x2) return std::nullopt;
            cp = (cp << 6) | (c & 0x3F);
        }
        static const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // Refuses overlong forms (C0 80 decodes to 0, below 0x80), values past Unicode's end and
        // surrogates.
        if (cp < smallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        out.push_back(cp);
        i += length;
    }
    return out;
}

bool IsNfc(const std::vector<char32_t>& text) { return Nfc(text) == text; }
