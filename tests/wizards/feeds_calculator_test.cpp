/*
 * Checks the feeds calculator without a window or a database: typed texts go in, and result texts
 * or a list of problems come out. One table drives both directions, speed from cutting speed and
 * diameter, and feed from a typed spindle speed. A second test pins the rounding of the formulas
 * underneath.
 */
#include "app/wizards/feeds_calculator.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(FeedsCalculatorTest, ComputeSpeedAndFeed) {
    // Inputs are cutting speed, teeth, diameter, spindle speed, the millimetre flag, then least
    // and greatest feed per tooth. For the first case 12 x 250 / (pi x 0.5) = 1909.9 gives 1910,
    // and 0.004 x 3 x 1910 = 22.92 gives 22.9; 12.7 mm is the same half inch. A refused case
    // expects empty results and one line per problem.
    struct Case {
        const char* why;
        FeedsCalculatorInput in;
        bool speed;  // Compute Speed, else Compute Feed
        const char* spindle;
        const char* feedRate;
        const char* problems;
    };
    const Case cases[] = {
        {"inches", {"250", "3", "0.5", "", false, 0.004f, 0.006f}, true, "1910", "22.9 to 34.4 ipm", ""},
        {"millimetres", {"250", "3", "12.7", "", true, 0.004f, 0.006f}, true, "1910", "22.9 to 34.4 ipm", ""},
        {"large cutter", {"600", "10", "2", "", false, 0, 0}, true, "1146", "0 to 0 ipm", ""},
        {"small cutter", {"100", "3", "0.25", "", false, 0.001f, 0.001f}, true, "1528", "4.6 to 4.6 ipm", ""},
        {"teeth 2.5 count as 2", {"", "2.5", "", "1000", false, 0.004f, 0.006f}, false, "", "8 to 12 ipm", ""},
        {"teeth 0.4 count as 0", {"", "0.4", "", "1000", false, 0.004f, 0.006f}, false, "", "0 to 0 ipm", ""},
        {"typed spindle speed rounds", {"", "3", "", "1910.4", false, 0.004f, 0.006f}, false, "", "22.9 to 34.4 ipm",
         ""},
        {"empty and zero", {"", "3", "0", "", false, 0, 0}, true, "", "",
         "Cutting Speed is required and must be numeric.\r\nBit Diameter must be greater than 0.\r\n"},
        {"all three refused in order", {"-1", "x", "-2", "", false, 0, 0}, true, "", "",
         "Cutting Speed must be greater than 0.\r\nNumber of Teeth is required and must be numeric.\r\n"
         "Bit Diameter must be greater than 0.\r\n"},
        {"feed: spindle first", {"", "0", "", "abc", false, 0, 0}, false, "", "",
         "Spindle Speed is required and must be numeric.\r\nNumber of Teeth must be greater than 0.\r\n"},
        // What would overflow a conversion is refused with a line of its own.
        {"too many teeth", {"250", "40000", "0.5", "", false, 0, 0}, true, "", "",
         "Number of Teeth is too large.\r\n"},
        {"spindle speed beyond 32 bits", {"", "3", "", "3000000000", false, 0, 0}, false, "", "",
         "Spindle Speed is too large.\r\n"},
        {"a diameter too small", {"250", "3", "1E-30", "", false, 0, 0}, true, "", "",
         "Bit Diameter is too small for this Cutting Speed.\r\n"},
        {"beyond a single", {"1E+39", "3", "1", "", false, 0, 0}, true, "", "", "Cutting Speed is too large.\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const FeedsCalculatorResult r = c.speed ? ComputeSpeed(c.in) : ComputeFeed(c.in);
        EXPECT_EQ(r.problems, c.problems);
        EXPECT_EQ(r.spindleSpeed, c.spindle);
        // Refused cases have an empty spindle text and are skipped here, as the label with its
        // unit is compared only when a speed was computed.
        if (c.speed && *c.spindle) {
            EXPECT_EQ(r.spindleSpeedRpm, std::string(c.spindle) + " rpm");
        }
        EXPECT_EQ(r.feedRate, c.feedRate);
    }
}

TEST(FeedsCalculatorTest, RoundingOfTheFormulas) {
    EXPECT_EQ(CalcSpindleSpeed(250, 0.5f), 1910.0f);
    EXPECT_EQ(MmToInches(25.4f), 1.0f);
    // 0.25 x 1 x 1 = 0.25 rounds to 0.2 (half to even), 0.35 to 0.4.
    EXPECT_EQ(CalcFeedRate(0.25f, 1, 1), 0.2f);
    // 0.375 x 2 x 1 = 0.75 is also an exact tie, but its even neighbour is 0.8, so this one goes
    // up. Both factors are exact in binary, so no representation error decides the result.
    EXPECT_EQ(CalcFeedRate(0.375f, 2, 1), 0.8f);
    EXPECT_EQ(CalcFeedRate(0.004f, 3, 1910), 22.9f);
}

}  // namespace
}  // namespace qv
