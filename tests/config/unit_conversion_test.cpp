#include "app/config/unit_conversion.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/link/state.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"
#include "tests/support/test_clock.h"

namespace qv {
namespace {

class ConvertAllTest : public ::testing::Test {
protected:
    void SetUp() override { test::ResetProgramState(); }
    test::TestClock clock;
    test::RecordingScreen screen;
    test::ScriptedDialogs& dialogs = screen.dialogs;
};

TEST_F(ConvertAllTest, FactorsAndRounding) {
    struct Case {
        const char* from;
        const char* to;
        float value;
        float converted;
        float unitsFactor;
    };
    const Case cases[] = {
        {"I", "M", 10.0f, 254.0f, 1.0f / 25.4f},
        {"M", "I", 254.0f, 10.0f, 1.0f},
        {"i", "m", 10.0f, 254.0f, 1.0f / 25.4f},        // letters after a load
        {"I", "I", 1.2345678f, 1.234568f, 1.0f},
        {"M", "M", 1.2345678f, 1.23457f, 1.0f / 25.4f},
        {"", "M", 1.2345678f, 1.234568f, 1.0f / 25.4f},  // unknown pair: factor 1, six places
        {"I", "M", 0.1f, 2.54f, 1.0f / 25.4f},
        {"M", "I", 1.0f, 0.03937f, 1.0f},                // 0.0393700... to six places
        {"MM", "", -3.14159274f, -3.14159f, 1.0f},      // the letters are joined first: "MM"
        {"X", "", -3.14159274f, -3.141593f, 1.0f},      // no pair: factor 1, six places
    };
    for (const Case& c : cases) {
        SetUp();
        gParams.PrevUnits = c.from;
        gParams.Units = c.to;
        gParams.PartDimX = c.value;
        gParams.ToolNumberKey = 1;
        gParams.ToolDiameter[1] = c.value;
        gLink.mxpos = c.value;
        ConvertAll();
        EXPECT_FLOAT_EQ(gParams.PartDimX, c.converted) << c.from << c.to << " " << c.value;
        EXPECT_FLOAT_EQ(gParams.ToolDiameter[1], c.converted) << c.from << c.to;
        EXPECT_FLOAT_EQ(gLink.mxpos, c.converted) << c.from << c.to;
        EXPECT_FLOAT_EQ(gParams.UnitsFactor, c.unitsFactor) << c.from << c.to;
        EXPECT_EQ(gDisplay.GridDirty, -1);
    }
}

TEST_F(ConvertAllTest, ConvertsTheListedValuesOnly) {
    gParams.PrevUnits = "I";
    gParams.Units = "M";
    MachineParameterSet& p = gParams;
    for (float* v : {&p.PartDimY, &p.PartDimZ, &p.XDiagDistance, &p.ZDiagDistance, &p.XStartPos, &p.ZStartPos,
                     &p.XLimitPos, &p.ZLimitPos, &p.JogMeasuredMoves[1], &p.JogMeasuredMoves[6],
                     &gDisplay.XGraphPos, &gDisplay.ZGraphPos, &gLink.mypos, &gLink.mzpos, &gDisplay.WorkArea.ViewXMin,
                     &gDisplay.WorkArea.ViewYMax, &gInterp.XParam, &gInterp.LastZParam, &gLink.XTarget, &gLink.XOffset,
                     &gLink.YOffset, &gLink.ZOffset, &gInterp.CycleDepth, &gInterp.KParam, &gInterp.CrashWarnDepth})
        *v = 2.0f;
    // Not lengths of the conversion: the fourth axis turns in degrees, the
    // other words of a block are not all lengths (nor carried to a later
    // block), a pass depth is worked out afresh by each cycle.
    for (float* v : {&p.AStartPos, &p.ALimitPos, &p.XBacklash, &p.XScrewPitch, &p.MaxDepthPerPass,
                     &p.ToolChgClearance, &p.MinorGrid, &p.JogAMeasuredAxisMove, &p.ProbeSeekDistance,
                     &p.XDistRamped, &p.ToolDiameter[0], &p.ToolDiameter[2], &gLink.mapos, &gLink.AOffset,
                     &gInterp.AParam, &gInterp.LastAParam, &gLink.ATarget, &gInterp.QParam, &gInterp.PassDepth})
        *v = 2.0f;
    gDisplay.AGraphPos = 2.0f;
    gParams.ToolNumberKey = 1;
    gParams.ToolLength[1] = 2.0f;
    // A run's noted moves: where their blocks started and ended, and their
    // steps; the drawing kept at a contour's opening and a move drawn since.
    ContourMove noted;
    for (float* v : {noted.BlockStart, noted.BlockEnd}) std::fill(v, v + 4, 2.0f);
    KeptPathState& kept = gDisplay.KeptPath;
    kept.Kept = -1;
    kept.PenX = kept.PenY = kept.LastPenX = kept.LastPenY = 2.0f;
    std::fill(kept.PlotPos, kept.PlotPos + 4, 2.0f);
    std::fill(kept.GraphPos, kept.GraphPos + 4, 2.0f);
    kept.Since = {DrawnMove{2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 1, -1, 0}};
    noted.FeedRate = 2.0f;  // read from F in a unit of its own whatever the units
    noted.To[0] = 2000;
    gLink.ContourMoves = {noted, noted};

    ConvertAll();

    for (float v : {p.PartDimY, p.PartDimZ, p.XDiagDistance, p.ZDiagDistance, p.XStartPos, p.ZStartPos,
                    p.XLimitPos, p.ZLimitPos, p.JogMeasuredMoves[1], p.JogMeasuredMoves[6], gDisplay.XGraphPos,
                    gDisplay.ZGraphPos, gLink.mypos, gLink.mzpos, gDisplay.WorkArea.ViewXMin, gDisplay.WorkArea.ViewYMax,
                    gInterp.XParam, gInterp.LastZParam, gLink.XTarget, p.ToolLength[1], gLink.XOffset, gLink.YOffset,
                    gLink.ZOffset, gInterp.CycleDepth, gInterp.KParam, gInterp.CrashWarnDepth})
        EXPECT_FLOAT_EQ(v, 50.8f);
    for (float v : {p.AStartPos, p.ALimitPos, p.XBacklash, p.XScrewPitch, p.MaxDepthPerPass, p.ToolChgClearance,
                    p.MinorGrid, p.JogAMeasuredAxisMove, p.ProbeSeekDistance, p.XDistRamped, p.ToolDiameter[0],
                    p.ToolDiameter[2], gLink.mapos, gDisplay.AGraphPos, gLink.AOffset, gInterp.AParam,
                    gInterp.LastAParam, gLink.ATarget, gInterp.QParam, gInterp.PassDepth})
        EXPECT_FLOAT_EQ(v, 2.0f);
    for (const ContourMove& move : gLink.ContourMoves) {
        for (const float* v : {move.BlockStart, move.BlockEnd}) {
            EXPECT_FLOAT_EQ(v[0], 50.8f);
            EXPECT_FLOAT_EQ(v[2], 50.8f);
            EXPECT_FLOAT_EQ(v[3], 2.0f) << "degrees are no length";
        }
        EXPECT_FLOAT_EQ(move.FeedRate, 2.0f) << "the block's own speed";
        EXPECT_EQ(move.To[0], 2000);
    }
    // The kept drawing stays as it was drawn, on a work area laid out in the
    // old units; the change is noted after the move drawn since.
    for (float v : {kept.PenX, kept.PenY, kept.LastPenX, kept.LastPenY, kept.PlotPos[0], kept.PlotPos[2],
                    kept.GraphPos[1], kept.GraphPos[2], kept.Since[0].X, kept.Since[0].Y, kept.Since[0].Z,
                    kept.Since[0].PlotZ, kept.Since[0].LastZ})
        EXPECT_FLOAT_EQ(v, 2.0f);
    ASSERT_EQ(kept.UnitChanges.size(), 1u);
    EXPECT_EQ(kept.UnitChanges[0].Before, 1u);
    EXPECT_EQ(kept.UnitChanges[0].From, "I");
    EXPECT_EQ(kept.UnitChanges[0].To, "M");
    // The plotted point follows the converted display position.
    EXPECT_FLOAT_EQ(gDisplay.XPlotPos, 50.8f);
    EXPECT_FLOAT_EQ(gDisplay.YPlotPos, 0.0f);
    EXPECT_FLOAT_EQ(gDisplay.ZPlotPos, 50.8f);
    EXPECT_FLOAT_EQ(gDisplay.APlotPos, 2.0f);
    EXPECT_EQ(gParams.SetupChanged, 0);
    EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(ConvertAllTest, TheWorkAreaScalesGoWithItsWindowUnrounded) {
    gParams.PrevUnits = "I";
    gParams.Units = "M";
    WorkAreaGeometry& g = gDisplay.WorkArea;
    g.ViewXMin = 0;
    g.ViewXMax = 12;
    g.ViewScaleX = g.ViewScaleY = 0.0198413f;
    ConvertAll();
    EXPECT_FLOAT_EQ(g.ViewXMax, 304.8f);
    // Rounded to the places of the conversion it would be 0.504 or 0.5.
    EXPECT_FLOAT_EQ(g.ViewScaleX, 0.0198413f * 25.4f);
    EXPECT_FLOAT_EQ(g.ViewScaleY, 0.0198413f * 25.4f);
}

TEST_F(ConvertAllTest, OverflowStopsAndReports) {
    gParams.PrevUnits = "I";
    gParams.Units = "M";
    gParams.PartDimX = 1.0f;
    gParams.XStartPos = 3.0e38f;  // times 25.4 is beyond a single
    gParams.YStartPos = 1.0f;
    ConvertAll();
    EXPECT_FLOAT_EQ(gParams.PartDimX, 25.4f);
    EXPECT_FLOAT_EQ(gParams.XStartPos, 3.0e38f);
    EXPECT_FLOAT_EQ(gParams.YStartPos, 1.0f);
    EXPECT_EQ(gDisplay.GridDirty, 0);
    EXPECT_EQ(gParams.UnitsFactor, 0.0f);
    ASSERT_FALSE(dialogs.Messages().empty());
    EXPECT_EQ(dialogs.Messages()[0].text, "ConvertAll ( )\r\n\r\nError #6 :  Overflow");
}

}  // namespace
}  // namespace qv
