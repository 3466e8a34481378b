#include <gtest/gtest.h>

#include "UserNames.h"

TEST(UserNames, TheServerChecksTheGamesRulesAndMore) {
    struct Case { const char* name; bool ok; };
    for (auto [name, ok] : {Case{"Ann", true},
                            Case{"ab", false},                          // too short
                            Case{"abcdefghijkl", true},
                            Case{"abcdefghijklm", false},               // thirteen
                            Case{"!!!", false},                         // nothing of the allowed class
                            Case{"a!!", true},                          // one allowed character is enough
                            Case{"a b", false},                         // white space
                            Case{"Zo\u00EB", true},                     // accented letter, composed
                            Case{"Zoe\u0308", false},                   // the same, decomposed
                            Case{"\u1EC7ab", true},                    // Vietnamese, composed
                            Case{"\u00EA\u0323ab", false},             // the same with its marks apart
                            Case{"\u0661\u0662\u0663", true},           // digits of another script
                            Case{"\uD55C\uAD6D\uC5B4", true},           // Hangul syllables
                            Case{"\u1112\u1161\u11AB\u1100", false},    // the same as loose jamo
                            Case{"ab\u200Bc", false},                   // a format character
                            Case{"ab\tc", false},                       // a control character
                            Case{"\U0001F600\U0001F600a", true},        // five text units
                            Case{"\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600", false},
                            Case{"\xff\xfe\xfd", false}}) {             // not UTF-8
        EXPECT_EQ(!UserNameProblem(name).has_value(), ok) << name;
    }
}

TEST(UserNames, PasswordsNeedNoSpacesAndAFewBytes) {
    struct Case { std::string password; bool ok; };
    for (auto& [password, ok] : {Case{"abc", true}, Case{"ab", false}, Case{"ab c", false},
                                 Case{std::string(128, 'x'), true}, Case{std::string(129, 'x'), false}}) {
        EXPECT_EQ(!PasswordProblem(password).has_value(), ok) << password;
    }
}
