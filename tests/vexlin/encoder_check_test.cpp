// Encoder reads, the following-error check and its correction steps.
#include <gmock/gmock.h>

#include "driver/vexlin/abort_check.h"
#include "driver/vexlin/encoder_check.h"
#include "driver/vexlin/phase_outputs.h"
#include "driver/vexlin/step_outputs.h"
#include "tests/vexlin/driver_fixture.h"

namespace qv::vexlin::test {
namespace {

TEST_F(DriverTest, EncoderReadThatCrossesACarryIsReadAgain) {
    // 0x00FF becomes 0x0100 after the low, high and middle bytes are read: the
    // second low byte (0x00) with the old middle byte would read as 0.
    pc.SetEncoderFixed(1, 0x00FF);
    pc.ChangeEncoderAfterReads(1, 3, 0x0100);
    const uint64_t before = pc.reads;
    EXPECT_EQ(ReadEncoder(1), 0x0100);
    EXPECT_EQ(pc.reads - before, 8u);
}

TEST_F(DriverTest, EncoderReadTakesTheSecondLowByteAndTheSign) {
    pc.SetEncoderFixed(2, 0x10);
    pc.ChangeEncoderAfterReads(2, 3, 0x11);  // no carry: no second read
    uint64_t before = pc.reads;
    EXPECT_EQ(ReadEncoder(2), 0x11);
    EXPECT_EQ(pc.reads - before, 4u);
    pc.SetEncoderFixed(4, -5);
    EXPECT_EQ(ReadEncoder(4), -5);
    pc.SetEncoderFixed(3, 0x7FFFFF);
    EXPECT_EQ(ReadEncoder(3), 0x7FFFFF);
}

TEST_F(DriverTest, ToleranceBits12And14SwitchTheCheckOff) {
    const struct {
        uint16_t tolerance;
        uint8_t mask;
    } cases[] = {{0x1000, 0}, {0x4000, 0}, {0x2000, 0x05}, {0x0FFF, 0x05}, {0x8000, 0x05}};
    for (const auto& c : cases) {
        Call(kSetEncoderCheck, {c.tolerance, 0x05, 1});
        EXPECT_EQ(g.encoder.axisMask, c.mask) << c.tolerance;
    }
}

TEST_F(DriverTest, FollowingErrorAnswersBySideOfTheTolerance) {
    g.pos.position[0] = 100;
    pc.SetEncoderFixed(1, 103);
    Call(kSetEncoderCheck, {3, 1, 0});
    EXPECT_EQ(CheckFollowingError(1), 0);
    pc.SetEncoderFixed(1, 96);
    EXPECT_EQ(CheckFollowingError(1), 1);
    EXPECT_EQ(g.move.status, 32);
    EXPECT_EQ(g.encoder.diffSign, 0);  // behind: the correction goes positive
    g.move.status = 0;
    Call(kSetEncoderCheck, {3, 1, 1});
    pc.SetEncoderFixed(1, 104);
    EXPECT_EQ(CheckFollowingError(1), 2);
    EXPECT_EQ(g.move.status, 0);
    EXPECT_EQ(g.encoder.diffSign, kNegative);
}

class CorrectionTest : public DriverTest {
protected:
    void SetUp() override {
        Ready(2);
        Call(kSetSpeed, {200});  // 100 us periods
        Call(kSetEncoderCheck, {0, 0x01, 1});
        pc.ClearRecords();
    }
    void PulseAxis1() {
        RequestStep(1, 0);
        PulseAndVerify();
    }
};

TEST_F(CorrectionTest, MissedStepsAreMadeUpUntilTheEncoderAgrees) {
    pc.MissSteps(1, 3);
    for (int i = 0; i < 5; ++i) PulseAxis1();
    EXPECT_EQ(g.move.status, 0);
    EXPECT_EQ(g.pos.position[0], 5);
    EXPECT_EQ(pc.motor[0], 5);
}

TEST_F(CorrectionTest, CorrectionPulseHoldsOnlyItsOwnAxis) {
    g.out.direction[2] = kNegative;
    OutputDirections();
    pc.SetEncoderOffset(1, 1);  // one step ahead
    pc.ClearRecords();
    PulseAxis1();  // now two ahead: one negative correction
    // The regular pulse with axis 3's direction, then the correction's own.
    EXPECT_THAT(WritesTo(0x250), ::testing::ElementsAre(0x12, 0x10, 0x03, 0x01));
    EXPECT_EQ(g.out.direction[0], 0);  // the move's direction is back
    EXPECT_EQ(pc.motor[0], 0);
    EXPECT_EQ(g.pos.position[0], 1);
}

TEST_F(CorrectionTest, DeadEncoderFailsAfterItsCorrectionSteps) {
    pc.SetEncoderFixed(1, 0);
    PulseAxis1();
    EXPECT_EQ(g.move.status, kStatusFollowingError);
    EXPECT_EQ(pc.motor[0], 1 + kMaxCorrectionSteps);
}

TEST_F(CorrectionTest, DeadEncoderOnAxisThreeFailsWithItsStatus) {
    Call(kSetEncoderCheck, {0, 0x04, 1});
    pc.SetEncoderFixed(3, 7);
    PulseAxis1();
    EXPECT_EQ(g.move.status, kStatusFollowingError + 2);
}

TEST_F(CorrectionTest, CorrectionStopsAtALimit) {
    pc.SetEncoderFixed(1, -10);
    pc.SetPort0Inputs(0x01);  // axis 1's negative limit... not met going positive
    PulseAxis1();
    EXPECT_EQ(g.move.status, kStatusFollowingError);
    g.move.status = 0;
    pc.SetEncoderFixed(1, 10);  // ahead: corrections go negative, into the limit
    PulseAxis1();
    EXPECT_EQ(g.move.status, 1);
    EXPECT_TRUE(g.move.limitHit);
}

TEST_F(CorrectionTest, CorrectionEndsOnAKeyOrTheStopInput) {
    pc.SetEncoderFixed(1, 0);
    g.shell.lastScanCode = kSpaceBar;
    PulseAxis1();
    EXPECT_EQ(g.move.status, kStatusSpaceBar);
    EXPECT_EQ(g.encoder.axisMask, 0);  // off for the rest of the move

    g.move.status = 0;
    Call(kSetEncoderCheck, {0, 0x01, 1});
    pc.SetStopInput(true);
    const int32_t before = pc.motor[0];
    PulseAxis1();
    EXPECT_EQ(g.move.status, kStatusStopInput);
    EXPECT_EQ(pc.motor[0] - before, 2);  // the step and one correction
}

TEST_F(CorrectionTest, PhaseModeCorrectsInTheEncoderDirectionAndGivesUp) {
    Call(kSetOutputMode, {1});
    Call(kSetEncoderCheck, {0, 0x02, 1});
    pc.SetEncoderFixed(2, 5);  // ahead of position 0: negative corrections
    g.move.count[1] = 1;
    StepAxisPhaseMode(2, 0);
    EXPECT_EQ(g.move.count[1], 0u);
    EXPECT_EQ(g.pos.position[1], 1);
    EXPECT_EQ(g.move.status, kStatusFollowingError + 1);
    // One step forward, then the corrections back: (1 - 1000) mod 8.
    EXPECT_EQ(g.out.phaseIndex[1], (1 - kMaxCorrectionSteps % 8 + 8) % 8);
}

}  // namespace
}  // namespace qv::vexlin::test
