// Speed and step-mode settings, the ramp table, the timer waits and delays.
#include <gmock/gmock.h>

#include "driver/vexlin/ramp_table.h"
#include "driver/vexlin/step_timing.h"
#include "tests/vexlin/driver_fixture.h"

namespace qv::vexlin::test {
namespace {

struct SpeedCase {
    uint8_t outputMode;
    uint16_t stepMode;
    uint16_t value;
    uint16_t speed;
    uint16_t target;
};

// Outside output mode 3 the value is divided by 1, 2, 4 and 4 for step modes 1 to 4, dropping the
// remainder: 8002 / 4 gives 2000. The step mode is set first because the division uses the mode in
// force when the speed arrives.
TEST_F(DriverTest, SetSpeedScalesForSubdividedStepModesOffTheCardTimer) {
    const SpeedCase cases[] = {
        {2, 1, 8000, 8000, 8000}, {2, 2, 8000, 4000, 4000}, {2, 3, 8000, 2000, 2000}, {2, 4, 8002, 2000, 2000},
        {3, 2, 8000, 8000, 8000}, {3, 4, 8000, 8000, 8000},
        {2, 2, 0x8123, 0x8123, 20000},  // external clocking: as given, target kept
    };
    for (const SpeedCase& c : cases) {
        // The last case expects the target 20000 that a fresh start gives, so a target left by an
        // earlier case would spoil it.
        Reload();
        Ready(c.outputMode);
        Call(kSetStepMode, {c.stepMode});
        Call(kSetSpeed, {c.value});
        EXPECT_EQ(g.timing.speedCount, c.speed) << int(c.outputMode) << " " << c.stepMode << " " << c.value;
        EXPECT_EQ(g.timing.rampTarget, c.target) << int(c.outputMode) << " " << c.stepMode << " " << c.value;
    }
}

// Step modes are numbered from 1 by the caller and stored from 0. Modes 3 and 4 share one timer.
// After the change to output mode 2 the stored step mode still follows the call, while the timer
// chosen by mode 4 stays.
TEST_F(DriverTest, StepModeSelectsTheStepTimerOnlyOnTheCard) {
    Ready(3);
    const struct {
        uint16_t mode;
        uint16_t timer;
        uint8_t readBack;
    } cases[] = {{1, 0x258, 0xE2}, {2, 0x259, 0xE4}, {3, 0x25A, 0xE8}, {4, 0x25A, 0xE8}};
    for (const auto& c : cases) {
        Call(kSetStepMode, {c.mode});
        EXPECT_EQ(g.card.stepTimer, c.timer) << c.mode;
        EXPECT_EQ(g.card.readBack, c.readBack) << c.mode;
        EXPECT_EQ(g.timing.stepMode, c.mode - 1);
    }
    Call(kSetOutputMode, {2});
    Call(kSetStepMode, {2});
    EXPECT_EQ(g.card.stepTimer, 0x25A);  // unchanged outside output mode 3
    EXPECT_EQ(g.timing.stepMode, 1);
}

TEST_F(DriverTest, StepModeOutsideOneToFourIsRefused) {
    // Mode 3 is stored as 2, a value that none of the refused modes may disturb.
    Call(kSetStepMode, {3});
    for (uint16_t mode : {0, 5, 255, 0x0100}) {
        Call(kSetStepMode, {mode});
        EXPECT_EQ(g.timing.stepMode, 2) << mode;
    }
}

// Counts are 2,000,000 divided by the speed, so 1000 gives 2000 and 5000 gives 400. The 50 levels
// span 49 equal speed intervals, and level 1 is 1000 + 4000 / 49, cut to 1081. Its step count is
// cut at each division: 8,324,000 / 10000 = 832, / 49 = 16, / 2 = 8.
TEST_F(DriverTest, RampTableFromStartEndAndAcceleration) {
    Call(kBuildRampTable, {1000, 5000, 10000});
    EXPECT_EQ(g.timing.rampCount[0], 2000);
    EXPECT_EQ(g.timing.rampCount[49], 400);
    EXPECT_EQ(g.timing.lastLevel, 49);
    EXPECT_EQ(g.timing.rampSteps[0], 0u);
    for (int i = 1; i < kRampLevels; ++i) {
        EXPECT_GT(g.timing.rampSteps[i], g.timing.rampSteps[i - 1]) << i;
        EXPECT_LE(g.timing.rampCount[i], g.timing.rampCount[i - 1]) << i;
    }
    // v(1) = 1081: (1000 + 1081) x 4000 / 10000 / 49 / 2 = 8 steps.
    EXPECT_EQ(g.timing.rampSteps[1], 8u);
    EXPECT_EQ(g.timing.rampCount[1], 2000000 / 1081);
}

TEST_F(DriverTest, RampTableRefusesWhatItCannotTimeAndKeepsThePreviousOne) {
    Call(kBuildRampTable, {1000, 5000, 10000});
    // The count limits follow from the same division: 2,000,000 / 30 is 66,666, above 65,535, and
    // 2,000,000 / 600,000 is 3. A speed of 100000 passes with a count of 20 but fails on the
    // product, since 200,000 x 99,000 is far beyond 32 bits.
    const struct {
        uint32_t start, end, accel;
    } refused[] = {
        {30, 5000, 10000},        // start count beyond 16 bits
        {0, 5000, 10000},         // would divide by zero
        {5000, 1000, 10000},      // end below start
        {1000, 5000, 0},          // no acceleration
        {1000, 600000, 10000},    // end count below 4
        {1000, 100000, 10000},    // (v + v) x D past 32 bits
        {1000, 0xFFFFFFFF, 1},
    };
    for (const auto& r : refused) {
        Call(kBuildRampTable, {r.start, r.end, r.accel});
        EXPECT_EQ(g.timing.rampCount[0], 2000) << r.start << " " << r.end << " " << r.accel;
        EXPECT_EQ(g.timing.rampCount[49], 400);
        EXPECT_EQ(g.timing.rampSteps[1], 8u);
    }
    // An end equal to the start is accepted, unlike one below it. With no speed to gain, even the
    // last level needs 0 steps.
    Call(kBuildRampTable, {31, 31, 1});  // the slowest table there is
    EXPECT_EQ(g.timing.rampCount[0], 64516);
    EXPECT_EQ(g.timing.rampSteps[49], 0u);
}

TEST_F(DriverTest, DelayWaitsItsTicksOnThePcTimerWithInterruptsOff) {
    Ready(2);
    const uint64_t before = pc.PitTicks();
    DelayMicroseconds(60);
    const uint64_t waited = pc.PitTicks() - before;
    // (60 - 4) x 1,193,181 / 1,000,000 = 66 ticks from the first read, which
    // itself and the last poll take 3 port accesses (about 3.6 ticks) each.
    EXPECT_GE(waited, 66u);
    // The first read and the last poll add about 7.2 ticks together, which the allowance of 8
    // covers.
    EXPECT_LE(waited, 66u + 8u);
    EXPECT_TRUE(pc.InterruptsEnabled());
}

// The argument is unsigned, so taking the 4 us overhead off 3 would wrap to over four billion.
// These values must return before the PC timer's port 0x40 is even read.
TEST_F(DriverTest, DelayAtOrBelowItsOverheadWaitsNothing) {
    Ready(2);
    for (uint32_t us : {0u, 3u, 4u}) {
        DelayMicroseconds(us);
        EXPECT_FALSE(pc.touched.test(0x40)) << us;
    }
    EXPECT_FALSE(g.timing.timerFault);
}

TEST_F(DriverTest, DelayOnAStoppedPcTimerGivesUp) {
    Ready(2);
    // With a counter that stands still the wait can't end by elapsed ticks. It has to give up,
    // record the fault and still turn interrupts back on.
    pc.FreezeTimersAt(pc.Now());
    DelayMicroseconds(60);
    EXPECT_TRUE(g.timing.timerFault);
    EXPECT_TRUE(pc.InterruptsEnabled());
}

TEST_F(DriverTest, StepTimerWaitsTheCountAndGivesUpOnADeadTimer) {
    for (uint8_t mode : {2, 3}) {
        Reload();
        Ready(mode);
        g.timing.speedCount = 2000;  // 1 ms at 2 MHz
        // A first wait begins with the timer not yet counting, so its length proves nothing. The
        // test times the second wait, which should last 2000 ticks, or 1 ms.
        WaitStepPeriods();           // the first period starts the count
        const int64_t start = pc.Now();
        WaitStepPeriods();
        EXPECT_GE(pc.Now() - start, 1'000'000) << int(mode);
        EXPECT_LE(pc.Now() - start, 1'010'000) << int(mode);
        EXPECT_FALSE(g.timing.timerFault);
        pc.FreezeTimersAt(pc.Now());
        WaitStepPeriods();
        EXPECT_TRUE(g.timing.timerFault) << int(mode);
    }
}

TEST_F(DriverTest, StepModeMultipliesThePeriodsOfAWait) {
    Ready(2);
    Call(kSetStepMode, {3});  // three periods per wait
    // The count is written directly because kSetSpeed would divide it by 4 in this output and step
    // mode. Three periods of 1 ms then make the 3 ms expected.
    g.timing.speedCount = 2000;
    WaitStepPeriods();
    const int64_t start = pc.Now();
    WaitStepPeriods();
    EXPECT_GE(pc.Now() - start, 3'000'000);
    EXPECT_LE(pc.Now() - start, 3'020'000);
}

// Values out of range are moved to the nearer bound instead of being refused. The lower bound
// equals the overhead at which DelayMicroseconds no longer waits.
TEST_F(DriverTest, PulseWidthIsKeptWithinItsRange) {
    const struct {
        uint32_t given, kept;
    } cases[] = {{0, 4}, {3, 4}, {20, 20}, {10000, 10000}, {10001, 10000}, {0xFFFFFFFF, 10000}};
    for (const auto& c : cases) {
        Call(kSetPulseWidth, {c.given});
        EXPECT_EQ(g.timing.pulseWidth, c.kept) << c.given;
    }
}

}  // namespace
}  // namespace qv::vexlin::test
