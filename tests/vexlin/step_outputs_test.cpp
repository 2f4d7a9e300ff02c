// Step/direction pulses, limit checks and phase patterns.
#include <gmock/gmock.h>

#include "driver/vexlin/phase_outputs.h"
#include "driver/vexlin/step_outputs.h"
#include "tests/vexlin/driver_fixture.h"

namespace qv::vexlin::test {
namespace {

using ::testing::ElementsAre;

// Each axis has two bits at 0x250, direction on the even bit and step on the odd one above it.
// Axis 4 gets a direction but no step, so its bit 6 shows that directions go out whether or not
// the axis moves. The last write drops the step bits and keeps 0x50.
TEST_F(DriverTest, PulseCarriesTheDirectionsAndLeavesThemStanding) {
    Ready(2);
    g.out.direction[0] = 0;
    g.out.direction[2] = kNegative;
    g.out.direction[3] = kNegative;
    OutputDirections();
    RequestStep(1, 0);
    RequestStep(3, 0);
    PulseAndVerify();
    // Directions of axes 3 and 4 (bits 4, 6); steps of axes 1 and 3 (bits 1, 5).
    EXPECT_THAT(WritesTo(0x250), ElementsAre(0x50, 0x72, 0x50));
    EXPECT_EQ(pc.motor[0], 1);
    EXPECT_EQ(pc.motor[2], -1);
    EXPECT_EQ(g.pos.position[0], 1);
    EXPECT_EQ(g.pos.position[2], -1);
    EXPECT_EQ(g.out.pendingStep, 0);
}

TEST_F(DriverTest, PulseLastsThePulseWidth) {
    Ready(2);
    Call(kSetPulseWidth, {500});
    pc.ClearRecords();
    RequestStep(2, 0);
    OutputStepPulse();
    ASSERT_EQ(pc.writes.size() >= 2, true);
    const auto& first = pc.writes.front();
    const auto& last = pc.writes.back();
    EXPECT_EQ(first.value, 0x08);
    EXPECT_EQ(last.value, 0x00);
    // The width runs from the write that raises axis 2's step bit to the one that drops it, and
    // may fall 4 us short of the 500 asked for.
    EXPECT_GE(last.ns - first.ns, 496'000);
    EXPECT_LE(last.ns - first.ns, 510'000);
}

// Axis n has limit bit 2n-2 for negative and 2n-1 for positive travel, and the status is the bit
// number plus one: axis 3 negative is bit 4, 0x10, status 5. The 0xF3 case sets the bits of the
// other axes, which must not stop axis 2.
struct LimitCase {
    int axis;
    uint8_t direction;
    uint8_t limits;  // inverted limit byte
    uint8_t status;  // 0: steps
};

TEST_F(DriverTest, LimitInTheMovingDirectionStopsTheStep) {
    const LimitCase cases[] = {
        {1, kNegative, 0x01, 1}, {1, 0, 0x02, 2},         {1, 0, 0x01, 0}, {1, kNegative, 0x02, 0},
        {3, kNegative, 0x10, 5}, {4, 0, 0x80, 8},         {4, kNegative, 0x40, 7}, {2, 0, 0x00, 0},
        {2, 0, 0xF3, 0},
    };
    for (const LimitCase& c : cases) {
        Reload();
        Ready(3);
        g.out.direction[c.axis - 1] = c.direction;
        RequestStep(c.axis, c.limits);
        EXPECT_EQ(g.move.status, c.status) << c.axis << " " << int(c.limits);
        EXPECT_EQ(g.move.limitHit, c.status != 0);
        EXPECT_EQ(g.out.pendingStep != 0, c.status == 0);
        EXPECT_TRUE(pc.writes.empty());  // nothing leaves before the pulse
    }
}

TEST_F(DriverTest, HalfStepSequenceOfEightPositiveSteps) {
    Ready(1);  // phase mode, half-step table
    Call(kSetMotorCurrent, {0x0E});
    pc.ClearRecords();
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(PhaseStep(2, 0));
    std::vector<uint8_t> patterns;
    // Axis 2's pattern sits in bits 2 and 3, and each pattern holds for two half steps. The writes
    // to 0x252, masked with the current setting 0x0E, come to 12, 14, 2, 14 and repeat.
    for (uint8_t v : WritesTo(0x250)) patterns.push_back((v >> 2) & 3);
    EXPECT_THAT(patterns, ElementsAre(1, 1, 3, 3, 2, 2, 0, 0));
    EXPECT_THAT(WritesTo(0x252), ElementsAre(12 & 0x0E, 15 & 0x0E, 3 & 0x0E, 15 & 0x0E, 12 & 0x0E, 15 & 0x0E,
                                             3 & 0x0E, 15 & 0x0E));
    EXPECT_EQ(g.out.phaseIndex[1], 0);
}

TEST_F(DriverTest, PhaseStepsBackwardsKeepTheOtherAxesAndTheAuxOutputs) {
    Ready(0);  // full-step table
    Call(kSetAuxOutput, {2, 1});
    g.out.port0Image |= 0x03;  // axis 1's pattern
    pc.ClearRecords();
    // A backward step from index 0 wraps to 7. The pattern there is 2, which is 0x20 in axis 3's
    // bits 4 and 5, so the first write is 0xA3.
    g.out.direction[2] = kNegative;
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(PhaseStep(3, 0));
    // Indices 7, 6, 5, 4 of the negative patterns 0 1 3 2 0 1 3 2.
    EXPECT_THAT(WritesTo(0x250), ElementsAre(0x80 | 0x20 | 0x03, 0x80 | 0x30 | 0x03, 0x80 | 0x10 | 0x03, 0x80 | 0x03));
}

TEST_F(DriverTest, PhaseModeNeverStepsAxisFour) {
    Ready(1);
    // A refused step must leave the count as well as the position, or the two would record motion
    // that was never output.
    g.move.count[3] = 5;
    EXPECT_FALSE(PhaseStep(4, 0));
    StepAxisPhaseMode(4, 0);
    EXPECT_TRUE(pc.writes.empty());
    EXPECT_EQ(g.move.count[3], 5u);
    EXPECT_EQ(g.pos.position[3], 0);
}

TEST_F(DriverTest, PhaseStepMeetsItsLimit) {
    Ready(1);
    g.out.direction[0] = kNegative;
    EXPECT_FALSE(PhaseStep(1, 0x01));
    EXPECT_EQ(g.move.status, 1);
    EXPECT_TRUE(pc.writes.empty());
}

}  // namespace
}  // namespace qv::vexlin::test
