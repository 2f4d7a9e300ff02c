// The named functions and constants of the expression evaluator.
#include <bit>
#include <cmath>
#include <cstdint>

#include "app/interp/expression_evaluator.h"
#include "app/interp/state.h"
#include "app/vb/vb.h"
#include "platform/clock.h"

namespace qv {

namespace {

// The program's pseudo-random sequence: a 24-bit linear congruential
// generator over gInterp.RndSeed. A negative argument reseeds from the
// argument's bits, so the same argument always gives the same number.
double NextRandom() {
    // The mask keeps the low 24 bits, so dividing by 2^24 gives a number from 0 up to but not
    // including 1. From seed 0 the next seed is 0xC39EC3, which gives about 0.76414.
    gInterp.RndSeed = (gInterp.RndSeed * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFFu;
    gInterp.RndLast = gInterp.RndSeed / 16777216.0;
    return gInterp.RndLast;
}

double Rnd(double x) {
    // Zero repeats the last number and leaves the sequence where it is.
    if (x == 0) return gInterp.RndLast;
    if (x < 0) {
        // Adding the top byte to the low bits lets the sign and exponent count too, since the mask
        // would otherwise drop them. For -1 the bits are 0xBF800000 and the seed becomes 0x8000BF.
        uint32_t bits = std::bit_cast<uint32_t>(static_cast<float>(x));
        gInterp.RndSeed = (bits + (bits >> 24)) & 0xFFFFFFu;
    }
    return NextRandom();
}

double Sgn(double x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }

}  // namespace

// Names are compared exactly, which works because SetExpression has already made the text upper
// case. The argument goes back through SumLevel, so calls nest and count towards the depth limit
// there: SQR(ABS(-4)) gives 2.
double Evaluator::FunctionValue(const std::string& name, const std::string& argument) {
    if (error_ != 0) return 0;
    // Constants too take a bracketed argument, and it must itself be valid.
    double x = SumLevel(argument);

    // The helpers below note a domain failure here and return 0, so that each formula stays one
    // expression and is judged once at the end. In ARCSIN(2) the root of -3 sets the flag; without
    // it a 0 could pass for a result.
    bool failed = false;
    auto div = [&](double a, double b) {
        if (b == 0) {
            failed = true;
            return 0.0;
        }
        return a / b;
    };
    auto sqr = [&](double a) {
        if (a < 0) {
            failed = true;
            return 0.0;
        }
        return std::sqrt(a);
    };
    auto log = [&](double a) {
        if (a <= 0) {
            failed = true;
            return 0.0;
        }
        return std::log(a);
    };
    // An overflow must be flagged here, because the infinity can vanish later: HSEC(1000) would
    // divide 2 by infinity and give a harmless-looking 0.
    auto ex = [&](double a) {
        double r = std::exp(a);
        if (!std::isfinite(r)) failed = true;
        return r;
    };
    auto atn = [](double a) { return std::atan(a); };
    const double halfPi = 2 * atn(1);

    double v;
    // Angles are in radians. FIX cuts towards zero and INT goes down, so -2.5 gives -2 and -3.
    if (name == "ABS") v = std::fabs(x);
    else if (name == "ATN") v = atn(x);
    else if (name == "COS") v = std::cos(x);
    else if (name == "SIN") v = std::sin(x);
    else if (name == "TAN") v = std::tan(x);
    else if (name == "EXP") v = ex(x);
    else if (name == "FIX") v = std::trunc(x);
    else if (name == "INT") v = std::floor(x);
    else if (name == "LOG") v = log(x);
    else if (name == "RND") v = Rnd(x);
    else if (name == "SGN") v = Sgn(x);
    else if (name == "SQR") v = sqr(x);
    else if (name == "SEC") v = div(1, std::cos(x));
    else if (name == "COSEC") v = div(1, std::sin(x));
    else if (name == "COTAN") v = div(1, std::tan(x));
    else if (name == "ARCSIN") v = atn(div(x, sqr(-x * x + 1)));
    else if (name == "ARCCOS") v = atn(div(-x, sqr(-x * x + 1))) + halfPi;
    else if (name == "ARCSEC") v = atn(div(x, sqr(x * x - 1))) + Sgn(x - 1) * halfPi;
    else if (name == "ARCCOSEC") v = atn(div(x, sqr(x * x - 1))) + (Sgn(x) - 1) * halfPi;
    else if (name == "ARCCOTAN") v = atn(x) + halfPi;
    else if (name == "HSIN") v = (ex(x) - ex(-x)) / 2;
    else if (name == "HCOS") v = (ex(x) + ex(-x)) / 2;
    else if (name == "HTAN") v = div(ex(x) - ex(-x), ex(x) + ex(-x));
    else if (name == "HSEC") v = div(2, ex(x) + ex(-x));
    else if (name == "HCOSEC") v = div(2, ex(x) - ex(-x));
    else if (name == "HCOTAN") v = div(ex(x) + ex(-x), ex(x) - ex(-x));
    else if (name == "HARCSIN") v = log(x + sqr(x * x + 1));
    else if (name == "HARCCOS") v = log(x + sqr(x * x - 1));
    else if (name == "HARCTAN") v = log(div(1 + x, 1 - x)) / 2;
    else if (name == "HARCSEC") v = log(div(sqr(-x * x + 1) + 1, x));
    else if (name == "HARCCOSEC") v = log(div(Sgn(x) * sqr(x * x + 1) + 1, x));
    else if (name == "HARCCOTAN") v = log(div(x + 1, x - 1)) / 2;
    else if (name == "TIMER") v = GetClock().SecondsSinceMidnight();
    else if (name == "YEAR") v = GetClock().Now().year;
    else if (name == "MONTH") v = GetClock().Now().month;
    else if (name == "DAY") v = GetClock().Now().day;
    else if (name == "WEEKDAY") v = vb::Weekday(GetClock().Now());
    else if (name == "HOUR") v = GetClock().Now().hour;
    else if (name == "MINUTE") v = GetClock().Now().minute;
    else if (name == "SECOND") v = GetClock().Now().second;
    else if (name == "PI") v = 3.14159265358979;
    else if (name == "E") v = 2.71828182845905;
    else if (name == "ZERO") v = 0;
    else {
        error_ = kEvalSyntax;
        return 0;
    }
    // Catches flagged failures and non-finite results of every branch above. The code set here
    // replaces one left by the argument.
    if (failed || !std::isfinite(v)) {
        error_ = kEvalRunTime;
        return 0;
    }
    return v;
}

}  // namespace qv
