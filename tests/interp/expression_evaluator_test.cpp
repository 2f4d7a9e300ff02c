/*
 * Pins down what the expression evaluator must return for its grammar, error codes, built-in
 * functions, text normalisation and error window. The table tests pass each expression to Evaluate
 * with true as the second argument, which keeps the window closed, and then compare the value and
 * Error. The random sequence, program lines and run flags live outside the Evaluator, in state
 * that outlasts a single evaluator, so tests that need them set or reset them first. Truth is -1
 * and falsehood 0 throughout, in comparison results as well as in flags.
 */
#include "app/interp/expression_evaluator.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "tests/interp/interp_fixture.h"

namespace qv::test {
namespace {

using EvaluatorTest = InterpTest;

// One table row. On failing rows value is only a filler, because the error test checks that the
// result is finite and not what it equals.
struct Case {
    const char* expression;
    double value;
    int32_t error;
};

// Comparisons yield -1 or 0 and are worked out before any arithmetic. So 1+2>2 is 1+(2>2) = 1+0 =
// 1, while (1+2)>2 is -1. The leading sign comes last: -1>0 is -(1>0) = -(-1) = 1, and -2^2 is
// -(2^2) = -4.
TEST_F(EvaluatorTest, GrammarOperatorsAndPrecedence) {
    const Case cases[] = {
        // Both separators are decimal points; blanks vanish first.
        {"[1.5+2,5]", 4, 0},
        {"[ 1 + 1 ]", 2, 0},
        {"[,5]", 0.5, 0},
        // "\" is real division; sums and products run left to right.
        {"[7\\2]", 3.5, 0},
        {"[10-2-3]", 5, 0},
        {"[2*3^2]", 18, 0},
        {"[2^3*2]", 16, 0},
        {"[12\\2\\3]", 2, 0},
        // Comparisons bind tighter than every arithmetic operator.
        {"[1+2>2]", 1, 0},
        {"[(1+2)>2]", -1, 0},
        {"[[1+2]>2]", -1, 0},
        {"[3>=3]", -1, 0},
        {"[3<=3]", -1, 0},
        {"[2=3]", 0, 0},
        {"[3=3]", -1, 0},
        {"[2<3]", -1, 0},
        {"[3<2]", 0, 0},
        {"[4>=5]", 0, 0},
        {"[4<=3]", 0, 0},
        // The leading sign negates the factor's final value.
        {"[-2^2]", -4, 0},
        {"[-1>0]", 1, 0},
        {"[2*(-3)]", -6, 0},
        {"[+5]", 5, 0},
        {"[*5]", 0, 0},
        // An opener of one kind may be closed by a closer of the other.
        {"[(1+2]*2]", 6, 0},
        {"[2*[3+(4]]]", 14, 0},
        // Lower case is read as upper case.
        {"[abs(-2)]", 2, 0},
    };
    for (const Case& c : cases) {
        // A fresh evaluator for each row keeps one row's error or result from affecting the next.
        Evaluator e;
        double v = e.Evaluate(c.expression, true);
        EXPECT_EQ(e.Error(), c.error) << c.expression;
        EXPECT_NEAR(v, c.value, 1e-12) << c.expression;
        // Assigned is a success flag: -1 after a clean evaluation, 0 after a failed one.
        EXPECT_EQ(e.Assigned(), c.error == 0 ? -1 : 0) << c.expression;
    }
}

// A sign is accepted at the start of an expression or bracket but not after an operator, so 2*-3
// fails where 2*(-3) gives -6. Powers do not chain, and constants need an argument, as in PI(0).
// ARCSIN(1) must report a run-time error even though the mathematical arcsine exists there.
TEST_F(EvaluatorTest, ErrorCodes) {
    const Case cases[] = {
        {"[1.2.3]", 0, kEvalSignOrBracket},  // second separator (1), then "," as operator (4)
        {"[2*-3]", 0, kEvalSyntax},
        {"[2^-1]", 0, kEvalSyntax},
        {"[2^3^2]", 0, kEvalSyntax},
        {"[PI]", 0, kEvalSyntax},
        {"[PI()]", 0, kEvalSyntax},
        {"[FOO(1)]", 0, kEvalSyntax},
        {"[ARCTAN(1)]", 0, kEvalSyntax},
        {"[]", 0, kEvalSyntax},
        {"[3X]", 0, kEvalSignOrBracket},
        {"[(1+2]", 0, kEvalBrackets},
        {"[1+2)]", 0, kEvalBrackets},
        {"[SIN(1]", 0, kEvalBrackets},
        {"[SQR(-1)]", 0, kEvalRunTime},
        {"[LOG(0)]", 0, kEvalRunTime},
        {"[1\\0]", 0, kEvalRunTime},
        {"[1\\(2-2)]", 0, kEvalRunTime},
        {"[EXP(1000)]", 0, kEvalRunTime},
        {"[(-8)^(1\\2)]", 0, kEvalRunTime},
        {"[2^,5]", 0, kEvalSyntax},  // a second operand must not start with ","
        {"[COTAN(0)]", 0, kEvalRunTime},
        {"[ARCSIN(1)]", 0, kEvalRunTime},
        {"[HCOSEC(0)]", 0, kEvalRunTime},
    };
    for (const Case& c : cases) {
        Evaluator e;
        double v = e.Evaluate(c.expression, true);
        EXPECT_EQ(e.Error(), c.error) << c.expression;
        // Even division by zero or overflow must not leak an infinity or NaN to the caller.
        EXPECT_TRUE(std::isfinite(v)) << c.expression;
        EXPECT_EQ(e.Assigned(), 0) << c.expression;
    }
}

TEST_F(EvaluatorTest, FunctionsAndConstants) {
    const double x = 0.5;
    // atan(1) is pi/4, so doubling it gives pi/2. The expected ARCSEC and ARCCOTAN values include
    // this offset: ARCCOTAN(1) is about 0.785 + 1.571 = 2.356.
    const double halfPi = 2 * std::atan(1.0);
    const struct {
        const char* expression;
        double value;
    } cases[] = {
        {"[PI(0)]", 3.14159265358979},
        {"[E(0)]", 2.71828182845905},
        {"[ZERO(123)]", 0},
        {"[SIN(PI(0)\\2)]", std::sin(3.14159265358979 / 2)},
        {"[COS(0)]", 1},
        {"[TAN(,5)]", std::tan(x)},
        {"[ATN(1)]", std::atan(1.0)},
        {"[ABS(-3)]", 3},
        {"[EXP(1)]", std::exp(1.0)},
        {"[LOG(E(0))]", std::log(2.71828182845905)},
        {"[SQR(16)]", 4},
        {"[FIX(-2,7)]", -2},
        {"[INT(-2,7)]", -3},
        {"[SGN(-4)]", -1},
        {"[SGN(0)]", 0},
        {"[SEC(,5)]", 1 / std::cos(x)},
        {"[COSEC(,5)]", 1 / std::sin(x)},
        {"[COTAN(,5)]", 1 / std::tan(x)},
        {"[ARCSIN(,5)]", std::asin(x)},
        {"[ARCCOS(,5)]", std::acos(x)},
        {"[ARCSEC(2)]", std::atan(2 / std::sqrt(3.0)) + halfPi},
        {"[ARCCOSEC(2)]", std::atan(2 / std::sqrt(3.0))},
        {"[ARCCOTAN(1)]", std::atan(1.0) + halfPi},
        {"[HSIN(,5)]", std::sinh(x)},
        {"[HCOS(,5)]", std::cosh(x)},
        {"[HTAN(,5)]", std::tanh(x)},
        {"[HSEC(,5)]", 1 / std::cosh(x)},
        {"[HCOSEC(,5)]", 1 / std::sinh(x)},
        {"[HCOTAN(,5)]", 1 / std::tanh(x)},
        {"[HARCSIN(,5)]", std::asinh(x)},
        {"[HARCCOS(2)]", std::acosh(2.0)},
        {"[HARCTAN(,5)]", std::atanh(x)},
        {"[HARCSEC(,5)]", std::log((std::sqrt(1 - x * x) + 1) / x)},
        {"[HARCCOSEC(,5)]", std::log((std::sqrt(x * x + 1) + 1) / x)},
        {"[HARCCOTAN(2)]", std::log(3.0) / 2},
        // Brackets of either kind around an argument; trigonometry in radians.
        {"[SIN[0]]", 0},
        {"[2*SQR(9)+1]", 7},
    };
    for (const auto& c : cases) {
        Evaluator e;
        double v = e.Evaluate(c.expression, true);
        EXPECT_EQ(e.Error(), 0) << c.expression;
        // The tolerance also absorbs the 15-digit PI and E constants. FIX and INT differ only
        // below zero: for -2.7, FIX cuts towards zero to -2 and INT goes down to -3.
        EXPECT_NEAR(v, c.value, 1e-12) << c.expression;
    }
}

// WEEKDAY counts from Sunday as 1, which makes Monday 2.
TEST_F(EvaluatorTest, DateAndTimeComeFromTheClock) {
    // TestClock: 2026-12-14 (a Monday), 10:00:00.
    const struct {
        const char* expression;
        double value;
    } cases[] = {
        {"[YEAR(0)]", 2026}, {"[MONTH(0)]", 12}, {"[DAY(0)]", 14}, {"[WEEKDAY(0)]", 2},
        {"[HOUR(0)]", 10},   {"[MINUTE(0)]", 0}, {"[SECOND(0)]", 0},
    };
    for (const auto& c : cases) {
        Evaluator e;
        EXPECT_EQ(e.Evaluate(c.expression, true), c.value) << c.expression;
        EXPECT_EQ(e.Error(), 0);
    }
    Evaluator e;
    // TIMER counts seconds since midnight: 10 * 3600 = 36000, with one second of slack.
    EXPECT_NEAR(e.Evaluate("[TIMER(0)]", true), 36000, 1.0);
}

// The order of calls matters. RND(0) must directly follow the draw it repeats, and the second
// RND(-3) comes after another draw to show that its result does not depend on the position in the
// sequence.
TEST_F(EvaluatorTest, RandomSequenceRules) {
    Evaluator e;
    double a = e.Evaluate("[RND(-3)]", true);
    double again = e.Evaluate("[RND(0)]", true);
    double next = e.Evaluate("[RND(1)]", true);
    double b = e.Evaluate("[RND(-3)]", true);
    double other = e.Evaluate("[RND(-4)]", true);
    EXPECT_EQ(a, b);  // a negative argument gives the same number every time
    EXPECT_EQ(a, again);  // zero repeats the last number
    EXPECT_NE(a, next);
    EXPECT_NE(a, other);
    for (double v : {a, next, other}) {
        EXPECT_GE(v, 0.0);
        EXPECT_LT(v, 1.0);
    }
    // The sequence is program state: a fresh program starts it at the same place.
    ResetProgramState();
    const double first = e.Evaluate("[RND(1)]", true);
    // This extra draw moves the sequence on, so the match below can only come from the reset. The
    // same evaluator is used throughout, which shows that the position is not kept in it.
    e.Evaluate("[RND(1)]", true);
    ResetProgramState();
    EXPECT_EQ(e.Evaluate("[RND(1)]", true), first);
}

// SetExpression alone normalises, with no evaluation. Two-character comparisons shrink to one
// character each, >= to } and <= to {, so later parsing can treat every operator as a single
// character.
TEST_F(EvaluatorTest, NormalisedExpression) {
    Evaluator e;
    e.SetExpression("[ a >= 1.5 <= b ]");
    EXPECT_EQ(e.Expression(), "[A}1,5{B]");
    e.SetExpression("x\t1");
    EXPECT_EQ(e.Expression(), "X\t1");  // only blanks are removed
}

// Each search restarts at the beginning, so a replacement can complete a new match. In xaabbx,
// removing the inner ab leaves xabx, which is then reduced to xx; a single forward pass would stop
// at xabx.
TEST_F(EvaluatorTest, ReplaceTextSearchesAgainFromTheStart) {
    const struct {
        const char* source;
        const char* find;
        const char* insert;
        const char* result;
    } cases[] = {
        {"a b  c", " ", "", "abc"},
        {">>==", ">=", "}", ">}="},
        {"aaa", "aa", "b", "ba"},
        {"xyz", "q", "r", "xyz"},
        {"abab", "ba", "a", "aab"},
        {"xaabbx", "ab", "", "xx"},  // a removal can form a new occurrence
        {"1<=2<=<==", "<=", "{", "1{2{{="},
        {"a..b.", ".", ",", "a,,b,"},
        {"  ", " ", "", ""},
        // Arguments that could never finish, or make no sense, give "".
        {"abc", "", "x", ""},
        {"abc", "b", "b", ""},
        {"abc", "b", "bb", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Evaluator::ReplaceText(c.source, c.find, c.insert), c.result)
            << c.source << " " << c.find << " " << c.insert;
}

// Every replacement, fast or not, must equal replacing the first occurrence and
// searching again from the start.
TEST_F(EvaluatorTest, ReplaceTextMatchesRepeatedFirstReplacement) {
    auto reference = [](std::string s, const std::string& find, const std::string& insert) {
        // This loop ends only because no pair below has an insert that contains its find text.
        // Adding such a pair would hang the test.
        for (size_t p; (p = s.find(find)) != std::string::npos;) s.replace(p, find.size(), insert);
        return s;
    };
    const struct {
        const char* find;
        const char* insert;
    } pairs[] = {{" ", ""}, {"a", "c"}, {"ab", "c"}, {"ab", ""}, {"ab", "b"}, {"ba", "a"}, {"a b", "cc"}};
    // A fixed seed gives the same sources on every run, so a failure can be reproduced. Unsigned
    // overflow in the generator is well defined and simply wraps.
    uint32_t seed = 12345;
    // Lengths cycle from 0 to 22, so empty sources are covered too.
    for (int n = 0; n < 400; ++n) {
        std::string source;
        for (int i = 0; i < n % 23; ++i) {
            seed = seed * 1103515245u + 12345u;
            // The upper bits are used because the low bits of such a generator repeat quickly. The
            // remainder is 0 to 2, so the index never reaches the string's terminator.
            source += "ab "[(seed >> 16) % 3];
        }
        for (const auto& p : pairs)
            EXPECT_EQ(Evaluator::ReplaceText(source, p.find, p.insert), reference(source, p.find, p.insert))
                << "[" << source << "] " << p.find << " -> " << p.insert;
    }
}

TEST_F(EvaluatorTest, ErrorIsShownInTheSyntaxWindowUnlessSilent) {
    // Program lines count from 1. The empty entry fills index 0, and CurLine 2 selects the third
    // element, which the message must quote.
    gInterp.ProgLines = {"", "G01 X1", "G01 X[2*-3]"};
    gInterp.ProgLineCount = 2;
    gInterp.CurLine = 2;
    gInterp.ProgramRunning = -1;

    Evaluator silent;
    silent.Evaluate("[2*-3]", true);
    EXPECT_TRUE(syntaxWindow_.Shows().empty());

    // The reply has to be set before Evaluate opens the window: 6 means Continue and 7 means Stop.
    syntaxWindow_.Answer(6);
    Evaluator shown;
    shown.Evaluate("[2*-3]", false);
    ASSERT_EQ(syntaxWindow_.Shows().size(), 1u);
    EXPECT_EQ(syntaxWindow_.Shows()[0].message,
              "Error:  Wrong syntax !\r\n\r\nLine #:  2\r\nSource:  G01 X[2*-3]\r\nToken:   [2*-3]\r\n\r\n");
    EXPECT_FALSE(syntaxWindow_.Shows()[0].cancelCheckingEnabled);
    EXPECT_EQ(gInterp.ProgramRunning, -1);  // Continue lets the run go on

    syntaxWindow_.Answer(7);
    Evaluator stopped;
    double v = stopped.Evaluate("[1\\0]", false);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(gInterp.ProgramRunning, 0);  // Stop ends the run after this block
    // Shows keeps earlier entries, so this is the second window. The prefix is 18 characters: 16
    // of text, including two trailing spaces, plus the line break.
    EXPECT_EQ(syntaxWindow_.Shows()[1].message.substr(0, 18), "Unknown Error:  \r\n");

    // Its " Continue Without   Error Checking" button is disabled here, so the
    // answer stays 6 or 7 and the syntax check stays on.
    gInterp.ProgramRunning = -1;
    gDisplay.mnuRunCheckSyntax = -1;
    // The scripted 2 must not survive as the answer: DialogAnswer ends as 6, which counts as
    // Continue and leaves the run flag at -1.
    syntaxWindow_.Answer(2);
    Evaluator disabled;
    disabled.Evaluate("[PI]", false);
    EXPECT_EQ(gInterp.DialogAnswer, 6);
    EXPECT_EQ(gInterp.ProgramRunning, -1);
    EXPECT_EQ(gDisplay.mnuRunCheckSyntax, -1);
}

TEST_F(EvaluatorTest, EveryErrorHasItsText) {
    EXPECT_EQ(Evaluator::ErrorText(1), "Error:  Wrong decimal separator placement !");
    EXPECT_EQ(Evaluator::ErrorText(2), "Error:  Wrong syntax !");
    EXPECT_EQ(Evaluator::ErrorText(4), "Error:  Wrong sign or bracket placement !");
    EXPECT_EQ(Evaluator::ErrorText(8), "Error:  Wrong bracket placement!");
    EXPECT_EQ(Evaluator::ErrorText(16), "Unknown Error:  ");
}

TEST_F(EvaluatorTest, OutsideARunTheSourceLineIsEmpty) {
    gInterp.CurLine = 0;
    Evaluator e;
    e.Evaluate("[PI]", false);
    ASSERT_EQ(syntaxWindow_.Shows().size(), 1u);
    EXPECT_NE(syntaxWindow_.Shows()[0].message.find("Line #:  0\r\nSource:  \r\nToken:   [PI]"), std::string::npos);
}

// Depths five below and five above the limit show which side is accepted without fixing the exact
// boundary. The expressions also show that outer square brackets are optional.
TEST_F(EvaluatorTest, DeepNestingEndsWithAnErrorNotAStackOverflow) {
    for (int depth : {kEvalMaxNesting - 5, kEvalMaxNesting + 5, 20000}) {
        std::string expr = std::string(depth, '(') + "1" + std::string(depth, ')');
        Evaluator e;
        double v = e.Evaluate(expr, true);
        if (depth < kEvalMaxNesting) {
            EXPECT_EQ(e.Error(), 0) << depth;
            EXPECT_EQ(v, 1);
        } else {
            EXPECT_EQ(e.Error(), kEvalRunTime) << depth;
        }
    }
    // Nested function calls must hit a nesting limit as well, not just plain brackets.
    std::string calls;
    for (int i = 0; i < 3000; ++i) calls += "ABS(";
    calls += "1" + std::string(3000, ')');
    Evaluator e;
    e.Evaluate(calls, true);
    EXPECT_EQ(e.Error(), kEvalRunTime);
}

// Length alone must not count as nesting: 20000 additions to 1 give exactly 20001, as whole
// numbers this small are exact in a double.
TEST_F(EvaluatorTest, LongFlatExpressions) {
    std::string sum = "1";
    for (int i = 0; i < 20000; ++i) sum += "+1";
    Evaluator e;
    EXPECT_EQ(e.Evaluate("[" + sum + "]", true), 20001);
    EXPECT_EQ(e.Error(), 0);
    // A number too long for a double is an arithmetic failure.
    Evaluator big;
    // 400 nines are close to 1e400, beyond the double maximum of about 1.8e308.
    big.Evaluate(std::string(400, '9'), true);
    EXPECT_EQ(big.Error(), kEvalRunTime);
    Evaluator tiny;
    // The opposite extreme is no error: 1e-401 is smaller than any positive double and becomes 0.
    EXPECT_EQ(tiny.Evaluate("," + std::string(400, '0') + "1", true), 0);
    EXPECT_EQ(tiny.Error(), 0);
}

}  // namespace
}  // namespace qv::test
