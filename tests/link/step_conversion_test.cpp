/*
 * Checks the conversion from distances to whole motor steps and back, and the fraction of a step
 * carried from one move to the next. A conversion multiplies by the axis scale, rounds and, where
 * the carry applies, adds the remainder to that axis's accumulated error; a sum of half a step or
 * more becomes a one-step correction used by the same call. The carry, scales and mode flags are
 * globals, so each test starts from a reset and clears the carry at its end.
 */
#include "app/link/step_conversion.h"

#include <gtest/gtest.h>

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/link/accumulated_errors.h"
#include "app/link/state.h"
#include "tests/link/axis_scale.h"
#include "tests/support/program_state.h"

namespace qv {
namespace {

// 2000 steps per inch on X, Y and Z (pitch 5, 400 steps per revolution),
// 100 steps per degree on A; machine mode, no program running.
class StepConversionTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::ResetProgramState();
        test::Use2000StepsPerUnit(100);
        gDisplay.MachineMode = 1;
    }
    void TearDown() override { ClearAccumulatedErrors(); }

    // A distance that makes exactly `raw` steps on X.
    static float XDist(double raw) { return static_cast<float>(raw / 2000.0); }
};

TEST_F(StepConversionTest, RoundsTheSinglePrecisionValueHalfToEven) {
    gDisplay.MachineMode = 0;  // no carry: only the rounding is seen
    struct Case {
        float distance;
        int32_t steps;
        const char* why;
    };
    // Distances such as 12.5 / 2000 have no exact binary form, so the product lands on the tie
    // only when it is itself rounded to single precision.
    const Case cases[] = {
        {XDist(12.5), 12, "tie goes down to even"},
        {XDist(13.5), 14, "tie goes up to even"},
        {XDist(-0.5), 0, "negative tie to even zero"},
        {XDist(-2.5), -2, "negative tie to even"},
        {XDist(-3.5), -4, "negative tie to even, away from zero"},
        {1.0f, 2000, "whole inch"},
        // 0.00325f x 2000 is 6.5000001 in double but exactly 6.5 in single:
        // rounding the wide value, or rounding halves up, would give 7.
        {0.00325f, 6, "single-precision tie"},
        {0.00425f, 8, "single-precision tie"},
    };
    for (const Case& c : cases) {
        vb::Checked<int32_t> s = DistToStepsX(c.distance);
        EXPECT_TRUE(s.ok()) << c.why;
        EXPECT_EQ(s.value, c.steps) << c.why << " distance " << c.distance;
    }
}

TEST_F(StepConversionTest, MetricAndScaleFactorsEnterTheRawValue) {
    gDisplay.MachineMode = 0;
    gParams.UnitsFactor = static_cast<float>(1 / 25.4);
    // 0.03175 mm is 2.5 steps in single precision (2.50000007 in double).
    EXPECT_EQ(DistToStepsX(0.03175f).value, 2);
    EXPECT_EQ(DistToStepsY(25.4f).value, 2000);
    gParams.UnitsFactor = 1;
    gParams.MachiningScale = 0.5f;
    gParams.ZPolarity = -1;
    EXPECT_EQ(DistToStepsZ(1.0f).value, -1000);
    // A: steps per degree times the rotary scale, no polarity or units.
    gParams.UnitsFactor = 0.5f;
    gInterp.RotaryScale = 2;
    // 1.5 x 100 x 2 = 300. UnitsFactor and MachiningScale are both 0.5 here, so either one
    // entering would halve the result to 150.
    EXPECT_EQ(DistToStepsA(1.5f), 300);
}

