/*
 * Checks the VB text functions for trimming, case, substrings and searching. Positions count from
 * 1, and a count or start outside the text gives a shorter or empty result, or 0 from a search,
 * instead of an error. The functions work byte by byte on Windows-1252 text.
 */
#include <gtest/gtest.h>

#include "app/vb/vb.h"

namespace qv::vb {
namespace {

// Tabs are not blanks here, so a text with tabs at its ends stays whole.
TEST(VbString, TrimRemovesBlanksOnly) {
    EXPECT_EQ(Trim("  a b  "), "a b");
    EXPECT_EQ(LTrim("  a "), "a ");
    EXPECT_EQ(RTrim("  a "), "  a");
    EXPECT_EQ(Trim("\ta\t"), "\ta\t");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim(""), "");
}

// A fixed offset of 0x20 would not do: 0xFF pairs with 0x9F and 0x9A with 0x8A, and it would turn
// the division sign 0xF7 into the multiplication sign 0xD7.
TEST(VbString, CaseMapsAsciiAndWindows1252Letters) {
    EXPECT_EQ(UCase("card type =qb710"), "CARD TYPE =QB710");
    EXPECT_EQ(LCase("X ORIGIN = Right"), "x origin = right");
    EXPECT_EQ(UCase("\xE9\xF7\xFF\x9A"), "\xC9\xF7\x9F\x8A");  // e acute, division sign kept
    EXPECT_EQ(LCase("\xC9\xD7\x8C"), "\xE9\xD7\x9C");          // multiplication sign kept
}

// A start of 0 in Mid acts as 1 without shortening the count, so Mid("abc", 0, 2) still gives two
// characters.
TEST(VbString, LeftRightMidClampToTheText) {
    struct Case {
        std::string got, want;
    } cases[] = {
        {Left("abc", 2), "ab"},       {Left("abc", 5), "abc"},    {Left("abc", 0), ""},
        {Left("abc", -1), ""},        {Right("abc", 2), "bc"},    {Right("abc", 9), "abc"},
        {Right("abc", 0), ""},        {Mid("abcdef", 2, 3), "bcd"}, {Mid("abcdef", 5), "ef"},
        {Mid("abcdef", 5, 9), "ef"},  {Mid("abc", 4), ""},        {Mid("abc", 0, 2), "ab"},
        {Mid("abc", 2, 0), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

// The result counts from the beginning of the text, not from start. An empty search text is found
// at start itself while that lies inside the text: 3 gives 3 in "abc", 4 gives 0.
TEST(VbString, InStrFindsOneBasedPositions) {
    struct Case {
        const char* s;
        const char* find;
        int start;
        int want;
    } cases[] = {
        {"abcabc", "c", 1, 3}, {"abcabc", "c", 4, 6}, {"abcabc", "bc", 3, 5}, {"abc", "x", 1, 0},
        {"abc", "abcd", 1, 0}, {"abc", "c", 10, 0},   {"abc", "", 1, 1},      {"abc", "", 3, 3},
        {"abc", "", 4, 0},     {"", "", 1, 0},        {"abc", "a", 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InStr(c.s, c.find, c.start), c.want) << c.s << " / " << c.find << " from " << c.start;
    }
}

}  // namespace
}  // namespace qv::vb
