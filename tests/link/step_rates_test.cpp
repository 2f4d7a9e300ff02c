/*
 * Checks how a feed becomes a step rate, how that rate becomes a speed command, how long a move is
 * expected to take and which drive settings are sent. The axis with the most steps sets the rate
 * and limits cap it; a card controller then gets a divisor of a 2,000,000 step clock, the QB710
 * the rate itself. The tests set limits and flags in the shared globals, call a routine and
 * compare its result, the globals and the lines kept by the recording channel.
 */
#include "app/link/step_rates.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/link/accumulated_errors.h"
#include "app/link/drive_settings.h"
#include "app/link/speed_limits.h"
#include "app/link/state.h"
#include "app/mainwin/state.h"
#include "tests/link/recording_card_channel.h"
#include "tests/link/axis_scale.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"
#include "tests/support/test_clock.h"

namespace qv {
namespace {

using test::RecordingCardChannel;

// 2000 steps per inch on X, Y and Z, 100 steps per degree on A, a card
// controller in graphic mode (no carry) unless a test says otherwise.
class StepRatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::ResetProgramState();
        gParams.ControllerType = "marivo";
        test::Use2000StepsPerUnit(100);
        gParams.MaxStepRate = 32760;
        gParams.maxspeed = 1000;
        gParams.maxrampedspeed = 5000;
        gParams.RampRate = 10000;
    }
    void UseQB710() {
        gParams.ControllerType = "qb710";
        gParams.MaxStepRate = 150000;
    }

    test::TestClock clock_;
    RecordingCardChannel card_;
};

TEST_F(StepRatesTest, MinimumRateAndCardDivisor) {
    struct Case {
        const char* type;
        int32_t rate;
        int32_t clampedRate;
        int16_t divisor;  // 777 = left as it was
    };
    // The minimum of 62 keeps the divisor within 16 bits: 2,000,000 / 62 = 32258, while 61 would
    // give 32787, past 32767. The QB710 takes no divisor, so its rate only has to be at least 1.
    const Case cases[] = {
        {"MARIVO", 10, 62, 32258},  {"MARIVO", 62, 62, 32258},      {"KORVELD", 32760, 32760, 61},
        {"marivo plus", 2000000, 2000000, 1}, {"MARIVO", 3, 62, 32258},
        // 2,000,000 / 1600 = 1250 exactly; / 2400 = 833.33; / 800000 = 2.5 ties to 2.
        {"MARIVO", 1600, 1600, 1250}, {"MARIVO", 2400, 2400, 833}, {"MARIVO", 800000, 800000, 2},
        {"QB710", 0, 1, 777},       {"Qb710", -5, 1, 777},           {"QB710", 40000, 40000, 777},
    };
    for (const Case& c : cases) {
        gParams.ControllerType = c.type;
        int32_t rate = c.rate;
        int16_t divisor = 777;
        StepRateToDivisor(rate, divisor, kCardStepClock);
        EXPECT_EQ(rate, c.clampedRate) << c.type << " " << c.rate;
        EXPECT_EQ(divisor, c.divisor) << c.type << " " << c.rate;
    }
}

TEST_F(StepRatesTest, VelocityCommandCarriesDivisorOrRate) {
    EXPECT_EQ(VelocityCommand(32258, 62), "v32258");
    EXPECT_EQ(VelocityCommand(-1, 1500), "v-1");
    UseQB710();
    EXPECT_EQ(VelocityCommand(-1, 1500), "v1500");
}

