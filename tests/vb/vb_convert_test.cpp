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

// Rounding against results known without the code: decimals and their
// values rounded in decimal arithmetic. The halves are the powers of two
// 1/2^(n+1) and 3/2^(n+1), exact doubles that are exact halves at the n-th
// place: one goes down to the even digit, the other up, so a scale that is
// off at any place by as little as one bit either way moves one of them.
TEST(VbConvert, RoundMatchesDecimalsRoundedIndependently) {
    struct Case {
        double in;
        int digits;
        double out;
    };
    const Case halves[] = {
        {0x1p-2, 1, 0.2}, {0x3p-2, 1, 0.8},
        {0x1p-3, 2, 0.12}, {0x3p-3, 2, 0.38},
        {0x1p-4, 3, 0.062}, {0x3p-4, 3, 0.188},
        {0x1p-5, 4, 0.0312}, {0x3p-5, 4, 0.0938},
        {0x1p-6, 5, 0.01562}, {0x3p-6, 5, 0.04688},
        {0x1p-7, 6, 0.007812}, {0x3p-7, 6, 0.023438},
        {0x1p-8, 7, 0.0039062}, {0x3p-8, 7, 0.0117188},
        {0x1p-9, 8, 0.00195312}, {0x3p-9, 8, 0.00585938},
        {0x1p-10, 9, 0.000976562}, {0x3p-10, 9, 0.002929688},
        {0x1p-11, 10, 0.0004882812}, {0x3p-11, 10, 0.0014648438},
        {0x1p-12, 11, 0.00024414062}, {0x3p-12, 11, 0.00073242188},
        {0x1p-13, 12, 0.000122070312}, {0x3p-13, 12, 0.000366210938},
        {0x1p-14, 13, 6.10351562e-05}, {0x3p-14, 13, 0.0001831054688},
        {0x1p-15, 14, 3.051757812e-05}, {0x3p-15, 14, 9.155273438e-05},
        {0x1p-16, 15, 1.5258789062e-05}, {0x3p-16, 15, 4.5776367188e-05},
        {0x1p-17, 16, 7.6293945312e-06}, {0x3p-17, 16, 2.28881835938e-05},
        {0x1p-18, 17, 3.81469726562e-06}, {0x3p-18, 17, 1.144409179688e-05},
        {0x1p-19, 18, 1.907348632812e-06}, {0x3p-19, 18, 5.722045898438e-06},
        {0x1p-20, 19, 9.536743164062e-07}, {0x3p-20, 19, 2.8610229492188e-06},
        {0x1p-21, 20, 4.7683715820312e-07}, {0x3p-21, 20, 1.43051147460938e-06},
        {0x1p-22, 21, 2.38418579101562e-07}, {0x3p-22, 21, 7.15255737304688e-07},
        {0x1p-23, 22, 1.192092895507812e-07}, {0x3p-23, 22, 3.576278686523438e-07},
    };
    for (const Case& c : halves) {
        EXPECT_EQ(Round(c.in, c.digits), c.out) << std::hexfloat << c.in << " to " << c.digits;
        EXPECT_EQ(Round(-c.in, c.digits), -c.out) << std::hexfloat << -c.in << " to " << c.digits;
    }
    const Case others[] = {
        {1.23456789, 4, 1.2346},
        {-1.23456789, 4, -1.2346},
        {123456.789, 2, 123456.79},
        {-987654.3219, 3, -987654.322},
        {0.1234567890123, 12, 0.123456789012},
        {9.87654321e-15, 20, 9.87654e-15},
        {-5.55e-17, 22, -5.55e-17},
        {1e-20, 22, 1e-20},
        {4e-23, 22, 0},
        {0.000049, 4, 0},
        // So large at the place that the double has nothing to round there.
        {4503599627370495.5, 1, 4503599627370495.5},
        {123456789.123456789, 8, 123456789.123456789},
        {-1e300, 5, -1e300},
        {1.7976931348623157e308, 22, 1.7976931348623157e308},
    };
    for (const Case& c : others)
        EXPECT_EQ(Round(c.in, c.digits), c.out) << std::hexfloat << c.in << " to " << c.digits;
}

// Random values of every size at every place round as they did when the
// scale came from pow.
TEST(VbConvert, RoundMatchesThePowScaleOnRandomValues) {
    auto powRound = [](double v, int digits) {
        const double scale = std::pow(10.0, digits);
        const double scaled = v * scale;
        if (!std::isfinite(scaled) || std::fabs(scaled) >= 4503599627370496.0) return v;
        return RoundHalfEven(scaled) / scale;
    };
    uint64_t seed = 2463534242ull;
    for (int k = 0; k < 50000; ++k) {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        const double unit = static_cast<double>(seed >> 11) / 9007199254740992.0;
        const double v = (unit - 0.5) * std::ldexp(1.0, static_cast<int>(seed % 120) - 60);
        const int digits = 1 + static_cast<int>((seed >> 7) % 22);
        EXPECT_EQ(Round(v, digits), powRound(v, digits)) << std::hexfloat << v << " to " << std::dec << digits;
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
