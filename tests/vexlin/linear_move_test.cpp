// Straight moves: interpolation, limits, stops, keys, ramps, refusals.
#include <gmock/gmock.h>

#include "tests/vexlin/motion_fixture.h"

namespace qv::vexlin::test {
namespace {

using ::testing::ElementsAre;

TEST_F(MotionTest, TwoAxesInterleaveEvenlyAndEndTogether) {
    CallResult r = Move(1000, 500, 0, 0);
    EXPECT_EQ(r.Field(4), 0u);
    EXPECT_EQ(r.Signed(0), 0);
    EXPECT_EQ(r.Signed(1), 0);
    EXPECT_EQ(pc.motor[0], 1000);
    EXPECT_EQ(pc.motor[1], 500);
    // Axis 2 steps with every second step of axis 1, from the first on.
    int axis1 = 0;
    int axis2 = 0;
    for (const auto& s : pc.steps) {
        if (s.axis == 1) ++axis1;
        if (s.axis == 2) {
            ++axis2;
            ASSERT_EQ(axis1, 2 * axis2 - 1) << "axis 2 step " << axis2;
        }
    }
    EXPECT_EQ(axis1, 1000);  // axis 2's last step came one tick before the end
}

TEST_F(MotionTest, NegativeMoveOfOneAxis) {
    CallResult r = Move(0, 0, -200, 0);
    EXPECT_EQ(r.Field(4), 0u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(r.Signed(i), 0);
    EXPECT_EQ(pc.motor[2], -200);
    EXPECT_EQ(Positions(), (std::vector<int32_t>{0, 0, -200, 0}));
}

TEST_F(MotionTest, LimitSwitchStopsAtOnceAndLeavesTheRest) {
    const struct {
        int axis;
        int64_t count;
        uint8_t limitBit;
        uint32_t status;
    } cases[] = {{1, 100, 0x02, 2}, {2, -100, 0x04, 3}, {3, 100, 0x20, 6}, {4, -100, 0x40, 7}};
    for (const auto& c : cases) {
        Reload();
        SetUp();
        pc.LimitAfterSteps(c.axis, 30, c.limitBit);
        int64_t counts[4] = {};
        counts[c.axis - 1] = c.count;
        CallResult r = Move(counts[0], counts[1], counts[2], counts[3]);
        EXPECT_EQ(r.Field(4), c.status) << c.axis;
        EXPECT_EQ(r.Signed(c.axis - 1), c.count > 0 ? 70 : -70) << c.axis;
        EXPECT_EQ(pc.motor[c.axis - 1], c.count > 0 ? 30 : -30);
    }
}

TEST_F(MotionTest, LimitOnTheOtherSideDoesNotStopTheMove) {
    pc.SetPort0Inputs(0x01);  // axis 1 negative limit
    CallResult r = Move(50, 0, 0, 0);
    EXPECT_EQ(r.Field(4), 0u);
    EXPECT_EQ(pc.motor[0], 50);
}

TEST_F(MotionTest, FeedHoldPausesAndTheMoveCompletes) {
    Call(kSetFeedHoldMode, {1});
    pc.ScheduleStop(pc.Now() + 5'000'000, pc.Now() + 25'000'000);
    CallResult r = Move(300, 0, 0, 0);
    EXPECT_EQ(r.Field(4), 0u);
    EXPECT_EQ(r.Signed(0), 0);
    EXPECT_EQ(pc.motor[0], 300);
    // No step while the stop input was held.
    const int64_t start = pc.steps.front().ns;
    for (const auto& s : pc.steps) {
        EXPECT_FALSE(s.ns > start + 6'000'000 && s.ns < start + 24'000'000) << s.ns;
    }
}

// A feed hold is the operator's pause: however long the stop input is held
// (half a minute here, far beyond any poll budget), the move, straight or
// circular, waits and then completes. A key press still ends it.
TEST_F(MotionTest, AFeedHoldLastsUntilReleasedOrAKeyEndsIt) {
    constexpr int64_t kSecond = 1'000'000'000;
    const struct Case {
        const char* name;
        bool arc;
        int64_t key;      // when a key is typed during the hold, from the hold's start; 0 none
        uint32_t status;
    } cases[] = {{"straight move, released after half a minute", false, 0, 0},
                 {"arc, released after half a minute", true, 0, 0},
                 {"straight move, a key during the hold", false, 20 * kSecond, kStatusKey},
                 {"arc, the Space bar during the hold", true, 20 * kSecond, kStatusSpaceBar}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reload();
        SetUp();
        Call(kSetFeedHoldMode, {1});
        const int64_t holdFrom = pc.Now() + 5'000'000;
        pc.ScheduleStop(holdFrom, holdFrom + 30 * kSecond);
        if (c.key != 0) pc.TypeKey(c.arc ? 0x39 : 0x1E, holdFrom + c.key);
        CallResult r = c.arc ? Call(kArcMove, {0, -40, 40, -40, 1}) : Move(300, 0, 0, 0);
        const uint32_t status = r.Field(c.arc ? 5 : 4);
        EXPECT_EQ(status, c.status);
        if (c.status == 0) {
            EXPECT_GE(pc.Now(), holdFrom + 30 * kSecond);
            EXPECT_EQ(pc.motor[0], c.arc ? 40 : 300);
        } else {
            EXPECT_LT(pc.Now(), holdFrom + 30 * kSecond);
        }
    }
}

TEST_F(MotionTest, StopInputWithoutFeedHoldEndsTheMove) {
    pc.ScheduleStop(pc.Now() + 5'000'000, pc.Now() + 25'000'000);
    CallResult r = Move(300, 0, 0, 0);
    EXPECT_EQ(r.Field(4), kStatusStopInput);
    EXPECT_GT(r.Signed(0), 0);
    EXPECT_EQ(r.Signed(0) + pc.motor[0], 300);
}

TEST_F(MotionTest, KeysAbortButReleasesDoNot) {
    const struct {
        uint8_t key;
        uint32_t status;
    } cases[] = {{0x39, kStatusSpaceBar}, {0x1E, kStatusKey}, {0x9E, 0}, {0xB9, 0}};
    for (const auto& c : cases) {
        Reload();
        SetUp();
        pc.TypeKey(c.key, pc.Now() + 3'000'000);
        CallResult r = Move(0, 100, 0, 0);
        EXPECT_EQ(r.Field(4), c.status) << int(c.key);
        EXPECT_EQ(r.Signed(1) + pc.motor[1], 100);
        EXPECT_EQ(r.Signed(1) == 0, c.status == 0);
        EXPECT_TRUE(pc.mouseOn);
        EXPECT_FALSE(pc.filterHooked);
    }
}

TEST_F(MotionTest, SpeedZeroIsRefusedWithTheSettingsKept) {
    Call(kSetStepMode, {2});
    g.timing.speedCount = 0;
    const uint16_t timer = g.card.stepTimer;
    pc.ClearRecords();
    CallResult r = Move(10, 20, 30, 40);
    EXPECT_EQ(r.Field(4), kStatusRefused);
    EXPECT_EQ(r.Signed(0), 10);
    EXPECT_EQ(r.Signed(3), 40);
    EXPECT_EQ(g.timing.speedCount, 0);
    EXPECT_EQ(g.timing.stepMode, 1);
    EXPECT_EQ(g.card.stepTimer, timer);
    EXPECT_FALSE(g.timing.rampEnable);
    EXPECT_THAT(TouchedBesidesMouse(), ::testing::IsEmpty());
}

TEST_F(MotionTest, CountsBeyond32BitsAreRefusedWithoutMotion) {
    g.pos.position[0] = -2'000'000'000;
    g.pos.position[1] = 2'000'000'000;
    Call(kSetAbsoluteMode, {1});
    struct Case {
        int64_t a1, a2;
        uint16_t stepMode;
    };
    // Target minus position: 4e9 on axis 1, then -4e9 on axis 2.
    for (const Case c : {Case{2'000'000'000, 2'000'000'000, 1}, Case{-2'000'000'000, -2'000'000'000, 1}}) {
        pc.ClearRecords();
        CallResult r = Move(c.a1, c.a2, 0, 0);
        EXPECT_EQ(r.Field(4), kStatusRefused);
        EXPECT_EQ(r.Signed(0), static_cast<int32_t>(c.a1));
        EXPECT_TRUE(pc.steps.empty());
    }
    Call(kSetAbsoluteMode, {0});
    Call(kSetStepMode, {4});  // four ticks a step: 2^30 x 4 is past 2^31
    for (const Case c : {Case{1 << 30, 1, 4}, Case{INT32_MIN, 0, 4}}) {
        pc.ClearRecords();
        CallResult r = Move(c.a1, c.a2, 0, 0);
        EXPECT_EQ(r.Field(4), kStatusRefused) << c.a1;
        EXPECT_THAT(TouchedBesidesMouse(), ::testing::IsEmpty());
    }
}

TEST_F(MotionTest, AbsoluteTargetsMoveTheDifferenceAndAnswerRelative) {
    Call(kSetPositions, {100, -50, 0, 0});
    Call(kSetAbsoluteMode, {1});
    CallResult r = Move(150, -80, 0, 0);
    EXPECT_EQ(r.Field(4), 0u);
    EXPECT_EQ(r.Signed(0), 0);
    EXPECT_EQ(pc.motor[0], 50);
    EXPECT_EQ(pc.motor[1], -30);
    EXPECT_EQ(Positions(), (std::vector<int32_t>{150, -80, 0, 0}));
}

TEST_F(MotionTest, EmptyMoveWritesDirectionsAndNoPulse) {
    CallResult r = Move(0, 0, 0, 0);
    EXPECT_EQ(r.Field(4), 0u);
    EXPECT_TRUE(pc.steps.empty());
    EXPECT_THAT(WritesTo(0x250), ElementsAre(0x00));
}

TEST_F(MotionTest, PhaseModeNeverMovesAxisFour) {
    Call(kSetOutputMode, {1});
    CallResult r = Move(8, 0, 0, 25);
    EXPECT_EQ(r.Field(4), 0u);
    EXPECT_EQ(r.Signed(3), 0);
    EXPECT_EQ(Positions(), (std::vector<int32_t>{8, 0, 0, 0}));
    EXPECT_TRUE(WritesTo(0x254).empty());
    for (uint8_t v : WritesTo(0x250)) EXPECT_EQ(v & 0xC0, 0);
}

TEST_F(MotionTest, SingleAxisRunsWithoutSubdivisionAndPutsTheSettingsBack) {
    Call(kSetOutputMode, {2});
    Call(kSetStepMode, {3});
    Call(kSetSpeed, {800});  // quartered to 200 for four ticks a step
    pc.ClearRecords();
    CallResult r = Move(0, 40, 0, 0);
    EXPECT_EQ(r.Field(4), 0u);
    // One tick a step at the full count.
    std::vector<uint8_t> low = WritesTo(0x258);
    ASSERT_FALSE(low.empty());
    EXPECT_EQ(low[0], 800 & 0xFF);
    EXPECT_EQ(g.timing.speedCount, 200);
    EXPECT_EQ(g.timing.stepMode, 2);
    // Two axes: two ticks for each step of the longer in step mode 3.
    pc.ClearRecords();
    Move(10, 5, 0, 0);
    EXPECT_EQ(WritesTo(0x258).size(), 2u * 2u * 10u);
}

// Periods of the step timer, one for each tick.
std::vector<uint16_t> Periods(const std::vector<uint8_t>& bytes) {
    std::vector<uint16_t> out;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) out.push_back(static_cast<uint16_t>(bytes[i] | bytes[i + 1] << 8));
    return out;
}

TEST_F(MotionTest, RampPeriodsRiseAndFallSymmetrically) {
    Call(kBuildRampTable, {1000, 5000, 50000});
    Call(kSetSpeed, {400});  // the table's end speed
    CallResult r = Move(0, 0, 2000, 0);
    EXPECT_EQ(r.Field(4), 0u);
    std::vector<uint16_t> periods = Periods(WritesTo(0x258));
    ASSERT_EQ(periods.size(), 2000u);
    EXPECT_EQ(periods.front(), 2000);
    EXPECT_EQ(*std::min_element(periods.begin(), periods.end()), 400);
    // After the start count the levels visited, in order, read the same both
    // ways: down to the first level, where the move ends.
    std::vector<uint16_t> levels;
    for (uint16_t p : periods) {
        if (levels.empty() || levels.back() != p) levels.push_back(p);
    }
    levels.erase(levels.begin());
    std::vector<uint16_t> reversed(levels.rbegin(), levels.rend());
    EXPECT_EQ(levels, reversed);
    EXPECT_GT(levels.size(), 40u);
}

TEST_F(MotionTest, KeyDuringARampedMoveDecelerates) {
    Call(kBuildRampTable, {1000, 5000, 50000});
    Call(kSetSpeed, {400});
    pc.TypeKey(0x39, pc.Now() + 150'000'000);
    CallResult r = Move(0, 0, 20000, 0);
    EXPECT_EQ(r.Field(4), kStatusSpaceBar);
    std::vector<uint16_t> periods = Periods(WritesTo(0x258));
    EXPECT_EQ(periods.back(), g.timing.rampCount[1]);  // back down the ramp before it stops
    EXPECT_EQ(r.Signed(2) + pc.motor[2], 20000);
}

}  // namespace
}  // namespace qv::vexlin::test
