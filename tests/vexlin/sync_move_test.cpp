// Moves clocked by external pulses after the index pulse.
#include <gmock/gmock.h>

#include "tests/vexlin/motion_fixture.h"

namespace qv::vexlin::test {
namespace {

// The arguments are four signed axis distances, the pulse count to spread them over and the index
// count. Over 20 pulses axis 1 averages a step every 2 pulses and axis 2 one every 4. The fields
// come back as what is left to do, so a finished move returns zeros.
TEST_F(MotionTest, SyncMoveSpreadsTheStepsOverThePulses) {
    pc.SetIndexPeriod(2'000'000);
    pc.SetExternalPulsePeriod(100'000);
    CallResult r = Call(kSyncMove, {10, -5, 0, 0, 20, 3});
    EXPECT_EQ(r.Field(6), 0u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(r.Signed(i), 0) << i;
    EXPECT_EQ(r.Field(5), 0u);
    EXPECT_EQ(pc.motor[0], 10);
    EXPECT_EQ(pc.motor[1], -5);
    // 20 pulses of 100 us after the index and three more: about 2.3 ms of steps.
    EXPECT_NEAR(static_cast<double>(pc.steps.back().ns - pc.steps.front().ns), 1.9e6, 0.2e6);
}

TEST_F(MotionTest, SyncMoveWhoseMasterIsNotAboveEveryAxisIsRefused) {
    pc.SetIndexPeriod(2'000'000);
    pc.SetExternalPulsePeriod(100'000);
    // The master must exceed the largest distance, here 10, so an equal 10 is refused, and -20 is
    // too despite its size. A refusal returns the arguments unchanged and touches no motion port.
    for (int64_t master : {10, 9, 0, -20}) {
        pc.ClearRecords();
        CallResult r = Call(kSyncMove, {10, 0, -3, 0, master, 2});
        EXPECT_EQ(r.Field(6), kStatusRefused) << master;
        EXPECT_EQ(r.Signed(0), 10);
        EXPECT_EQ(r.Signed(4), static_cast<int32_t>(master));
        EXPECT_EQ(r.Field(5), 2u);
        EXPECT_THAT(TouchedBesidesMouse(), ::testing::IsEmpty());
    }
}

TEST_F(MotionTest, SyncMoveWithoutIndexPulseEndsAndAKeyEndsItsWait) {
    CallResult r = Call(kSyncMove, {10, 0, 0, 0, 20, 1});
    EXPECT_EQ(r.Field(6), kStatusRefused);  // no index pulse came
    EXPECT_EQ(r.Signed(0), 10);
    EXPECT_TRUE(pc.steps.empty());
    // The key is due 1 ms into the second wait, well after the first call has ended by itself.
    pc.TypeKey(0x10, pc.Now() + 1'000'000);
    r = Call(kSyncMove, {10, 0, 0, 0, 20, 1});
    EXPECT_EQ(r.Field(6), kStatusKey);
    EXPECT_TRUE(pc.steps.empty());
}

}  // namespace
}  // namespace qv::vexlin::test