TEST_F(StepRatesTest, SpeedLimitsSendUnclampedValuesThenClamp) {
    gParams.maxspeed = 40;
    gParams.maxrampedspeed = 50;
    gParams.RampRate = 20000;
    gParams.FastJogSpeed = 3000;
    gParams.SlowJogSpeed = 0;

    gDisplay.MachineMode = 0;  // graphic mode: nothing sent, still clamped
    SendSpeedLimits();
    EXPECT_TRUE(card_.written.empty());
    EXPECT_EQ(gParams.maxspeed, 62);
    EXPECT_EQ(gParams.maxrampedspeed, 62);
    EXPECT_EQ(gParams.FastJogSpeed, 3000);
    EXPECT_EQ(gParams.SlowJogSpeed, 62);
    EXPECT_EQ(gMotion.RampedDivisor, 32258);

    // The call before raised maxspeed to 62, so 40 is set again to show that the line carries the
    // value from before the clamp.
    gParams.maxspeed = 40;
    gParams.maxrampedspeed = 4000;
    gDisplay.MachineMode = 1;
    SendSpeedLimits();
    ASSERT_EQ(card_.written, std::vector<std::string>{"f40,4000,20000"});
    EXPECT_EQ(card_.reads, 1);
    EXPECT_EQ(gLink.CommandResponse, "F");
    EXPECT_EQ(gParams.maxspeed, 62);
    EXPECT_EQ(gMotion.RampedDivisor, 500);

    gDisplay.MachineMode = 0;
    gMainWin.LoadingFile = 1;  // a loading program's speeds go out at once
    SendSpeedLimits();
    EXPECT_EQ(card_.written.size(), 2u);
}

// Step counts are compared without sign; X wins a tie with Y, and Y a tie with Z. The rate is the
// speed x that axis's share of the length x its steps per unit: where Y beats X, 1 x 0.4 / 0.5 x
// 2000 = 1600. Steps stand here as X, Y, Z, A, not in the X, Z, Y, A order of the command lines.
TEST_F(StepRatesTest, DominantAxisRule) {
    struct Case {
        const char* name;
        float dx, dy, dz;
        MoveSteps steps;
        float zStepsPerRev;  // tells Z's rate apart
        double rate;
    };
    // Speed 1 unit/s. X and Y have 2000 steps per unit, Z 4000 when it matters.
    const Case cases[] = {
        {"X alone: length and direction cancel", -0.5f, 0, 0, {-1000, 0, 0, 0}, 400, 2000},
        {"X and Y tie: X dominates", 0.3f, 0.4f, 0, {100, 100, 0, 0}, 400, 2000 * 0.3 / 0.5},
        {"Y beats X", 0.3f, 0.4f, 0, {50, 100, 100, 0}, 800, 2000 * 0.4 / 0.5},
        {"Z ties Y: Y dominates", 0, 0.6f, 0.8f, {50, 100, 100, 0}, 800, 2000 * 0.6 / 1.0},
        {"Z strictly larger", 0, 0.6f, 0.8f, {50, 100, 101, 0}, 800, 4000 * 0.8 / 1.0},
        {"A does not enter the length", 1, 0, 0, {2000, 0, 0, 500}, 400, 2000},
    };
    for (const Case& c : cases) {
        // 800 steps per revolution double Z to 4000 steps per unit, so a wrong choice of axis
        // shows in the rate: with Z strictly larger it is 3200, where Y would give 1200.
        gParams.ZStepsPerRev = c.zStepsPerRev;
        DominantRate r = DominantAxisRate(1.0f, c.dx, c.dy, c.dz, c.steps, false);
        ASSERT_TRUE(r.rate.ok()) << c.name;
        EXPECT_EQ(r.rate.value, static_cast<int32_t>(std::nearbyint(c.rate))) << c.name;
    }
}

