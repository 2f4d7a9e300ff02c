// Inputs, auxiliary outputs and motor current by output mode.
#include <gmock/gmock.h>

#include "tests/vexlin/driver_fixture.h"

namespace qv::vexlin::test {
namespace {

using ::testing::ElementsAre;

TEST_F(DriverTest, ReadInputsOnTheCardTakesPort1AsReadAndPort0Inverted) {
    Ready(3);
    pc.SetPort0Inputs(0x05);  // axis 1 negative and axis 2 negative limits
    pc.SetPort1Inputs(0x0A);
    CallResult r = Call(kReadInputs);
    // Port 1 bits 0-5 as read: inputs 1 and 3 read low, pulses and index idle high.
    EXPECT_EQ(r.Field(0) >> 8, 0x35u);
    EXPECT_EQ(r.Field(0) & 0xFF, 0x05u);  // the timer output reads high: bit 7 clear
    EXPECT_EQ(r.Field(1), 0u);
    pc.SetStopInput(true);
    EXPECT_EQ(Call(kReadInputs).Field(1), 1u);
}

TEST_F(DriverTest, ReadInputsInStepDirectionModeKeepsSixLimitBits) {
    Ready(2);
    pc.SetPort0Inputs(0x21);
    CallResult r = Call(kReadInputs);
    EXPECT_EQ(r.Field(0), 0x21u);
    EXPECT_EQ(r.Field(1), 0u);
    pc.SetStopInput(true);
    r = Call(kReadInputs);
    EXPECT_EQ(r.Field(0), 0x21u);  // the stop input's bit is not among them
    EXPECT_EQ(r.Field(1), 1u);
}

struct AuxCase {
    uint8_t mode;
    uint16_t output;
    uint16_t state;
    uint16_t port;  // 0: nothing written
    uint8_t value;
};

TEST_F(DriverTest, SetAuxOutputByMode) {
    const AuxCase cases[] = {
        {2, 1, 1, 0x252, 0x04}, {2, 5, 1, 0x252, 0x40}, {2, 6, 1, 0x252, 0x80}, {2, 0, 1, 0x252, 0x80},
        {3, 200, 1, 0x252, 0x80},
        {2, 2, 3, 0x252, 0x08},  // only bit 0 of the state counts
        {2, 2, 2, 0x252, 0x00},
        {1, 1, 1, 0x250, 0x40}, {1, 2, 1, 0x250, 0x80}, {1, 3, 1, 0, 0}, {0, 6, 1, 0, 0},
    };
    for (const AuxCase& c : cases) {
        Reload();
        Ready(c.mode);
        Call(kSetAuxOutput, {c.output, c.state});
        std::vector<sim::PortWrite> card;
        for (const auto& w : pc.writes) {
            if (w.port != 0x64) card.push_back(w);
        }
        if (c.port == 0) {
            EXPECT_TRUE(card.empty()) << int(c.mode) << " " << c.output;
            continue;
        }
        ASSERT_EQ(card.size(), 1u) << int(c.mode) << " " << c.output;
        EXPECT_EQ(card[0].port, c.port) << c.output;
        EXPECT_EQ(card[0].value, c.value) << int(c.mode) << " " << c.output << " " << c.state;
    }
}

TEST_F(DriverTest, AuxOutputsKeepEachOtherAndTheMotorCurrent) {
    Ready(2);
    Call(kSetMotorCurrent, {0xFF});
    Call(kSetAuxOutput, {1, 1});
    Call(kSetAuxOutput, {6, 1});
    Call(kSetAuxOutput, {1, 0});
    EXPECT_THAT(WritesTo(0x252), ElementsAre(0x03, 0x07, 0x87, 0x83));
}

TEST_F(DriverTest, MotorCurrentInPhaseModeFiltersByTheAxisCurrentState) {
    Ready(1);
    g.out.currentState[0] = 0x00;  // no state yet: all four bits
    g.out.currentState[1] = 0x03;  // low pair only
    g.out.currentState[2] = 0x0C;  // high pair only
    Call(kSetMotorCurrent, {0x0E});
    EXPECT_THAT(WritesTo(0x251), ElementsAre(0x0E));
    EXPECT_THAT(WritesTo(0x252), ElementsAre(0x02));
    EXPECT_THAT(WritesTo(0x253), ElementsAre(0x0C));
    EXPECT_TRUE(WritesTo(0x254).empty());  // no fourth phase axis
}

}  // namespace
}  // namespace qv::vexlin::test