TEST_F(StepConversionTest, CarriesTheRemainderBetweenInteractiveMoves) {
    // Three moves of 10.3 steps: the carry goes 0.3, then 0.6 which becomes a
    // +1 correction on that same move with -0.4 kept, then -0.1.
    const float d = XDist(10.3);
    EXPECT_EQ(DistToStepsX(d).value, 10);
    EXPECT_FLOAT_EQ(GetAccumulatedError(AccumulatedErrors::X), 0.3f);
    EXPECT_EQ(DistToStepsX(d).value, 11);
    EXPECT_FLOAT_EQ(GetAccumulatedError(AccumulatedErrors::X), -0.4f);
    // The correction was spent in the call that made it, so the next move cannot add it a second
    // time.
    EXPECT_EQ(gAccumErrors.StepsError[AccumulatedErrors::X], 0);
    EXPECT_EQ(DistToStepsX(d).value, 10);
    EXPECT_FLOAT_EQ(GetAccumulatedError(AccumulatedErrors::X), -0.1f);
    // Each axis keeps its own carry.
    EXPECT_EQ(GetAccumulatedError(AccumulatedErrors::Y), 0);
    EXPECT_EQ(DistToStepsY(XDist(-10.3)).value, -10);
    EXPECT_FLOAT_EQ(GetAccumulatedError(AccumulatedErrors::Y), -0.3f);
    EXPECT_FLOAT_EQ(GetAccumulatedError(AccumulatedErrors::X), -0.1f);
}

TEST_F(StepConversionTest, CarryIsLeftAloneWhenItDoesNotApply) {
    struct Case {
        const char* name;
        int16_t machineMode, programRunning, specialMoveMode, inhibit;
        float distance;
        bool carried;
    };
    // The carry needs machine mode, no inhibit and a fraction to carry. During a run it also needs
    // SpecialMoveMode 3; mode 1 does not get it.
    const Case cases[] = {
        {"interactive", 1, 0, 0, 0, XDist(10.3), true},
        {"move to point during a run", 1, -1, 3, 0, XDist(10.3), true},
        {"program run", 1, -1, 0, 0, XDist(10.3), false},
        {"homing during a run", 1, -1, 1, 0, XDist(10.3), false},
        {"graphic mode", 0, 0, 0, 0, XDist(10.3), false},
        {"inhibited", 1, 0, 0, -1, XDist(10.3), false},
        {"whole number of steps", 1, 0, 0, 0, XDist(10), false},
    };
    for (const Case& c : cases) {
        ClearAccumulatedErrors();
        SetAccumulatedError(AccumulatedErrors::X, 0.4);
        gAccumErrors.InhibitCalcs = c.inhibit;
        gDisplay.MachineMode = c.machineMode;
        gInterp.ProgramRunning = c.programRunning;
        gMotion.SpecialMoveMode = c.specialMoveMode;
        const int32_t steps = DistToStepsX(c.distance).value;
        if (c.carried) {
            EXPECT_EQ(steps, 11) << c.name;  // 0.4 + 0.3 reaches the next step
            EXPECT_FLOAT_EQ(GetAccumulatedError(AccumulatedErrors::X), -0.3f) << c.name;
        } else {
            EXPECT_EQ(steps, 10) << c.name;
            EXPECT_FLOAT_EQ(GetAccumulatedError(AccumulatedErrors::X), 0.4f) << c.name;
        }
    }
}

TEST_F(StepConversionTest, PendingCorrectionIsAddedOnceAndConsumed) {
    // 5.2 rounds to 5 and the pending -1 makes it 4. The two remainders of 0.2 add up to 0.4, too
    // little for a new correction, so the second move gives a plain 5.
    gAccumErrors.StepsError[AccumulatedErrors::Z] = -1;
    EXPECT_EQ(DistToStepsZ(XDist(5.2)).value, 4);
    EXPECT_EQ(gAccumErrors.StepsError[AccumulatedErrors::Z], 0);
    EXPECT_EQ(DistToStepsZ(XDist(5.2)).value, 5);
}