TEST_F(StepRatesTest, RotaryAloneRunsAtVRateAndEverythingIsCapped) {
    gParams.Axis4Type = 1;
    gInterp.VRate = 1234.5f;
    // Turning either way gives the same positive rate, and the speed of 9 is not used: the rate is
    // VRate alone.
    for (int32_t a : {500, -500}) {
        DominantRate r = DominantAxisRate(9.0f, 0, 0, 0, {0, 0, 0, a}, false);
        EXPECT_EQ(r.rate.value, 1234) << a;  // ties to even
    }
    gInterp.VRate = 99999;
    EXPECT_EQ(DominantAxisRate(9.0f, 0, 0, 0, {0, 0, 0, 7}, false).rate.value, 32760);
    // A rotary move together with X goes by the feed.
    EXPECT_EQ(DominantAxisRate(0.5f, 1, 0, 0, {2000, 0, 0, 7}, false).rate.value, 1000);
    // Not rotary: A alone has no length and no rate.
    gParams.Axis4Type = 2;
    EXPECT_EQ(DominantAxisRate(0.5f, 0, 0, 0, {0, 0, 0, 7}, false).rate.value, 0);
    EXPECT_EQ(DominantAxisRate(100.0f, 1, 0, 0, {2000, 0, 0, 0}, false).rate.value, 32760);
}

TEST_F(StepRatesTest, VectorVelocitySendsTheCappedRate) {
    struct Case {
        const char* name;
        const char* type;
        int16_t cutSpeedSource;
        float speed, dx;
        std::string sent;
        int32_t spindleRate;
    };
    // At 2000 steps per unit a speed of 0.5 is 1000 steps/s, divisor 2000. A speed of 10 would be
    // 20000, is held to 5000 and gives 400; 0.01 would be 20 and is raised to 62. With an external
    // cut speed the line carries -1, yet the rate is still worked out and kept.
    const Case cases[] = {
        {"card divisor", "MARIVO", 0, 0.5f, 1, "v2000", 1000},
        {"capped at maxrampedspeed", "MARIVO", 0, 10, 1, "v400", 5000},
        {"external cut speed", "MARIVO", 1, 0.5f, 1, "v-1", 1000},
        {"raised to the card minimum", "MARIVO", 0, 0.01f, 1, "v32258", 62},
    };
    for (const Case& c : cases) {
        card_.written.clear();
        card_.reads = 0;
        gParams.ControllerType = c.type;
        gParams.CutSpeedSource = c.cutSpeedSource;
        EXPECT_EQ(SetVectorVelocity(c.speed, c.dx, 0, 0, 0), 0) << c.name;
        EXPECT_EQ(card_.written, std::vector<std::string>{c.sent}) << c.name;
        EXPECT_EQ(card_.reads, 1) << c.name;
        EXPECT_EQ(gMotion.Axis4SpindleRate, c.spindleRate) << c.name;
    }
    card_.written.clear();
    // 0.0001 x 2000 = 0.2 rounds to 0 steps, so there is no move to set a speed for: success with
    // nothing sent.
    EXPECT_EQ(SetVectorVelocity(1, 0.0001f, 0, 0, 0), 0);  // rounds to no steps
    EXPECT_TRUE(card_.written.empty());
    EXPECT_EQ(SetVectorVelocity(1, 2e6f, 0, 0, 0), vb::kErrOverflow);
    EXPECT_TRUE(card_.written.empty());
}

TEST_F(StepRatesTest, MoveTimeEstimate) {
    UseQB710();
    struct Case {
        const char* name;
        int16_t gcode;
        float feed, dx, dy;
        double seconds;
    };
    // Above maxspeed a ramp of (rate - 1000) / 10000 seconds counts too. Feed 1.5 runs at 3000
    // steps/s: 2000 steps take 0.667 s and the ramp adds 0.2 s. Feed 2 needs a 0.3 s ramp, more
    // than half of its 0.5 s, so the time is doubled instead. The rapid's ramp of 0.4 s is exactly
    // half of 0.8 s and is still added.
    const Case cases[] = {
        {"below maxspeed: distance over rate", 1, 0.25f, 1, 0, 4.0},
        {"ramp longer than half: twice the time", 1, 2, 1, 0, 1.0},
        {"ramp shorter: time plus ramp", 1, 1.5f, 1, 0, 2.0 / 3 + 0.2},
        {"rapid at maxrampedspeed", 0, 0.01f, 2, 0, 0.8 + 0.4},
        {"arc: step length at most maxspeed", 2, 10, 0.3f, 0.4f, 1.0},
        {"feed above maxrampedspeed", 1, 100, 1, 0, 0.4 + 0.4},
    };
    for (const Case& c : cases) {
        gInterp.GCode = c.gcode;
        gInterp.FeedRate = c.feed;
        EXPECT_NEAR(EstimateMoveTimeFor(c.dx, c.dy, 0, 0), c.seconds, 1e-5) << c.name;
    }
    gInterp.GCode = 1;
    gParams.Axis4Type = 1;
    gInterp.VRate = 500;
    EXPECT_EQ(EstimateMoveTimeFor(0, 0, 0, 45), 0) << "A alone";
    EXPECT_EQ(EstimateMoveTimeFor(0, 0, 0, 0), 0);
    // Homing and diagnostics moves are not held to maxrampedspeed.
    gMotion.SpecialMoveMode = 1;
    // Held to maxrampedspeed, this move would take 0.4 s at speed and come out doubled as 0.8 s.
    gInterp.FeedRate = 5;
    EXPECT_NEAR(EstimateMoveTimeFor(1, 0, 0, 0), 2.0 * 0.2, 1e-5);  // 10000 steps/s, ramp 0.9 s
}

