#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "app/vb/vb.h"

namespace qv::vb {
namespace {

constexpr int kOk = 0;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(VbConvert, CIntRoundsHalfToEvenAndChecksTheRange) {
    struct Case {
        double in;
        int16_t value;
        int error;
    } cases[] = {
        {2.5, 2, kOk},          {3.5, 4, kOk},           {-2.5, -2, kOk},        {-3.5, -4, kOk},
        {0.5, 0, kOk},          {1.5, 2, kOk},           {2.4999, 2, kOk},       {-0.6, -1, kOk},
        {32767.4, 32767, kOk},  {32767.5, 0, kErrOverflow}, {32767.6, 0, kErrOverflow},
        {-32768.5, -32768, kOk}, {-32768.6, 0, kErrOverflow}, {1e300, 0, kErrOverflow},
        {kNaN, 0, kErrOverflow},
    };
    for (const Case& c : cases) {
        Checked<int16_t> r = CInt(c.in);
        EXPECT_EQ(r.error, c.error) << "CInt(" << c.in << ")";
        if (c.error == kOk) {
            EXPECT_EQ(r.value, c.value) << "CInt(" << c.in << ")";
        }
    }
}

TEST(VbConvert, CLngRoundsHalfToEvenAndChecksTheRange) {
    struct Case {
        double in;
        int32_t value;
        int error;
    } cases[] = {
        {2.5, 2, kOk},
        {-7.5, -8, kOk},
        {2147483647.4, 2147483647, kOk},
        {2147483647.5, 0, kErrOverflow},
        {-2147483648.5, -2147483647 - 1, kOk},
        {-2147483649.0, 0, kErrOverflow},
        {1e10, 0, kErrOverflow},
        {-std::numeric_limits<double>::infinity(), 0, kErrOverflow},
    };
    for (const Case& c : cases) {
        Checked<int32_t> r = CLng(c.in);
        EXPECT_EQ(r.error, c.error) << "CLng(" << c.in << ")";
        if (c.error == kOk) {
            EXPECT_EQ(r.value, c.value) << "CLng(" << c.in << ")";
        }
    }
}

TEST(VbConvert, CSngRoundsToSinglePrecisionAndOverflowsBeyondItsRange) {
    EXPECT_EQ(CSng(0.1).value, 0.1f);
    EXPECT_TRUE(CSng(0.1).ok());
    EXPECT_EQ(CSng(1.0 / 3.0).value, 1.0f / 3.0f);
    EXPECT_EQ(CSng(1e-50).value, 0.0f);
    EXPECT_TRUE(CSng(1e-50).ok());

    // Just above FLT_MAX still rounds down to it; half an ulp above is infinity: error 6.
    const double max = FLT_MAX;
    Checked<float> below = CSng(max + std::ldexp(1.0, 102));
    EXPECT_TRUE(below.ok());
    EXPECT_EQ(below.value, FLT_MAX);
    EXPECT_EQ(CSng(-(max + std::ldexp(1.0, 102))).value, -FLT_MAX);
    EXPECT_EQ(CSng(max + std::ldexp(1.0, 103)).error, kErrOverflow);
    EXPECT_EQ(CSng(1e39).error, kErrOverflow);
    EXPECT_EQ(CSng(-1e39).error, kErrOverflow);
}

TEST(VbConvert, RoundKeepsHalvesEvenAtTheGivenPlace) {
    struct Case {
        double in;
        int digits;
        double out;
    } cases[] = {
        {2.5, 0, 2},           {3.5, 0, 4},          {-2.5, 0, -2},       {-1.5, 0, -2},
        {0.125, 2, 0.12},      {0.375, 2, 0.38},     {1.23456789, 4, 1.2346},
        {12.5, 4, 12.5},       {30, 4, 30},          {1.0 / 3.0, 10, 0.3333333333},
        {-0.00005, 4, -0.0},   {1e300, 5, 1e300},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(Round(c.in, c.digits), c.out) << "Round(" << c.in << ", " << c.digits << ")";
    }
    EXPECT_DOUBLE_EQ(RoundHalfEven(-0.5), 0.0);
    EXPECT_DOUBLE_EQ(RoundHalfEven(4503599627370497.0), 4503599627370497.0);
}

// Every place from 1 to 22 scales by exactly its power of ten: the result is
// the scaled value rounded half to even and scaled back, to the last bit.
TEST(VbConvert, RoundScalesByExactPowersOfTen) {
    const double values[] = {0.1234567890123, -7.0005, 2.675, 1.0 / 3.0, 123456.789, -0.000123456, 9.995, 1e-9};
    for (int digits = 1; digits <= 22; ++digits) {
        const double scale = std::pow(10.0, digits);
        for (double v : values) {
            const double scaled = v * scale;
            const double expected = std::fabs(scaled) >= 4503599627370496.0 ? v : RoundHalfEven(scaled) / scale;
            EXPECT_EQ(Round(v, digits), expected) << v << " to " << digits;
        }
    }
}

// Against the definition: the nearer whole number, a half to the even one;
// zero keeps its sign.
TEST(VbConvert, RoundHalfEvenMatchesItsDefinition) {
    auto reference = [](double v) {
        const double lower = std::floor(v);
        const double diff = v - lower;
        if (diff < 0.5) return lower;
        if (diff > 0.5) return lower + 1.0;
        return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
    };
    std::vector<double> values = {0.5, 1.5, 2.5, -0.5, -1.5, -2.5, 0.49999999999999994, -0.49999999999999994,
                                  2251799813685248.5, 2251799813685249.5, -2251799813685248.5,
                                  4503599627370495.5, -4503599627370495.5, 1e-300, -1e-300, 123456.75};
    uint64_t seed = 88172645463325252ull;
    for (int k = 0; k < 20000; ++k) {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        const double unit = static_cast<double>(seed >> 11) / 9007199254740992.0;
        values.push_back((unit - 0.5) * std::ldexp(1.0, static_cast<int>(seed % 60)));
        values.push_back(std::round(values.back() * 2) / 2);  // halves
    }
    for (const double v : values) EXPECT_EQ(RoundHalfEven(v), reference(v)) << std::hexfloat << v;
    EXPECT_TRUE(std::signbit(RoundHalfEven(-0.0)));
    EXPECT_FALSE(std::signbit(RoundHalfEven(-0.25)));
}

TEST(VbConvert, IntFloorsAndFixTruncates) {
    struct Case {
        double in, intValue, fixValue;
    } cases[] = {{2.7, 2, 2}, {-2.5, -3, -2}, {-2.0, -2, -2}, {0.0, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(Int(c.in), c.intValue) << c.in;
        EXPECT_EQ(Fix(c.in), c.fixValue) << c.in;
    }
}

}  // namespace
}  // namespace qv::vb
