// Keyboard and pendant jogs.
#include <gmock/gmock.h>

#include "tests/vexlin/motion_fixture.h"

namespace qv::vexlin::test {
namespace {

constexpr int64_t kMs = 1'000'000;
constexpr uint16_t kFast = 2000;  // 1 ms a step
constexpr uint16_t kSlow = 6000;

class JogTest : public MotionTest {
protected:
    CallResult KeyJog(uint8_t key, int64_t x = 0) { return Call(kKeyboardJog, {kFast, kSlow, key, x, 0, 0, 0}); }
    CallResult PendantJog() { return Call(kPendantJog, {kFast, kSlow, 0, 0, 0, 0}); }
    // A key pressed once the next call has hooked the keyboard, held `forNs`.
    void Press(uint8_t key, int64_t forNs) {
        pc.TypeKey(key, pc.Now() + 10'000);
        pc.TypeKey(static_cast<uint8_t>(key | 0x80), pc.Now() + 10'000 + forNs);
    }
};

TEST_F(JogTest, TapMovesTheJogStepCount) {
    Call(kSetJogStepCount, {0});
    EXPECT_EQ(g.jog.stepCount, 1);
    Call(kSetJogStepCount, {10});
    Press(0x4D, 50 * kMs);  // released during the debounce
    CallResult r = KeyJog(0x4D, 7);
    EXPECT_EQ(r.Signed(3), 17);
    EXPECT_EQ(pc.motor[0], 10);
    Press(0x4B, 50 * kMs);
    r = KeyJog(0x4B);
    EXPECT_EQ(r.Signed(3), -10);
}

TEST_F(JogTest, HoldMovesUntilTheReleaseAndFourTicksMore) {
    Press(0x48, 400 * kMs);  // axis 3 positive
    const int64_t release = pc.Now() + 10'000 + 400 * kMs;
    CallResult r = KeyJog(0x48);
    int after = 0;
    for (const auto& s : pc.steps) after += s.ns > release;
    EXPECT_EQ(after, 5);  // the tick that finds the key released, and four more
    EXPECT_GT(pc.motor[2], 200);
    EXPECT_EQ(r.Signed(5), pc.motor[2]);
    EXPECT_EQ(g.timing.speedCount, 200);  // the speed from before the jog
}

TEST_F(JogTest, KeypadPlusAndMinusPickTheSpeedForLaterJogs) {
    Press(0x4A, 20 * kMs);  // keypad minus: slow
    KeyJog(0x4A);
    EXPECT_EQ(g.jog.speedSelect, 1);
    pc.ClearRecords();
    Press(0x4D, 20 * kMs);
    KeyJog(0x4D);
    // The tap's ticks load the slow count.
    const std::vector<uint8_t> loads = WritesTo(0x258);
    EXPECT_NE(std::find(loads.begin(), loads.end(), kSlow & 0xFF), loads.end());
    Press(0x4E, 20 * kMs);
    KeyJog(0x4E);
    EXPECT_EQ(g.jog.speedSelect, 2);
}

TEST_F(JogTest, PhaseModeIgnoresTheAxisFourKeys) {
    Call(kSetOutputMode, {1});
    Press(0x05, 20 * kMs);
    CallResult r = KeyJog(0x05);
    EXPECT_EQ(r.Signed(6), 0);
    EXPECT_EQ(g.pos.position[3], 0);
}

TEST_F(JogTest, LimitStopsTheTap) {
    pc.SetPort0Inputs(0x02);  // axis 1 positive
    Press(0x4D, 20 * kMs);
    CallResult r = KeyJog(0x4D);
    EXPECT_EQ(r.Signed(3), 0);
    EXPECT_TRUE(pc.steps.empty());
}

TEST_F(JogTest, ContinuousJogEndsAtEnterAndWithoutKeysInTime) {
    Press(0x4D, 20 * kMs);
    pc.TypeKey(0x1C, pc.Now() + 400 * kMs);
    pc.TypeKey(0x9C, pc.Now() + 420 * kMs);
    CallResult r = KeyJog(0x9C);  // started by a release: keys until Enter
    EXPECT_EQ(r.Signed(3), 10);
    r = KeyJog(0x9C);  // no key ever: the wait gives up
    EXPECT_EQ(r.Signed(3), 0);
}

// The step pulse's width is timed on the PC timer. A card timer that reads
// high for good keeps the ticks coming, but once that wait has given up the
// held jog must end at once: every further step would spend the whole wait
// limit with interrupts off.
TEST_F(JogTest, HeldJogEndsWhenThePulseTimerGivesUp) {
    // The card test fails on such a timer; the driver runs on in output mode 0.
    Reload({.timerStuckHigh = true});
    EXPECT_EQ(Detect(), 0u);
    Call(kSetSpeed, {200});
    pc.FreezeTimersAt(pc.Now());
    Press(0x4D, 3'000 * kMs);
    const int64_t start = pc.Now();
    CallResult r = KeyJog(0x4D);
    EXPECT_TRUE(g.timing.timerFault);
    EXPECT_LE(pc.motor[0], 1);
    EXPECT_EQ(r.Signed(3), pc.motor[0]);
    EXPECT_LT(pc.Now() - start, 2'000 * kMs);
}

TEST_F(JogTest, EncodersCorrectTheReturnedPositions) {
    Call(kSetEncoderCheck, {5, 0x01, 1});
    pc.SetEncoderOffset(1, 100);
    pc.MissSteps(1, 3);
    Press(0x4D, 20 * kMs);
    CallResult r = KeyJog(0x4D);
    EXPECT_EQ(r.Signed(3), 7);  // three pulses were lost on the way
    EXPECT_EQ(g.encoder.axisMask, 0x01);
}

TEST_F(JogTest, JogResultsLeaveOutThePlayTakenUp) {
    Call(kSetBacklashState, {0, 0, 0, 0});
    Call(kSetBacklash, {4, 0, 0, 0});
    Press(0x4D, 20 * kMs);
    CallResult r = KeyJog(0x4D);
    EXPECT_EQ(r.Signed(3), 6);
    EXPECT_EQ(g.pos.pending[0], 4);
}

TEST_F(JogTest, PendantPortFromTheBiosWords) {
    const struct {
        uint16_t number;
        uint16_t answer;
    } cases[] = {{2, 0x278}, {7, 0x3BC}, {1, 0x378}, {3, 0x3BC}};
    for (const auto& c : cases) EXPECT_EQ(Call(kSelectPendantPort, {c.number}).Field(0), c.answer) << c.number;
    pc.SetBiosWord(0x40A, 0);
    EXPECT_EQ(Call(kSelectPendantPort, {2}).Field(0), 0u);
    EXPECT_EQ(g.jog.pendantPort, 0x3BC);  // unchanged
    pc.ClearRecords();
    pc.SetPendantStatus(0x3BC, 0xDF, pc.Now());  // speed button
    pc.SetPendantStatus(0x3BC, 0xFF, pc.Now() + 30 * kMs);
    PendantJog();
    for (size_t p = 0; p < pc.touched.size(); ++p) {
        if (!pc.touched.test(p)) continue;
        const bool allowed = p == 0x40 || p == 0x43 || p == 0x64 || (p >= 0x250 && p < 0x260) || (p >= 0x3BC && p < 0x3BF);
        EXPECT_TRUE(allowed) << std::hex << p;
    }
    EXPECT_THAT(WritesTo(0x3BC), ::testing::ElementsAre(0xFF));
}

TEST_F(JogTest, PendantSpeedButtonTogglesAndEnds) {
    pc.SetPendantStatus(0x378, 0xDF, 0);
    pc.SetPendantStatus(0x378, 0xFF, pc.Now() + 30 * kMs);
    CallResult r = PendantJog();
    EXPECT_EQ(r.Field(6), 0u);
    EXPECT_EQ(g.jog.speedSelect, 1);
    EXPECT_EQ(g.timing.speedCount, kFast);  // the jog speed of its start
    EXPECT_TRUE(pc.steps.empty());
}

TEST_F(JogTest, PendantTapAndEnter) {
    pc.SetPendantData(0x378, 0xFE, 0);  // axis 1 negative
    pc.SetPendantData(0x378, 0xFF, pc.Now() + 50 * kMs);
    CallResult r = PendantJog();
    EXPECT_EQ(r.Field(6), 0u);
    EXPECT_EQ(r.Signed(2), -10);
    EXPECT_EQ(pc.motor[0], -10);
    pc.TypeKey(0x1C, pc.Now() + 5 * kMs);
    r = PendantJog();
    EXPECT_EQ(r.Field(6), 1u);
}

}  // namespace
}  // namespace qv::vexlin::test
