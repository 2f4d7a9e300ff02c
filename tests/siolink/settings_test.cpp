// Rate, framing and flow control of an open port, as the device side sees
// them. A pseudo-terminal forces 8 bits without parity, so word length and
// parity show only in what the library accepts and refuses.
#include "tests/siolink/siolink_pty.h"

namespace siolink::test {
namespace {

class SiolinkSettings : public SiolinkPty {
protected:
    void SetUp() override {
        SiolinkPty::SetUp();
        ASSERT_EQ(SioReset(kPort, 1024, 1024), 0);
    }
};

TEST_F(SiolinkSettings, BaudCodesAreTheTableBelowTenAndTheRateAbove) {
    struct Case {
        uint32_t code;
        uint32_t rate;
    } cases[] = {{0, 110},       {1, 300},       {2, 1200},      {3, 2400},     {4, 4800},
                 {5, 9600},      {6, 19200},     {7, 38400},     {8, 57600},    {9, 115200},
                 {10, 10},       {1000, 1000},   {250000, 250000}};
    for (const auto& c : cases) {
        EXPECT_EQ(SioBaud(kPort, c.code), 1) << c.code;
        EXPECT_EQ(Line().c_ospeed, c.rate) << c.code;
    }
}

TEST_F(SiolinkSettings, ARefusedRateAnswers0AndTheLineKeepsItsRate) {
    ASSERT_EQ(SioBaud(kPort, 7), 1);
    for (uint32_t code : {0xFFFFFFFFu, 0x80000000u, 99999999u}) {
        EXPECT_EQ(SioBaud(kPort, code), 0) << code;
        EXPECT_EQ(Line().c_ospeed, 38400u) << code;
    }
    // The refusal does not stick to later changes.
    EXPECT_EQ(SioParms(kPort, 0, 2, 8), 0);
    EXPECT_NE(Line().c_cflag & CSTOPB, 0u);
}

TEST_F(SiolinkSettings, ParmsTakesTheSystemsCodesAndRefusesWhatTheLineCannotDo) {
    struct Case {
        int32_t parity, stopBits, wordLength;
        int32_t result;
        bool twoStops;  // the line's stop bits afterwards
    } cases[] = {
        {0, 2, 8, 0, true},     {2, 0, 7, 0, false},   {1, 2, 5, 0, true},    {3, 0, 8, 0, false},
        {4, 0, 8, 0, false},    {0, 1, 8, -103, false},  // one and a half stop bits
        {0, 0, 9, -103, false}, {5, 0, 8, -103, false}, {0, 3, 8, -103, false},
        {0x100, 0x102, 0x108, 0, true},  // the low byte of each
    };
    for (const auto& c : cases) {
        ASSERT_EQ(SioParms(kPort, 0, 0, 8), 0);
        EXPECT_EQ(SioParms(kPort, c.parity, c.stopBits, c.wordLength), c.result)
            << c.parity << "," << c.stopBits << "," << c.wordLength;
        EXPECT_EQ((Line().c_cflag & CSTOPB) != 0, c.twoStops)
            << c.parity << "," << c.stopBits << "," << c.wordLength;
    }
}

TEST_F(SiolinkSettings, FlowLettersSwitchHandshakeAndAnyOtherReappliesUnchanged) {
    struct Case {
        int32_t letter;
        bool rtsCts, xonXoff;
    } cases[] = {{'H', true, false}, {'Z', true, false}, {'S', false, true},
                 {'h', false, true},  // letters are exact
                 {'N', false, false}, {0x100 + 'H', true, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(SioFlow(kPort, c.letter), 0) << c.letter;
        termios2 t = Line();
        EXPECT_EQ((t.c_cflag & CRTSCTS) != 0, c.rtsCts) << c.letter;
        EXPECT_EQ((t.c_iflag & (IXON | IXOFF)) == (IXON | IXOFF), c.xonXoff) << c.letter;
    }
    // Flow control survives a rate change.
    ASSERT_EQ(SioBaud(kPort, 9), 1);
    EXPECT_NE(Line().c_cflag & CRTSCTS, 0u);
}

TEST_F(SiolinkSettings, ASettingsChangeKeepsTheBytesWaiting) {
    DeviceSends("abc");
    ASSERT_EQ(SioBaud(kPort, 9), 1);
    ASSERT_EQ(SioParms(kPort, 0, 0, 8), 0);
    EXPECT_EQ(SioRxQue(kPort), 3);
}

TEST_F(SiolinkSettings, AReopenStartsAgainFrom19200AndNoFlowControl) {
    ASSERT_EQ(SioBaud(kPort, 9), 1);
    ASSERT_EQ(SioFlow(kPort, 'H'), 0);
    ASSERT_EQ(SioDone(kPort), 1);
    ASSERT_EQ(SioReset(kPort, 1024, 1024), 0);
    EXPECT_EQ(Line().c_ospeed, 19200u);
    EXPECT_EQ(Line().c_cflag & CRTSCTS, 0u);
}

}  // namespace
}  // namespace siolink::test
