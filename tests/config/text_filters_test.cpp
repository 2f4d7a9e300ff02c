/*
 * Checks filters that drop letters, keep just digits, cut text at the first null and read a stream
 * as cleaned lines.
 */
#include "app/config/text_filters.h"

#include <gtest/gtest.h>

#include <sstream>

namespace qv {
namespace {

TEST(TextFilters, CounterReply) {
    const std::string reply = "E-120,+35,0,-7";
    EXPECT_EQ(StripLetters(reply), "-120,+35,0,-7");
    EXPECT_EQ(DigitsOnly(reply), "1203507");
    EXPECT_EQ(StripLetters("abcXYZ1.5e3"), "1.53");
}

TEST(TextFilters, StripAtNull) {
    EXPECT_EQ(StripAtNull("OK"), "OK");
    EXPECT_EQ(StripAtNull(std::string("\0abc", 4)), "");
    // The length is passed because a plain literal would end at its first null: 4 characters, 2
    // nulls and 4 more make 10.
    EXPECT_EQ(StripAtNull(std::string("E1,2\0\0junk", 10)), "E1,2");
}

TEST(TextFilters, InputCharsToCRReadsLineByLine) {
    std::istringstream in(std::string("speed 1200\tok{~}\r\nsecond\x01 line\nlast"));
    EXPECT_EQ(InputCharsToCR(in), "speed 1200\tok");  // "{", "}" and "~" lie above "z"
    EXPECT_EQ(InputCharsToCR(in), "second line");
    EXPECT_EQ(InputCharsToCR(in), "last");
    EXPECT_EQ(InputCharsToCR(in), "");  // at the end: quietly nothing
}

}  // namespace
}  // namespace qv
