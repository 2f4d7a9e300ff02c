// The call interface: answers, block copies, the guards around every call.
#include <gmock/gmock.h>

#include "tests/vexlin/driver_fixture.h"

namespace qv::vexlin::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The return value tells whether the call was accepted; the version itself comes back in the first
// word of the block.
TEST_F(DriverTest, VersionIsAnsweredInTheBlockWithAxZero) {
    CallResult r = Call(kGetDriverVersion);
    EXPECT_EQ(r.answer, 0);
    EXPECT_EQ(r.Field(0), 95u);
}

// The 0x5A filling shows any byte the driver writes back. The bytes 0xA7 and 0xA8 switch the mouse
// port off and on at the keyboard controller, the guard that even an empty function gets.
TEST_F(DriverTest, EmptyFunctionsTouchOnlyTheMousePortAndLeaveTheBlock) {
    for (uint16_t function : {1, 18}) {
        pc.ClearRecords();
        uint8_t block[kBlockSize];
        std::memset(block, 0x5A, sizeof block);
        EXPECT_EQ(VexlinCall(function, block, kBlockSize), 0);
        for (uint8_t b : block) ASSERT_EQ(b, 0x5A);
        EXPECT_THAT(WritesTo(0x64), ElementsAre(0xA7, 0xA8)) << function;
        EXPECT_THAT(TouchedBesidesMouse(), IsEmpty());
        EXPECT_FALSE(pc.filterHooked);
    }
}

// The number is checked before the guards go up, so not even the mouse port is switched.
TEST_F(DriverTest, FunctionAboveTheTableAnswers50AndTouchesNothing) {
    for (uint16_t function : {28, 255, 0xFFFF}) {
        uint8_t block[kBlockSize];
        std::memset(block, 0x5A, sizeof block);
        EXPECT_EQ(VexlinCall(function, block, kBlockSize), kAnswerNoFunction);
        for (uint8_t b : block) ASSERT_EQ(b, 0x5A);
    }
    EXPECT_FALSE(pc.touched.any());
    EXPECT_EQ(pc.mouseSwitches, 0);
}

// The version takes the first two bytes. The rest must keep its filling, both the part within the
// 40 bytes and the part beyond them.
TEST_F(DriverTest, LengthAbove40CopiesOnly40BytesEachWay) {
    uint8_t block[200];
    std::memset(block, 0x5A, sizeof block);
    block[0] = 0;
    VexlinCall(kGetDriverVersion, block, sizeof block);
    EXPECT_EQ(block[0], 95);
    for (size_t i = 2; i < sizeof block; ++i) ASSERT_EQ(block[i], 0x5A) << i;
}

// The driver works on its own copy of the block, which outlives the call. With length 0 that copy
// is neither filled nor handed back, so the old 2000 is halved to 1000 again.
TEST_F(DriverTest, ZeroLengthRunsOnThePreviousBlockAndCopiesNothingBack) {
    Call(kSetSpeed, {2000});
    ASSERT_EQ(g.timing.speedCount, 1000);  // halved in step mode 2
    uint8_t block[kBlockSize] = {0x10, 0x27};  // 10000, never read
    EXPECT_EQ(VexlinCall(kSetSpeed, block, 0), 0);
    EXPECT_EQ(g.timing.speedCount, 1000);  // the kept 2000 again, not 10000
    uint8_t version[kBlockSize] = {};
    VexlinCall(kGetDriverVersion, version, 0);
    EXPECT_EQ(version[0], 0);
}

// 0x1E is a key going down and 0x9E the same key coming up. The driver keeps both while its filter
// is in place; a key after the call must reach programs again.
TEST_F(DriverTest, KeysDuringACallStayWithTheDriverAndTheGuardsComeOff) {
    pc.TypeKey(0x1E, 20'000'000);  // during the card test, with interrupts off
    pc.TypeKey(0x9E, 20'000'001);
    EXPECT_EQ(Detect(), 3u);
    EXPECT_THAT(pc.keysReachingPrograms, IsEmpty());
    EXPECT_EQ(g.shell.lastScanCode, 0x9E);
    EXPECT_TRUE(pc.mouseOn);
    EXPECT_FALSE(pc.filterHooked);
    EXPECT_TRUE(pc.InterruptsEnabled());  // the caller's state came back
    pc.TypeKey(0x1F, pc.Now() + 1);
    pc.Advance(10);
    EXPECT_THAT(pc.keysReachingPrograms, ElementsAre(0x1F));
}

// The guard restores the state it found, so it must not simply switch interrupts on at the end.
TEST_F(DriverTest, InterruptsOffAtTheCallStayOff) {
    pc.SetInterruptsEnabled(false);
    Detect();
    EXPECT_FALSE(pc.InterruptsEnabled());
}

TEST_F(DriverTest, Win32ControlCodes) {
    struct Case {
        int32_t code;
        int32_t answer;
    };
    // These codes get their answer even without buffers. Codes 2 and 19 are refused although they
    // lie below 28.
    for (const Case c : {Case{0, 0}, Case{-1, 1}, Case{28, 50}, Case{-2, 50}, Case{2, 50}, Case{19, 50}}) {
        EXPECT_EQ(VexlinDeviceIoControl(c.code, nullptr, 0, nullptr, 0, nullptr), c.answer) << c.code;
    }
    uint8_t out[2] = {};
    // The 99 makes sure that the 2 checked below was written by the call.
    size_t returned = 99;
    EXPECT_EQ(VexlinDeviceIoControl(1, nullptr, 0, out, sizeof out, &returned), 1);
    EXPECT_EQ(out[0], 95);
    EXPECT_EQ(returned, 2u);

    ASSERT_EQ(Detect(), 3u);
    // Detection writes to ports as well, so its records are dropped before the output is checked.
    pc.ClearRecords();
    const uint8_t in[4] = {6, 0, 1, 0};  // output 6 on
    EXPECT_EQ(VexlinDeviceIoControl(5, in, sizeof in, nullptr, 0, nullptr), 1);
    EXPECT_THAT(WritesTo(0x252), ElementsAre(0x80));
}

// The handle is traced as eight hexadecimal digits.
TEST_F(DriverTest, TraceLines) {
    EXPECT_TRUE(VexlinDeviceInit());
    VexlinPmApiCall(0xC1234000);
    EXPECT_THAT(pc.traces, ElementsAre("VEXLIN installed\r\n", "VEXLIN: PM API call from VM C1234000\r\n"));
}

// The wait for the controller must have an end: with its input buffer full for good, the call
// still answers and the mouse ends up on.
TEST_F(DriverTest, MouseControllerThatStaysBusyDoesNotHoldTheCall) {
    pc.SetKbcInputFull(true);
    EXPECT_EQ(Call(kGetDriverVersion).Field(0), 95u);
    EXPECT_TRUE(pc.mouseOn);
}

}  // namespace
}  // namespace qv::vexlin::test