TEST_F(StepRatesTest, CurrentMoveIsMeasuredFromThePositionLessTheOffsets) {
    UseQB710();
    gInterp.GCode = 1;
    gInterp.FeedRate = 0.25f;  // 500 steps/s: 4 s per unit along X
    // Target less offset puts X at 2 - (-1) = 3, one unit from 2 and half a unit from 2.5. For Y
    // the two cancel, so it adds no distance.
    gLink.XOffset = -1;
    gLink.XTarget = 2;
    gLink.YTarget = gLink.YOffset = 0.5f;
    gLink.mxpos = 2;           // one unit to go from the machine position
    gDisplay.XGraphPos = 2.5f;  // half a unit from the drawn tool position
    struct Case {
        const char* name;
        int16_t machineMode, graphicsMode;
        double seconds;
    };
    const Case cases[] = {
        {"machine", 1, 0, 4.0},
        {"graphic: the machine position stands still, the drawn tool moves", 0, 1, 2.0},
        {"both", 1, 1, 2.0},
    };
    for (const Case& c : cases) {
        gDisplay.MachineMode = c.machineMode;
        gDisplay.GraphicsMode = c.graphicsMode;
        EXPECT_NEAR(EstimateMoveTime(), c.seconds, 1e-5) << c.name;
    }
}

TEST_F(StepRatesTest, MoveTimeEstimateUsesWholeStepsPerUnit) {
    UseQB710();
    gParams.XStepsPerRev = 200;
    gParams.XScrewPitch = 2.5025f;  // 500.5 steps per unit, taken as 500
    gInterp.GCode = 1;
    gInterp.FeedRate = 0.5f;
    EXPECT_NEAR(EstimateMoveTimeFor(1, 0, 0, 0), 2.0, 1e-6);
    EXPECT_EQ(gMotion.RateDivisor, 0);  // the QB710 has no divisor
    gParams.ControllerType = "MARIVO";
    // Called for its side effect: the estimate also leaves the divisor of its rate in
    // gMotion.RateDivisor.
    EstimateMoveTimeFor(1, 0, 0, 0);
    EXPECT_EQ(gMotion.RateDivisor, 8000);  // 2,000,000 / 250
}

