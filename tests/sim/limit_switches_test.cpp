// The board simulator's limit switches as its command line places them.
#include "sim/limit_switches.h"

#include <gtest/gtest.h>

namespace qv::sim {
namespace {

TEST(LimitSwitches, PlacementTexts) {
    struct Case {
        const char* text;
        bool ok;
        const char* error;  // the start of the message for a bad text
    } cases[] = {
        {"X+2000,Y+84000,Z+42000", true, ""},
        {"x-1,a+2147483647", true, ""},  // letters in either case, the largest distance
        {"X-3000,X+2000", true, ""},     // both ends of one motor
        {"none", true, ""},
        {"", false, "\"\" is not a switch"},
        {"X2000", false, "\"X2000\" is not a switch"},        // no side
        {"B+10", false, "\"B+10\" is not a switch"},          // no such motor
        {"X+0", false, "\"X+0\" is not a switch"},            // the board would power up on it
        {"X+-5", false, "\"X+-5\" is not a switch"},
        {"X+2147483648", false, "\"X+2147483648\" is not a switch"},
        {"X+10,", false, "\"\" is not a switch"},             // an empty entry
        {"X+10 ", false, "\"X+10 \" is not a switch"},
        {"Z+5,Z+9", false, "\"Z+9\" places a second switch"},
    };
    for (const auto& c : cases) {
        std::vector<SwitchPlace> places;
        std::string error;
        EXPECT_EQ(ParseSwitchPlaces(c.text, places, error), c.ok) << c.text;
        if (!c.ok) {
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << ": " << error;
        }
    }
}

// Each placed switch stops a motor moving out onto it and closes there; a
// side without one lets the motor run on.
TEST(LimitSwitches, PlacedSwitchesStopTheMotorsWhereTheySay) {
    std::vector<SwitchPlace> places;
    std::string error;
    ASSERT_TRUE(ParseSwitchPlaces("X-300,X+200,Z+100", places, error));
    Qb710Machine m;
    PlaceSwitches(m, places);
    // The board follows its moves step by step, as a host polling it sees.
    double now = 0;
    auto runTo = [&](double t) {
        for (; now < t; now += 0.0001) m.Advance(now);
    };
    m.Execute("V10000", 0);
    m.Execute("M1000,1000,-1000,0", 0);  // X, Z, Y, A
    runTo(1);
    EXPECT_EQ(m.Counter(kZ), 100);  // Z's switch stops the whole move
    EXPECT_EQ(m.Counter(kX), 100);
    EXPECT_EQ(m.Execute("S", 1).payload, "S8");
    m.Execute("M1000,0,-1000,0", 1);
    runTo(2);
    EXPECT_EQ(m.Counter(kX), 200);
    EXPECT_EQ(m.Execute("S", 2).payload, "S10");  // X plus and Z plus
    m.Execute("M-5000,-5000,0,-5000", 2);
    runTo(3);
    EXPECT_EQ(m.Counter(kX), -300);
    EXPECT_EQ(m.Execute("S", 3).payload, "S1");
    // Z, Y and A have no minus switch; X stands still on its own.
    m.Execute("M0,-5000,-5000,-5000", 3);
    runTo(5);
    EXPECT_EQ(m.Counter(kZ), -5400);
    EXPECT_EQ(m.Counter(kY), -5200);
    EXPECT_EQ(m.Counter(kA), -5500);
    EXPECT_EQ(m.Execute("S", 5).payload, "S1");
}

}  // namespace
}  // namespace qv::sim
