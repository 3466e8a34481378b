/*
 * Decides whether a user name or a password is acceptable, giving the first problem found as text,
 * or nullopt when there is none. Both checks decode the UTF-8 before any pattern runs, because the
 * patterns report invalid text as not found. The patterns are compiled on first use and then
 * shared by later calls.
 */
#include "UserNames.h"

// Must come before the include: it maps the generic pcre2 names to the 8-bit library, which takes
// the bytes of a std::string.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>

#include "Nfc.h"

namespace {
// A compiled Unicode pattern, matched anywhere in a text.
class Pattern {
public:
    explicit Pattern(const char* pattern) {
        int error = 0;
        PCRE2_SIZE offset = 0;
        code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED,
                             PCRE2_UTF | PCRE2_UCP | PCRE2_CASELESS, &error, &offset, nullptr);
    }
    ~Pattern() { pcre2_code_free(code); }
    bool Finds(const std::string& text) const {
        std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data(
            pcre2_match_data_create_from_pattern(code, nullptr), pcre2_match_data_free);
        // No match and an error are both negative, so either gives false. Match data is made per
        // call, which lets threads share one compiled pattern.
        return pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0, data.get(),
                           nullptr) >= 0;
    }

private:
    pcre2_code* code = nullptr;
};

const Pattern& AllowedCharacter() {
    static const Pattern p("[\\p{L}\\p{M}\\p{Nd}/#&+-]+");
    return p;
}
const Pattern& NoWhiteSpace() {
    // `$` also matches before a final newline, so "abc\n" passes here and is refused by
    // ControlOrFormat, newline being in Cc.
    static const Pattern p("^[\\S]+$");
    return p;
}
const Pattern& ControlOrFormat() {
    static const Pattern p("[\\p{Cc}\\p{Cf}]");
    return p;
}

// Length in UTF-16 units, as the game counts it.
size_t TextUnits(const std::vector<char32_t>& text) {
    size_t units = 0;
    // Code points above U+FFFF take a surrogate pair: U+1F600 twice counts 4.
    for (char32_t cp : text) units += cp > 0xFFFF ? 2 : 1;
    return units;
}
}  // namespace

std::optional<std::string> UserNameProblem(const std::string& name) {
    auto text = DecodeUtf8(name);
    if (!text) return "the name is not valid UTF-8";
    size_t units = TextUnits(*text);
    if (units < 3 || units > 12) return "the name needs 3 to 12 characters";
    // One such character anywhere is enough: "!!a" passes, "!!!" does not.
    if (!AllowedCharacter().Finds(name)) return "the name needs a letter, digit or one of / # & + -";
    if (!NoWhiteSpace().Finds(name)) return "no spaces allowed";
    if (ControlOrFormat().Finds(name)) return "the name holds a control or format character";
    // Leaves one spelling of an accented letter: U+00E9 passes, "e" followed by U+0301 does not.
    if (!IsNfc(*text)) return "the name is not in composed form";
    return std::nullopt;
}

std::optional<std::string> PasswordProblem(const std::string& password) {
    // Counts bytes, unlike the name check: "éa" in composed form is 3 bytes and passes.
    if (password.size() < 3 || password.size() > 128) return "the password needs 3 to 128 bytes";
    if (!DecodeUtf8(password)) return "the password is not valid UTF-8";
    if (!NoWhiteSpace().Finds(password)) return "no spaces allowed";
    if (ControlOrFormat().Finds(password)) return "the password holds a control or format character";
    return std::nullopt;
}