TEST_F(StepConversionTest, SetRuleOfTheAccumulatedError) {
    struct Case {
        double value;
        float error;
        int16_t correction;
        bool clearsAll;
    };
    // From half a step up to just under two, in either direction, a single step goes into the
    // correction and is taken off the error, so 1.99 still keeps 0.99. From two steps on nothing
    // is kept.
    const Case cases[] = {
        {0.49, 0.49f, 7, false},  // below half: the correction is left as it was (7 marks it)
        {0.5, -0.5f, 1, false},
        {1.99, 0.99f, 1, false},
        {-0.5, 0.5f, -1, false},
        {-1.2, -0.2f, -1, false},
        {2.4, 0, 0, true},
        {-2, 0, 0, true},
    };
    for (const Case& c : cases) {
        ClearAccumulatedErrors();
        // Y's carry and the inhibit flag are witnesses: they change only when a value of two steps
        // or more clears more than its own axis.
        SetAccumulatedError(AccumulatedErrors::Y, 0.25);
        gAccumErrors.StepsError[AccumulatedErrors::Y] = 1;
        gAccumErrors.InhibitCalcs = -1;
        gAccumErrors.StepsError[AccumulatedErrors::A] = 7;
        SetAccumulatedError(AccumulatedErrors::A, c.value);
        EXPECT_FLOAT_EQ(GetAccumulatedError(AccumulatedErrors::A), c.error) << c.value;
        EXPECT_EQ(gAccumErrors.StepsError[AccumulatedErrors::A], c.correction) << c.value;
        if (c.clearsAll) {
            EXPECT_EQ(GetAccumulatedError(AccumulatedErrors::Y), 0) << c.value;
            EXPECT_EQ(gAccumErrors.StepsError[AccumulatedErrors::Y], 0) << c.value;
            EXPECT_EQ(gAccumErrors.InhibitCalcs, 0) << c.value;
        } else {
            EXPECT_FLOAT_EQ(GetAccumulatedError(AccumulatedErrors::Y), 0.25f) << c.value;
            EXPECT_EQ(gAccumErrors.InhibitCalcs, -1) << c.value;
        }
    }
}

TEST_F(StepConversionTest, StepsBackToDistance) {
    EXPECT_FLOAT_EQ(StepsToDistX(2000).value, 1.0f);
    gParams.YPolarity = -1;
    EXPECT_FLOAT_EQ(StepsToDistY(500).value, -0.25f);
    gParams.UnitsFactor = static_cast<float>(1 / 25.4);
    EXPECT_NEAR(StepsToDistZ(2000).value, 25.4f, 1e-4);
    gInterp.RotaryScale = 0.5f;
    // 100 / (100 x 0.5) = 2 degrees; the units factor still set from above is not applied to A.
    EXPECT_FLOAT_EQ(StepsToDistA(100), 2.0f);
    // Conversions back never touch the carry.
    EXPECT_EQ(GetAccumulatedError(AccumulatedErrors::X), 0);
}

TEST_F(StepConversionTest, OutOfRangeAndZeroScaleAreErrorsNotCrashes) {
    // 2e6 x 2000 = 4e9 is past the 32-bit limit of 2147483647. X hands back an error beside the
    // value, while A returns a plain number and shows the failure only as 0.
    vb::Checked<int32_t> big = DistToStepsX(2e6f);  // 4e9 steps
    EXPECT_EQ(big.error, vb::kErrOverflow);
    EXPECT_EQ(DistToStepsA(3e7f), 0);  // fourth-axis errors are swallowed
    gParams.XStepsPerRev = 0;
    // The scale is a divisor on the way back, so zero fails here; 11 is the Visual Basic number
    // for division by zero.
    EXPECT_EQ(StepsToDistX(10).error, 11);
    gParams.StepsPerDegRPM = 0;
    EXPECT_EQ(StepsToDistA(10), 0);
}

TEST_F(StepConversionTest, NonZeroGuardsOnlyExactZero) {
    // Only exactly 0 is replaced. 1E-9 passes unchanged although it is smaller than the substitute
    // 1E-7, so a caller cannot count on 1E-7 as a lower bound.
    EXPECT_FLOAT_EQ(NonZero(0), 1E-7f);
    EXPECT_FLOAT_EQ(NonZero(-0.25f), -0.25f);
    EXPECT_FLOAT_EQ(NonZero(1E-9f), 1E-9f);
}

}  // namespace
}  // namespace qv
