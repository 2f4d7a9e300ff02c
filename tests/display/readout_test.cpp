#include "app/display/readout.h"

#include <gtest/gtest.h>

#include "app/config/state.h"
#include "app/display/modal_status.h"
#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/machine/state.h"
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
        ShowReadout();  // as the window shows it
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
    EXPECT_FLOAT_EQ(gDisplay.AGraphPos, 90);  // the A axis follows the machine too
    ShowReadout();  // as the window shows it
    EXPECT_EQ(gDisplay.lblCounterA, "90.0000");
    UpdateDRO(1);
    EXPECT_EQ(clock.PumpCount(), 1);
}

TEST_F(ReadoutTest, TextsOfTheCounters) {
    struct Case {
        float value;
        const char* units;
        const char* shown;
    } cases[] = {
        {0.00004f, "I", "0.0000"},   {0.00006f, "I", "0.0001"},  {-0.5f, "M", "-0.500"},
        {1.5f, "I", "1.5000"},       {-0.25f, "I", "-0.2500"},   {12.34567f, "I", "12.3457"},
        {25.4f, "M", "25.400"},      {25.4f, "m", "25.400"},     {-0.00004f, "I", "0.0000"},
        {-0.0004f, "M", "0.000"},    {-0.0f, "I", "0.0000"},     {1234.5f, "I", "1234.5000"},
        {-0.00005f, "I", "-0.0001"},  // halves away from zero
        {1.5f, "", "1.5"},           {-0.25f, "X", "-0.25"},     {0, "", "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadoutText(c.value, c.units), c.shown) << c.value << " " << c.units;
}

// The shown position is kept: a G92 reads it.
TEST_F(ReadoutTest, KeepsTheShownPosition) {
    gParams.Units = "m";
    gDisplay.MachineMode = 0;
    gDisplay.XGraphPos = 2;
    gLink.XOffset = 1;
    gDisplay.AGraphPos = 10;
    gLink.AOffset = -10;
    UpdateDRO(0);
    ShowReadout();  // as the window shows it
    EXPECT_EQ(gDisplay.lblCounterX, "3.000");
    EXPECT_FLOAT_EQ(gDisplay.XDisplayPos, 3);
    EXPECT_FLOAT_EQ(gDisplay.XGraphPos, 2);  // graphics only: the drawn tool stays
    ShowReadout();  // as the window shows it
    EXPECT_EQ(gDisplay.lblCounterA, "0.000");

    gDisplay.MachineMode = 1;
    gParams.Units = "i";
    gLink.mxpos = 1.25f;
    gLink.XOffset = -0.5f;
    UpdateDRO(0);
    ShowReadout();  // as the window shows it
    EXPECT_EQ(gDisplay.lblCounterX, "0.7500");
    EXPECT_FLOAT_EQ(gDisplay.XDisplayPos, 0.75f);
    EXPECT_FLOAT_EQ(gDisplay.XGraphPos, 0.75f);
}

// A run updates the read-out for every block; the captions are made when the
// window shows them, from the last update's values and units.
TEST_F(ReadoutTest, CaptionsAreMadeWhenShownFromTheLastUpdate) {
    gParams.Units = "i";
    gDisplay.XGraphPos = 1;
    UpdateDRO(0);
    gDisplay.XGraphPos = 2.5f;
    UpdateDRO(0);
    EXPECT_EQ(gDisplay.lblCounterX, "0.0000");  // not shown yet
    gParams.Units = "m";  // after the update: the kept value is in inches
    gDisplay.XGraphPos = 7;
    ShowReadout();
    EXPECT_EQ(gDisplay.lblCounterX, "2.5000");
    EXPECT_EQ(gDisplay.lblCounterY, "0.0000");
}

TEST_F(ReadoutTest, ModalLabels) {
    gParams.Units = "m";
    gInterp.CurLine = 12;
    gInterp.IncrementalMode = 1;
    gInterp.Plane = 2;
    gInterp.GCode = 3;
    gMachine.SpindleSpeed = 1200;
    UpdateModeDisplay();
    EXPECT_EQ(gDisplay.lblLineStat, "12");
    EXPECT_EQ(gDisplay.lblModeStat, "INC");
    EXPECT_EQ(gDisplay.lblUnitStat, "mm");
    EXPECT_EQ(gDisplay.lblPlaneStat, "XZ");
    EXPECT_EQ(gDisplay.lblMoveStat, "G03");
    EXPECT_EQ(gDisplay.lblRpmStat, "1200");
    EXPECT_EQ(gDisplay.lblLoopStat, "0");
    EXPECT_EQ(clock.PumpCount(), 1);  // the read-out pumps once

    // What has no text leaves its label alone; a plane code overrides Plane.
    struct Case {
        const char* name;
        int16_t incremental, plane, gcode;
        const char* units;
        const char* mode;
        const char* planeText;
        const char* move;
        const char* unit;
    } cases[] = {
        {"IncrementalMode 2", 2, 1, 1, "i", "ABS", "XY", "G01", "IN"},
        {"Plane 0", 0, 0, 0, "i", "ABS", "XY", "G00", "IN"},
        {"GCode 92", 0, 3, 92, "i", "ABS", "YZ", "G00", "IN"},
        {"GCode 18, units x", 0, 1, 18, "x", "ABS", "XZ", "G00", "IN"},
        {"GCode 17", 0, 3, 17, "I", "ABS", "XY", "G00", "IN"},
    };
    for (const Case& c : cases) {
        gInterp.IncrementalMode = c.incremental;
        gInterp.Plane = c.plane;
        gInterp.GCode = c.gcode;
        gParams.Units = c.units;
        UpdateModeDisplay();
        EXPECT_EQ(gDisplay.lblModeStat, c.mode) << c.name;
        EXPECT_EQ(gDisplay.lblPlaneStat, c.planeText) << c.name;
        EXPECT_EQ(gDisplay.lblMoveStat, c.move) << c.name;
        EXPECT_EQ(gDisplay.lblUnitStat, c.unit) << c.name;
    }

    // During a run the loop label is the run's; the next call after it shows "0".
    gDisplay.lblLoopStat = "3";
    gInterp.ProgramRunning = -1;
    UpdateModeDisplay();
    EXPECT_EQ(gDisplay.lblLoopStat, "3");
    gInterp.ProgramRunning = 0;
    UpdateModeDisplay();
    EXPECT_EQ(gDisplay.lblLoopStat, "0");
}

}  // namespace
}  // namespace qv
