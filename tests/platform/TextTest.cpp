/*
 * Checks that UTF-8 text is counted, cut, decoded and shortened by code points, not bytes.
 */
#include <gtest/gtest.h>

#include "platform/Text.h"

TEST(Utf8, CountsCutsAndRemovesWholeCodePoints) {
    // Five code points of 1, 2, 3, 3 and 4 bytes, 13 in all.
    const std::string mixed = "Aä日한😀";
    EXPECT_EQ(Utf8::Length(mixed), 5u);
    EXPECT_EQ(Utf8::Prefix(mixed, 3), "Aä日");
    EXPECT_EQ(Utf8::Prefix(mixed, 9), mixed);
    EXPECT_EQ(Utf8::Encode(Utf8::Decode(mixed)), mixed);
    std::string s = mixed;
    Utf8::PopBack(s);
    EXPECT_EQ(s, "Aä日한");
    // A stray byte counts as one and reads as the replacement character.
    const std::string broken = "a\xE6\x97z";
    EXPECT_EQ(Utf8::Length(broken), 4u);
    EXPECT_EQ(Utf8::Decode(broken), (std::u32string{U'a', U'\uFFFD', U'\uFFFD', U'z'}));
    // A lone lead byte goes by itself.
    std::string tail = "ab\xE6";
    Utf8::PopBack(tail);
    EXPECT_EQ(tail, "ab");
}
