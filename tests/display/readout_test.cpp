#include "app/display/readout.h"

#include <gtest/gtest.h>

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/link/state.h"
#include "tests/support/program_state.h"
#include "tests/support/test_clock.h"

namespace qv {
namespace {

class ReadoutTest : public ::testing::Test {
protected:
    void SetUp() override { test::ResetProgramState(); }
    test::TestClock clock;
};

TEST_F(ReadoutTest, WorkPositionInTheUnitsFormat) {
    struct Case {
        const char* units;
        int16_t machineMode;
        float machineX, graphX, offsetX;
        const char* shown;
    } cases[] = {
        {"i", 1, 1.23456f, 9, 0.5f, "1.7346"},     // machine position + offset, 4 places
        {"I", 1, -0.25f, 9, 0, "-0.2500"},
        {"m", 1, 12.3456f, 9, 100, "112.346"},      // 3 places in millimetres
        {"M", 1, 0, 9, 0, "0.000"},
        {"i", 0, 5, 0.125f, 1, "1.1250"},           // graphics only: the simulated tool
    };
    for (const auto& c : cases) {
        test::ResetProgramState();
        gParams.Units = c.units;
        gDisplay.MachineMode = c.machineMode;
        gDisplay.GraphicsMode = c.machineMode == 1 ? 0 : 1;
        gLink.mxpos = c.machineX;
        gDisplay.XGraphPos = c.graphX;
        gLink.XOffset = c.offsetX;
        UpdateDRO(0);
        EXPECT_EQ(gDisplay.lblCounterX, c.shown) << c.units << " mode " << c.machineMode;
    }
}

TEST_F(ReadoutTest, MachineModeMovesTheDrawnToolAndPumpsOnRequest) {
    gParams.Units = "i";
    gDisplay.MachineMode = 1;
    gLink.mxpos = 1;
    gLink.mypos = 2;
    gLink.mzpos = -0.5f;
    gLink.mapos = 90;
    gLink.YOffset = 1;
    gDisplay.AGraphPos = 7;
    UpdateDRO(0);
    EXPECT_EQ(clock.PumpCount(), 0);
    EXPECT_FLOAT_EQ(gDisplay.XGraphPos, 1);
    EXPECT_FLOAT_EQ(gDisplay.YGraphPos, 3);
    EXPECT_FLOAT_EQ(gDisplay.ZGraphPos, -0.5f);
    EXPECT_FLOAT_EQ(gDisplay.AGraphPos, 7);  // the A axis is not drawn
    EXPECT_EQ(gDisplay.lblCounterA, "90.0000");
    UpdateDRO(1);
    EXPECT_EQ(clock.PumpCount(), 1);
}

}  // namespace
}  // namespace qv
