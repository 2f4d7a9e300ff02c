/*
 * Reads numbers out of text in the several ways VB does and checks values, errors and limits. The
 * Val family takes the number at the start of the text and ignores what follows, TextToNumber
 * gathers digits from the whole text, and IsNumeric demands that the whole text be a number. The
 * checked forms return an error beside the value, while Val returns the bare number. Two tests
 * hold the quick reading of plain decimals against slower readings, so that the shortcut cannot
 * change a result.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "app/vb/vb.h"

namespace qv::vb {
namespace {

// Blanks, tabs and line ends are skipped even inside the number: " 1 2.5e1x" reads as 12.5e1,
// which is 125. Reading stops at the first character that does not fit, and an exponent without
// digits is left out, so "1e+" is 1. After &O an 8 is no octal digit, which leaves 0.
TEST(VbNumberRead, ValReadsTheLeadingNumberSkippingBlanksAnywhere) {
    struct Case {
        const char* in;
        double out;
    } cases[] = {
        {"&H280", 640},      {"&h1f", 31},        {"&HFFFF", 65535},   {"&O17", 15},        {"&o8", 0},
        {"&H", 0},           {"& H10", 16},       {" 1 2.5e1x", 125},  {"-12.5", -12.5},    {"+.5", 0.5},
        {"- 3", -3},         {"\t-\n3", -3},      {"1,5", 1},          {"1.5.3", 1.5},      {"1e", 1},
        {"1e+", 1},          {"1E-2", 0.01},      {"2.5E+3mm", 2500},  {"12abc", 12},       {"abc", 0},
        {"", 0},             {".", 0},            {".e5", 0},          {"--5", 0},          {"1\r2", 1},
        {"1e0000000000000000003", 1000},          {"1e-400", 0},       {"0.000e999999", 0},
    };
    for (const Case& c : cases) {
        Checked<double> r = ValDouble(c.in);
        // Text without a number is no error: it reads as 0 with ok() still true.
        EXPECT_TRUE(r.ok()) << "Val(\"" << c.in << "\")";
        EXPECT_DOUBLE_EQ(r.value, c.out) << "Val(\"" << c.in << "\")";
        EXPECT_DOUBLE_EQ(Val(c.in), c.out) << "Val(\"" << c.in << "\")";
    }
}

// Plain decimals are read in place; a blank after the first digit sends the
// same number the general way, and both readings must agree to the bit.
TEST(VbNumberRead, PlainDecimalsReadAsTheGeneralReading) {
    // The long texts reach both ends of the range: a 1 with 400 zeros is too large for a double,
    // and a 1 after 400 decimal zeros is too small and becomes 0.
    const std::string texts[] = {"12.5X", "-0.017 Y", "0", "-0", "007.250", ".5", "5.", "-.5", "1.5.3", "0.1",
                                 "123456789012345678901234567890", "1" + std::string(400, '0'),
                                 "0." + std::string(400, '0') + "1", "-9.999999999999999999", "3 ", "2.5E3"};
    for (const std::string& text : texts) {
        const size_t digit = text.find_first_of("0123456789");
        // The blank goes in after the first digit, since Val skips it there without changing the
        // number: "12.5X" becomes "1 2.5X".
        const std::string general = text.substr(0, digit + 1) + " " + text.substr(digit + 1);
        const Checked<double> plain = ValDouble(text), slow = ValDouble(general);
        EXPECT_EQ(plain.error, slow.error) << text;
        // Zero and negative zero compare equal, so the sign of "-0" needs its own check.
        EXPECT_EQ(std::signbit(plain.value), std::signbit(slow.value)) << text;
        EXPECT_EQ(plain.value, slow.value) << text;
    }
}

// Coordinates of every length a program writes, from 1 to 17 digits with the
// point anywhere: the plain reading gives, to the bit, the double the full
// decimal reading of the library gives.
TEST(VbNumberRead, PlainDecimalsOfEveryLengthAreTheNearestDouble) {
    // The fixed seed repeats the same texts on every run, so a failure can be reproduced.
    std::mt19937_64 random(48);
    for (int i = 0; i < 200000; ++i) {
        const int length = 1 + static_cast<int>(random() % 17);
        std::string digits;
        for (int k = 0; k < length; ++k) digits.push_back(static_cast<char>('0' + random() % 10));
        // The point may fall before the first digit or after the last, giving texts such as ".123"
        // and "123.".
        const size_t point = random() % (digits.size() + 1);
        std::string text = digits.substr(0, point) + "." + digits.substr(point);
        if (random() % 2) text.insert(0, "-");
        double expected = 0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        // The library reads "-0.0" as negative zero, which this assignment turns into plain zero.
        // The comparison of bits below would otherwise fail, because ValDouble gives zero without
        // a sign.
        if (expected == 0) expected = 0;
        const Checked<double> read = ValDouble(text + "Y");
        // ASSERT stops at the first wrong text, which keeps one fault from printing thousands of
        // failures.
        ASSERT_TRUE(read.ok()) << text;
        ASSERT_EQ(std::bit_cast<uint64_t>(read.value), std::bit_cast<uint64_t>(expected)) << text;
    }
}

// Val has no way to report the error, so it gives 0 where ValDouble gives the overflow code. A
// caller that must tell the two apart needs the checked form.
TEST(VbNumberRead, ValBeyondTheDoubleRangeIsAnOverflow) {
    for (const char* in : {"1e400", "-1e309", "99999999999999999999e300"}) {
        EXPECT_EQ(ValDouble(in).error, kErrOverflow) << in;
        EXPECT_EQ(Val(in), 0.0) << in;
    }
}

// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, unlike Format, which rounds them
// away from zero. A text beyond the double range gives the same overflow error as one beyond the
// field.
TEST(VbNumberRead, ValIntoAFieldRoundsHalfEvenAndChecksItsRange) {
    struct Case {
        const char* in;
        int16_t value;
        int error;
    } int16Cases[] = {
        {" 2.5", 2, 0}, {"3.5", 4, 0}, {"-1", -1, 0}, {"&H280", 640, 0}, {"32767", 32767, 0},
        {"32768", 0, kErrOverflow}, {"-32769", 0, kErrOverflow}, {"1e400", 0, kErrOverflow}, {"x", 0, 0},
    };
    for (const Case& c : int16Cases) {
        Checked<int16_t> r = ValInt16(c.in);
        EXPECT_EQ(r.error, c.error) << c.in;
        // The value is compared only on success; the 0 in the overflow rows is a filler.
        if (c.error == 0) {
            EXPECT_EQ(r.value, c.value) << c.in;
        }
    }

    EXPECT_EQ(ValInt32("150000").value, 150000);
    // The tie rounds to the even 2147483648, one above the largest value of the field.
    EXPECT_EQ(ValInt32("2147483647.5").error, kErrOverflow);
    // The subtraction is needed because 2147483648 does not fit an int as a literal.
    EXPECT_EQ(ValInt32("-2147483648").value, -2147483647 - 1);

    EXPECT_EQ(ValSingle("0.1").value, 0.1f);
    EXPECT_EQ(ValSingle(" .003").value, 0.003f);
    // 1e39 fits a double but lies above the Single limit of about 3.4e38.
    EXPECT_EQ(ValSingle("1e39").error, kErrOverflow);
}

// Letters, commas and a second point are passed over, so "1e3" gives 13 and "1.2.3" gives 1.23. A
// minus counts while just zeros have been read: "0.0-5" is -0.05, but "12-" stays 12.
TEST(VbNumberRead, TextToNumberAccumulatesDigitsAndIgnoresEverythingElse) {
    struct Case {
        const char* in;
        double out;
    } cases[] = {
        {"-12.5", -12.5}, {"12-", 12},     {"0-5", -5},       {"1,5", 15},      {"X2Y3", 23},
        {"1e3", 13},      {"", 0},         {"abc", 0},        {"1.2.3", 1.23},  {" -0.25 ", -0.25},
        {"--5", -5},      {"+7", 7},       {"0.0-5", -0.05},  {"1,234.5", 1234.5},
        {"X=-1,", -1},    {"S128", 128},   {"T1000;", 1000},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(TextToNumber(c.in), c.out) << "TextToNumber(\"" << c.in << "\")";
    }
}

// Blanks may surround the number but not split it. A sign may stand at either end but not at both,
// commas are taken after the first digit and before the point, and an exponent needs digits. Too
// large a value is refused, as with "1,000e306", while one too small still counts as numeric.
TEST(VbNumberRead, IsNumericAcceptsNumberTexts) {
    struct Case {
        const char* in;
        bool numeric;
    } cases[] = {
        {"12", true},     {" 12 ", true},   {"1,5", true},    {"1,", true},     {",5", false},
        {"1.5", true},    {"1.", true},     {".5", true},     {".", false},     {"-", false},
        {"-.", false},    {"-.5", true},    {"+5", true},     {"12-", true},    {"-12-", false},
        {"1.5.3", false}, {"1.5,3", false}, {"1E5", true},    {"1e-5", true},   {"1E", false},
        {"1E+", false},   {"&H1F", true},   {"&H", false},    {"&HG", false},   {"&O17", true},
        {"&O8", false},   {"", false},      {"  ", false},    {"abc", false},   {"1 2", false},
        {"5mm", false},
        // Well-formed but beyond the double range: not convertible, so not numeric.
        {"1E400", false}, {"-1e309", false}, {"1,000e306", false}, {"1e-400", true},
        {"1e308", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsNumeric(c.in), c.numeric) << "IsNumeric(\"" << c.in << "\")";
    }
}

}  // namespace
}  // namespace qv::vb
