/*
 * Decides whether a letter can be sent and gives the first problem found, or nothing. The title
 * and message are checked as text first; then the mail type picks the rules for the number and
 * amount beside them. Corrections have a second set of rules, chosen by their number, in which the
 * message may have to carry numbers instead of prose. The sizes of the game's lists come from the
 * caller.
 */
#include "Letters.h"

#include <sstream>
#include <vector>

#include "Nfc.h"

namespace {
// Both ends count, so a list of n entries is asked as 0 to n - 1, and an empty list (high -1)
// takes no index.
bool InRange(int v, int low, int high) { return v >= low && v <= high; }

// The mailbox joins letters with "&" and their fields with "*"; control characters would break the screen.
std::optional<std::string> TextProblem(const std::string& text, const char* what, size_t maxBytes, bool mayBeEmpty) {
    if (text.empty() && !mayBeEmpty) return std::string(what) + " is empty";
    // Bytes, not characters: 100 bytes hold only 50 two-byte letters. Checking before the decoding
    // bounds its work.
    if (text.size() > maxBytes) return std::string(what) + " is too long";
    auto cps = DecodeUtf8(text);
    if (!cps) return std::string(what) + " is not valid UTF-8";
    for (char32_t cp : *cps) {
        if (cp == '*' || cp == '&') return std::string(what) + " may not hold * or &";
        if (cp < 0x20 || cp == 0x7F) return std::string(what) + " holds a control character";
    }
    return std::nullopt;
}

// Whole numbers joined by ",", at least `count` of them.
bool IsNumberList(const std::string& text, size_t count) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');) parts.push_back(part);
    // getline gives no empty last part, so "1,2," would pass as two numbers without the look at
    // its final comma. Empty text gives no parts and fails any count above zero.
    if (parts.size() < count || (!text.empty() && text.back() == ',')) return false;
    for (const std::string& p : parts) {
        // A lone "-" is no longer than its sign and fails, as does the empty part in "1,,2".
        size_t start = !p.empty() && p[0] == '-' ? 1 : 0;
        if (p.size() == start || p.size() > 10 || p.find_first_not_of("0123456789", start) != std::string::npos)
            return false;
    }
    return true;
}

// Where typeAmount is checked here it is an index into a list, not a quantity.
std::optional<std::string> CorrectionProblem(const Letter& l, const LetterLimits& limits) {
    bool hero = InRange(l.typeAmount, 0, limits.heroes - 1);
    switch (l.typeNumber) {
        case 0: return InRange(l.typeAmount, 0, limits.quests - 1) ? std::nullopt : std::optional<std::string>("no such quest");
        case 1:
        case 7: return hero ? std::nullopt : std::optional<std::string>("no such hero");
        case 2: return std::nullopt;
        case 3:
            if (!hero) return "no such hero";
            // The list check alone would take "5,6", so a comma is refused separately.
            return IsNumberList(l.message, 1) && l.message.find(',') == std::string::npos
                       ? std::nullopt : std::optional<std::string>("the message must be the level");
        case 4:
            return IsNumberList(l.message, 1) ? std::nullopt
                                              : std::optional<std::string>("the message must be building levels");
        case 5:
            return InRange(l.typeAmount, 0, limits.decorationTypes - 1) ? std::nullopt
                                                                         : std::optional<std::string>("no such decoration");
        case 6: {
            if (!IsNumberList(l.message, 3)) return "the message must be map,object,goal";
            int map = std::stoi(l.message.substr(0, l.message.find(',')));
            return InRange(map, 0, limits.storyMaps - 1) ? std::nullopt : std::optional<std::string>("no such map");
        }
        default: return "no such correction";
    }
}
}  // namespace

std::optional<std::string> LetterProblem(const Letter& l, const LetterLimits& limits) {
    // The texts go first, so the correction rules get a message already known to be valid UTF-8
    // without control characters. It may still be empty.
    if (auto p = TextProblem(l.title, "the title", 100, false)) return p;
    if (auto p = TextProblem(l.message, "the message", 2000, true)) return p;
    // Used by types 1 to 3 alone; a plain letter needs 0 here, and a hero reset reads the field as
    // a hero index.
    bool amount = InRange(l.typeAmount, 1, limits.maxAmount);
    switch (l.mailType) {
        case 0: return l.typeNumber == 0 && l.typeAmount == 0 ? std::nullopt
                                                               : std::optional<std::string>("a plain letter has no attachment");
        case 1:
            if (!InRange(l.typeNumber, 0, limits.items - 1)) return "no such item";
            return amount ? std::nullopt : std::optional<std::string>("quantity out of range");
        case 2:
            if (!InRange(l.typeNumber, 0, limits.heroes - 1)) return "no such hero";
            return amount ? std::nullopt : std::optional<std::string>("quantity out of range");
        case 3:
            if (!InRange(l.typeNumber, 0, 1)) return "currency is 0 (gold) or 1 (gems)";
            return amount ? std::nullopt : std::optional<std::string>("amount out of range");
        case 4:
            if (l.typeNumber != 0) return "a hero reset has number 0";
            return InRange(l.typeAmount, 0, limits.heroes - 1) ? std::nullopt : std::optional<std::string>("no such hero");
        case 5: return CorrectionProblem(l, limits);
        default: return "no such letter type";
    }
}
