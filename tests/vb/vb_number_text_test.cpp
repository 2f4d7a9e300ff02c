#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "app/vb/vb.h"

namespace qv::vb {
namespace {

struct TextCase {
    double in;
    const char* str;    // signed form
    const char* plain;  // plain (general) form
};

TEST(VbNumberText, DoubleKeepsFifteenSignificantDigits) {
    const TextCase cases[] = {
        {0, " 0", "0"},
        {-0.0, " 0", "0"},
        {0.5, " .5", "0.5"},
        {-0.25, "-.25", "-0.25"},
        {12, " 12", "12"},
        {-3, "-3", "-3"},
        {2000, " 2000", "2000"},
        {0.0062, " .0062", "0.0062"},
        {0.0001, " .0001", "0.0001"},
        {0.00001, " 1E-05", "1E-05"},
        {-0.000015, "-1.5E-05", "-1.5E-05"},
        {1.5e20, " 1.5E+20", "1.5E+20"},
        {1e100, " 1E+100", "1E+100"},
        {999999999999999, " 999999999999999", "999999999999999"},
        {1e15, " 1E+15", "1E+15"},
        {999999999999999.9, " 1E+15", "1E+15"},
        {0.1 + 0.2, " .3", "0.3"},
        {1.0 / 3.0, " .333333333333333", "0.333333333333333"},
        {1.23456789012345678, " 1.23456789012346", "1.23456789012346"},
        {0.003, " .003", "0.003"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(Str(c.in), c.str) << c.in;
        EXPECT_EQ(PlainNumber(c.in), c.plain) << c.in;
        EXPECT_EQ(CStr(c.in), c.plain) << c.in;
    }
}

TEST(VbNumberText, SingleKeepsSevenSignificantDigits) {
    const TextCase cases[] = {
        {0.1f, " .1", "0.1"},
        {1.0f / 3.0f, " .3333333", "0.3333333"},
        {0.003f, " .003", "0.003"},
        {-0.03f, "-.03", "-0.03"},
        {1234567.0f, " 1234567", "1234567"},
        {10000000.0f, " 1E+07", "1E+07"},
        {12345678.0f, " 1.234568E+07", "1.234568E+07"},
        {9.989738E-05f, " 9.989738E-05", "9.989738E-05"},
        {0.766f, " .766", "0.766"},
        {25.4f, " 25.4", "25.4"},
    };
    for (const TextCase& c : cases) {
        const float f = static_cast<float>(c.in);
        EXPECT_EQ(Str(f), c.str) << c.in;
        EXPECT_EQ(Str(c.in, true), c.str) << c.in;
        EXPECT_EQ(PlainNumber(f), c.plain) << c.in;
        EXPECT_EQ(PlainNumber(c.in, true), c.plain) << c.in;
        EXPECT_EQ(CStr(f), c.plain) << c.in;
    }
}

TEST(VbNumberText, ArgumentTypePicksTheDigits) {
    // A float shows as the Single it is; the same value widened to double shows its binary tail.
    EXPECT_EQ(Str(0.1f), " .1");
    EXPECT_EQ(Str(static_cast<double>(0.1f)), " .100000001490116");
    EXPECT_EQ(Str(5), " 5");
    EXPECT_EQ(Str(static_cast<int16_t>(-7)), "-7");
    EXPECT_EQ(PlainNumber(150000), "150000");
    EXPECT_EQ(CStr(-2147483647 - 1), "-2147483648");
    // A "single" that does not fit a Single is shown as the double it is.
    EXPECT_EQ(Str(1e300, true), " 1E+300");
}

TEST(VbNumberText, SignedFormReadsBackThroughVal) {
    for (double v : {0.5, -0.25, 1e-5, 1.5e20, 123.456789, -98765.4321, 1.0 / 7.0}) {
        EXPECT_NEAR(Val(Str(v)), v, std::abs(v) * 1e-14) << v;
    }
    // Seven digits give back every Single typed with up to seven digits.
    for (float f : {0.1f, 0.3333333f, 0.0254f, 12345.67f, -0.001f, 1234567.0f, 9.999999e-05f}) {
        EXPECT_EQ(ValSingle(Str(f)).value, f) << f;
    }
}

// A broken reading still prints: the signed form keeps its blank, the Single
// and Double paths agree.
TEST(VbNumberText, NonFiniteValues) {
    const double inf = std::numeric_limits<double>::infinity();
    const TextCase cases[] = {
        {inf, " 1.#INF", "1.#INF"},
        {-inf, "-1.#INF", "-1.#INF"},
        {std::nan(""), "-1.#IND", "-1.#IND"},  // VB prints it negative: no blank
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(Str(c.in), c.str) << c.in;
        EXPECT_EQ(Str(static_cast<float>(c.in)), c.str) << c.in;
        EXPECT_EQ(Str(c.in, true), c.str) << c.in;
        EXPECT_EQ(PlainNumber(c.in), c.plain) << c.in;
        EXPECT_EQ(PlainNumber(static_cast<float>(c.in)), c.plain) << c.in;
    }
}

// Single texts are remembered by value: values that share a place in the
// memory, asked again in another order, each keep their own text, as the
// Double path that formats them afresh gives it.
TEST(VbNumberText, RememberedSingleTextsStayTheirOwn) {
    std::vector<float> values;
    for (int i = -3000; i <= 3000; ++i) values.push_back(static_cast<float>(i) * 0.1f);
    for (float v : {0.0f, -0.0f, 1e-7f, 3.4e38f, std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::quiet_NaN()})
        values.push_back(v);
    for (int pass = 0; pass < 3; ++pass) {
        for (size_t i = 0; i < values.size(); ++i) {
            const float v = values[(i * 7919 + static_cast<size_t>(pass) * 31) % values.size()];
            ASSERT_EQ(PlainNumber(v), PlainNumber(static_cast<double>(v), true)) << v << " pass " << pass;
        }
    }
}

}  // namespace
}  // namespace qv::vb
