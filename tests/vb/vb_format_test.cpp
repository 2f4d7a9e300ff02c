/*
 * Formats numbers through VB patterns with Format and compares the text character by character. A
 * 0 in a pattern always yields a digit, a # yields one only where the number needs it, and
 * rounding works on the decimal digits of the value. Most tests loop over a table of doubles,
 * while Single and integer arguments are passed directly because their type decides how many
 * digits count. The last test compares two ways through the formatter with each other instead of
 * with fixed text.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "app/vb/vb.h"

namespace qv::vb {
namespace {

// The value is held as a double, so a table row cannot test the Single or integer forms of Format.
struct FormatCase {
    double in;
    const char* pattern;
    const char* out;
};

// Ties move away from zero on both sides: 2.0005 gives 2.001 and -2.0005 gives -2.001. The
// placeholders before the point set a minimum width, so 1234.5 keeps its four whole digits under
// ##0.000.
TEST(VbFormat, ReadOutPatternsRoundHalfAwayFromZero) {
    const FormatCase cases[] = {
        {1.5, "#0.0000", "1.5000"},
        {-0.25, "#0.0000", "-0.2500"},
        {12.34567, "#0.0000", "12.3457"},
        {0.75, "#0.0000", "0.7500"},
        {0.00004, "#0.0000", "0.0000"},
        {0.00006, "#0.0000", "0.0001"},
        {0.00005, "#0.0000", "0.0001"},
        {-0.00005, "#0.0000", "-0.0001"},
        {-0.00123, "#0.0000", "-0.0012"},
        {0, "#0.0000", "0.0000"},
        {123456.78905, "#0.0000", "123456.7891"},
        {25.4, "##0.000", "25.400"},
        {3, "##0.000", "3.000"},
        {-0.5, "##0.000", "-0.500"},
        {2.0005, "##0.000", "2.001"},
        {-2.0005, "##0.000", "-2.001"},
        {1234.5, "##0.000", "1234.500"},
        {0.0025, "#0.000", "0.003"},
        {1.23456, "0.000", "1.235"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(Format(c.in, c.pattern), c.out) << "Format(" << c.in << ", \"" << c.pattern << "\")";
    }
}

// The sign comes from the value before rounding, so -0.00004 keeps its minus although no digit of
// it is left. Negative zero is not below zero and gets none.
TEST(VbFormat, NegativeValueRoundingToZeroKeepsItsSign) {
    EXPECT_EQ(Format(-0.00004, "#0.0000"), "-0.0000");
    EXPECT_EQ(Format(-0.4, "0"), "-0");
    EXPECT_EQ(Format(-0.0, "#0.0000"), "0.0000");
}

// A # after the point drops trailing zeros but never the point, so 2 under 0.###### ends as "2.".
// A 0 further right forces the places before it: 1.5 under 0.#####0 becomes 1.500000. Before the
// point, a pattern of # alone drops the single zero, so 0.5 starts with the point.
TEST(VbFormat, OptionalDigitsAndAlwaysWrittenPoint) {
    const FormatCase cases[] = {
        {5, "0.0#########", "5.0"},
        {-2.5, "0.0#########", "-2.5"},
        {1.0 / 3.0, "0.0#########", "0.3333333333"},
        {2.0 / 3.0, "0.0#########", "0.6666666667"},
        {0.1 + 0.2, "0.0#########", "0.3"},
        {1.23456789012345, "0.0#########", "1.2345678901"},
        {3.75, "0.######", "3.75"},
        {2, "0.######", "2."},
        {0.5, "###.0", ".5"},
        {12.25, "###.0", "12.3"},
        {0, "###.0", ".0"},
        {1234.56, "###.0", "1234.6"},
        {0.5, "###.#0", ".50"},
        {12.345, "###.#0", "12.35"},
        {5, "###.##", "5."},
        {3.14159, "###.##", "3.14"},
        {-0.25, "######.###", "-.25"},
        {5, "######.###", "5."},
        {1.0005, "######.###", "1.001"},
        {0.5, "###.0#", ".5"},
        {12, "###.0#", "12.0"},
        {0.5, "##0.0#", "0.5"},
        {12, "##0.0#", "12.0"},
        {12.345, "##0.0#", "12.35"},
        {2, "##0.0####", "2.0"},
        {0.123456, "##0.0####", "0.12346"},
        {2, "##0.#####", "2."},
        {1.25, "##0.#####", "1.25"},
        {-0.30000, "##0.####", "-0.3"},
        {1.5, "0.#####0", "1.500000"},
        {0.1234567, "0.#####0", "0.123457"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(Format(c.in, c.pattern), c.out) << "Format(" << c.in << ", \"" << c.pattern << "\")";
    }
}

// The leftmost 0 sets the smallest number of digits: 5 under ###00 gives 05. Zero under a lone #
// has no digit to write and gives empty text. Large values are written out without an exponent.
TEST(VbFormat, WholeNumberPatterns) {
    const FormatCase cases[] = {
        {7, "00", "07"},         {123, "00", "123"},      {0, "00", "00"},          {5.5, "00", "06"},
        {4.5, "00", "05"},       {6, "000", "006"},       {1234, "000", "1234"},    {5, "###00", "05"},
        {123, "###00", "123"},   {123456, "###00", "123456"}, {2.5, "0", "3"},      {-2.5, "0", "-3"},
        {0.4, "0", "0"},         {0, "#", ""},            {5, "#", "5"},            {1e20, "0", "100000000000000000000"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(Format(c.in, c.pattern), c.out) << "Format(" << c.in << ", \"" << c.pattern << "\")";
    }
}

// Grouping follows rounding: 999.95 first becomes 1000.0 and so gains a comma. The minus is not
// counted as a digit of a group.
TEST(VbFormat, ThousandsSeparators) {
    const FormatCase cases[] = {
        {12500, "###,##0", "12,500"},   {0, "###,##0", "0"},         {999, "###,##0", "999"},
        {1000, "###,##0", "1,000"},     {1234567, "###,##0", "1,234,567"}, {-1234, "###,##0", "-1,234"},
        {1234.56, "#,##0.0", "1,234.6"}, {999.95, "#,##0.0", "1,000.0"}, {0.04, "#,##0.0", "0.0"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(Format(c.in, c.pattern), c.out) << "Format(" << c.in << ", \"" << c.pattern << "\")";
    }
}

TEST(VbFormat, RoundsTheDecimalDigitsNotTheBinaryValue) {
    // 2.675 and 1.005 are stored slightly below the half; VB rounds their 15-digit text.
    EXPECT_EQ(Format(2.675, "0.00"), "2.68");
    EXPECT_EQ(Format(1.005, "0.00"), "1.01");
    EXPECT_EQ(Format(-1.005, "0.00"), "-1.01");
    // 0.125 is exact in binary and a true tie; rounding half to even would give 0.12 here.
    EXPECT_EQ(Format(0.125, "0.00"), "0.13");
    // A Single is formatted from its 7 digits; the same value widened to double is not.
    EXPECT_EQ(Format(2.675f, "0.00"), "2.68");
    // The widened value is about 2.67499995, which fifteen digits show as below the half, so it
    // rounds down.
    EXPECT_EQ(Format(static_cast<double>(2.675f), "0.00"), "2.67");
    EXPECT_EQ(Format(1.00005f, "#0.0000"), "1.0001");
    // Seven digits read 1.000050 and round up; widened, the value is about 1.00004995 and rounds
    // down.
    EXPECT_EQ(Format(static_cast<double>(1.00005f), "#0.0000"), "1.0000");
    // Whole numbers of any integer type.
    EXPECT_EQ(Format(7, "00"), "07");
    EXPECT_EQ(Format(static_cast<int16_t>(5), "000"), "005");
    EXPECT_EQ(Format(static_cast<int32_t>(12500), "###,##0"), "12,500");
}

// Quoted text, characters after a backslash and the dollar sign are copied to the output. The
// minus goes before a leading literal, giving -$1.50. A pattern without whole-number placeholders
// still writes the whole digits, so 12.5 under .00 keeps its 12. An empty pattern gives the plain
// number, with an exponent for 1e-5.
TEST(VbFormat, LiteralsAndNamedFormats) {
    const FormatCase cases[] = {
        {1.5, "0.00\" in\"", "1.50 in"},
        {1.5, "$#0.00", "$1.50"},
        {-1.5, "$#0.00", "-$1.50"},
        {5, "\\(0\\)", "(5)"},
        {12.5, ".00", "12.50"},
        {1234.567, "Fixed", "1234.57"},
        {0.5, "fixed", "0.50"},
        {1234.567, "Standard", "1,234.57"},
        {0.5, "General Number", "0.5"},
        {0.5, "", "0.5"},
        {1e-5, "", "1E-05"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(Format(c.in, c.pattern), c.out) << "Format(" << c.in << ", \"" << c.pattern << "\")";
    }
    // The Single must stay a Single on this way too; as a double it would show its binary tail
    // after the 0.1.
    EXPECT_EQ(Format(0.1f, ""), "0.1");
    EXPECT_EQ(Format(0.1f, "General Number"), "0.1");
}

// A quote left open runs to the end of the pattern, and a backslash with nothing after it adds
// nothing. Infinity has no digits to place, so its text replaces the whole pattern.
TEST(VbFormat, MalformedPatternsAndExtremeValuesStayWellDefined) {
    EXPECT_EQ(Format(1.5, "0.0\"unclosed"), "1.5unclosed");
    EXPECT_EQ(Format(1.5, "0.0\\"), "1.5");
    EXPECT_EQ(Format(1e-308, "0.000"), "0.000");
    // A 1 followed by 308 zeros makes 309 characters, which a fixed buffer sized for ordinary
    // values would not hold.
    EXPECT_EQ(Format(1e308, "0").size(), 309u);
    EXPECT_EQ(Format(std::numeric_limits<double>::infinity(), "0.00"), "1.#INF");
}

// Patterns of placeholders and a point take a shorter road; an empty literal
// sends the same pattern the long way, and both must agree.
TEST(VbFormat, PlainPatternsAgreeWithTheGeneralFormatter) {
    const char* patterns[] = {"#0.0000", "##0.000", "###.0", "0", "##0", ".00", "0.0#", "000.#0", "#", "."};
    // The values include carries that add a digit, such as -999.9996, which becomes -1000.000 at
    // three decimals, and tiny negatives that round to zero but keep their sign.
    const double values[] = {0, 0.5, -0.5, 0.00004, 0.00006, -0.00004, 1.25, 25.4, 12.34567, -999.9996, 1e7,
                             123456789.987, 0.0999999, -1e-9, 7.5e-5, 99.995, 1e300};
    for (const char* pattern : patterns) {
        for (double v : values) {
            // The empty literal adds no characters, so any difference comes from the formatter's
            // way and not from the pattern.
            EXPECT_EQ(Format(v, pattern), Format(v, std::string(pattern) + "\"\"")) << pattern << " " << v;
            const float f = static_cast<float>(v);
            // 1e300 has no finite Single, so it is compared as a double only.
            if (std::isfinite(f)) {
                EXPECT_EQ(Format(f, pattern), Format(f, std::string(pattern) + "\"\"")) << pattern << " " << f;
            }
        }
    }
}

}  // namespace
}  // namespace qv::vb