TEST_F(StepRatesTest, DriveSettings) {
    gParams.XPolarity = -1;
    gParams.XBacklashDir = 1;
    gParams.YBacklashDir = -1;
    gParams.ZBacklashDir = 1;
    gParams.ABacklashDir = -1;
    // The fields run X, Z, Y, A, and X's direction is multiplied by its polarity: 1 x -1 = -1.
    EXPECT_EQ(DirectionCommand(), "d-1,1,-1,-1");

    gParams.XBacklash = 0.002f;   // -4 steps with the reversed polarity
    gParams.YBacklash = 0.0015f;  // 3
    gParams.ZBacklash = 0.01f;    // 20
    gParams.ABacklash = 0.5f;     // 50
    // X, Y and Z steps are doubled by the scale and divided back; A is not
    // scaled, yet divided all the same.
    gParams.MachiningScale = 2;
    // The fields are sizes without sign: X's -4 goes out as 4, and A's 50 is halved by the scale
    // to 25.
    EXPECT_EQ(BacklashCommand().value, "b4,20,3,25");

    gParams.XEncoderActive = 1;
    gParams.YEncoderActive = 1;
    gParams.AEncoderActive = 1;
    // Z's bit is 2 and stays clear; X, Y and A share the other three, 1 + 4 + 8 = 13.
    EXPECT_EQ(BuildEncoderMask(), 13);

    card_.written.clear();
    FBandBL();
    EXPECT_EQ(card_.written, (std::vector<std::string>{"d-1,1,-1,-1", "b4,20,3,25"}));
    EXPECT_EQ(gMotion.EncoderMask, 13);
}

TEST_F(StepRatesTest, BacklashBeyondTheStepRangeGoesToTheErrorRoutineAndIsNotSent) {
    test::RecordingScreen screen;
    test::ScriptedDialogs& dialogs = screen.dialogs;
    dialogs.Answer(vbYes);  // try to recover
    // With this system and an address set, the encoder line would go out next if the routine
    // carried on after the failure; its absence shows that it did not.
    gMainWin.OSVersion = "WIN98";
    gParams.PelorinAddress = 640;
    gParams.XBacklash = 2e6f;  // 4e9 steps
    FBandBL();
    EXPECT_EQ(card_.written, std::vector<std::string>{"d0,0,0,0"});  // no "b", no encoder settings
    ASSERT_FALSE(dialogs.Messages().empty());
    EXPECT_NE(dialogs.Messages()[0].text.find("FBandBL ( )\r\n\r\nError #6 :  Overflow"), std::string::npos)
        << dialogs.Messages()[0].text;
}

TEST_F(StepRatesTest, EncoderSettingsOnlyForACardWithEncoderBoardOnWin98) {
    gParams.EncoderTolerance = 3;
    gParams.ZEncoderActive = 1;
    gParams.EncoderAutoCorrect = 1;
    struct Case {
        const char* os;
        const char* type;
        int16_t pelorin;
        bool sent;
    };
    // All three conditions have to hold for the line to go out; each later row breaks one of them.
    const Case cases[] = {
        {"WIN98", "MARIVO", 640, true},
        {"WINXP", "MARIVO", 640, false},
        {"WIN98", "QB710", 640, false},
        {"WIN98", "MARIVO", 0, false},
    };
    for (const Case& c : cases) {
        card_.written.clear();
        gMainWin.OSVersion = c.os;
        gParams.ControllerType = c.type;
        gParams.PelorinAddress = c.pelorin;
        encodermaybe();
        // The mask is refreshed even in the cases that send nothing.
        EXPECT_EQ(gMotion.EncoderMask, 2);
        if (c.sent) {
            EXPECT_EQ(card_.written, std::vector<std::string>{"w3,2,1"}) << c.os << c.type; }
        else
            EXPECT_TRUE(card_.written.empty()) << c.os << c.type << c.pelorin;
    }
}

// An unknown or empty unit gives 0 rather than the value unchanged, so a wrong letter turns a
// length into nothing. For millimetres, 2 x 25.4 = 50.8.
TEST_F(StepRatesTest, InchToUnits) {
    EXPECT_FLOAT_EQ(InchToUnits(2, "I"), 2);
    EXPECT_FLOAT_EQ(InchToUnits(2, "i"), 2);
    EXPECT_FLOAT_EQ(InchToUnits(2, "m"), 50.8f);
    EXPECT_FLOAT_EQ(InchToUnits(2, "x"), 0);
    EXPECT_FLOAT_EQ(InchToUnits(2, ""), 0);
}

}  // namespace
}  // namespace qv
