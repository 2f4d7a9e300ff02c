#include "app/interp/block_decoder.h"

#include <string>

#include "app/config/product.h"
#include "app/config/run_statistics.h"
#include "app/interp/cnc_variables.h"
#include "app/link/state.h"
#include "platform/dialogs.h"
#include "tests/interp/interp_fixture.h"
#include "tests/link/axis_scale.h"
#include "tests/support/example_mill.h"

namespace qv::test {
namespace {

// Blocks decoded during a run in graphic mode on a mill: moves are drawn on
// the recording canvas, at the surface as dotted tool-up lines.
class DecoderTest : public InterpTest {
protected:
    DecoderTest() {
        Use2000StepsPerUnit(10);
        UseMillDrawingMovesAtTheSurface();
        gParams.Units = "i";
        gParams.maxspeed = 2000;
        gParams.maxrampedspeed = 20000;
        gDisplay.GraphicsMode = 1;
        gInterp.ProgramRunning = -1;
        InitRunTimes();
    }
    std::string Decode(const std::string& block) {
        gInterp.CurrentBlock = block;
        DecodeNC();
        return gInterp.CurrentBlock;
    }
    std::vector<std::string> Lines() const { return screen_.canvas.CallsOf("Line"); }
};

TEST_F(DecoderTest, ModalCodesOfTheTable) {
    const struct {
        const char* block;
        int16_t InterpState::*field;
        int16_t value;
    } cases[] = {
        {"G18", &InterpState::Plane, 2},
        {"G19", &InterpState::Plane, 3},
        {"G17", &InterpState::Plane, 1},
        {"G91", &InterpState::IncrementalMode, 1},
        {"G90", &InterpState::IncrementalMode, 0},
        {"G75", &InterpState::ArcCenterMode, 1},
        {"G74", &InterpState::ArcCenterMode, 0},
        {"G1", &InterpState::ModalMotionCode, 1},
        {"G00", &InterpState::ModalMotionCode, 0},
        {"G81", &InterpState::ModalMotionCode, 81},
        {"G3O", &InterpState::ModalMotionCode, 3},  // G 3 with the letter-O warning
        {"G02", &InterpState::ModalMotionCode, 2},
    };
    for (const auto& c : cases) {
        Decode(c.block);
        EXPECT_EQ(gInterp.*c.field, c.value) << c.block;
    }
    EXPECT_EQ(gDisplay.lblPlaneStat, "XY");
    EXPECT_EQ(gDisplay.lblModeStat, "ABS");

    Decode("G64");
    EXPECT_EQ(gLink.ContinuousContour, -1);
    Decode("G60");
    EXPECT_EQ(gLink.ContinuousContour, 0);
    gParams.Units = "M";
    Decode("G70");
    EXPECT_EQ(gParams.Units, "I");
    EXPECT_EQ(gParams.PrevUnits, "M");
    EXPECT_EQ(gDisplay.lblUnitStat, "IN");
    Decode("G71");
    EXPECT_EQ(gParams.Units, "M");
    EXPECT_EQ(gDisplay.lblUnitStat, "mm");

    // A G number without an action and a G or M with nothing after it.
    Decode("G99 X5");
    Decode("G");
    EXPECT_EQ(gInterp.GCode, 0);
    ASSERT_EQ(dialogs_.Messages().size(), 1u);  // G3O's warning only
    EXPECT_EQ(dialogs_.Messages()[0].text,
              "CAUTION:\r\rThe letter O was detected. This may cause unintended machine movement!");
    EXPECT_TRUE(Lines().empty());
}

TEST_F(DecoderTest, MovesAreDrawnAndModal) {
    // In the material a rapid draws nothing and a feed its depth's colour.
    Decode("G01 Z-0.25 F30");
    Decode("G00 X1 Y2");
    Decode("G01 X3");
    Decode("Y4");  // modal feed
    Decode("G91");
    Decode("G1 X1 L3");  // three times in the run loop; once here
    Decode("G1 F10");  // no axis word: modal state only
    const std::string depth = std::to_string(RGB(64, 223, 128));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Line 1 2 3 2 " + depth, "Line 3 2 3 4 " + depth,
                                                 "Line 3 4 4 4 " + depth}));
    EXPECT_EQ(gInterp.BlockRepeatCount, 3);
    EXPECT_EQ(gInterp.BlockRepeatTotal, 3);
    EXPECT_EQ(gDisplay.lblLoopStat, "1");
    EXPECT_EQ(gDisplay.lblFeedRateStat, "10");
    EXPECT_EQ(gDisplay.lblMoveStat, "G01");
    EXPECT_GT(gInterp.EstRunTime, 0);
}

TEST_F(DecoderTest, RepeatWordOnlyWhenPositiveAndNoneRuns) {
    Decode("L-2 G01 X1");
    EXPECT_EQ(gInterp.BlockRepeatCount, 0);
    Decode("G01 X1 L");  // no number after the letter
    EXPECT_EQ(gInterp.BlockRepeatCount, 0);
    gInterp.BlockRepeatCount = 2;
    Decode("G01 X1 L5");  // a repeat is already running
    EXPECT_EQ(gInterp.BlockRepeatCount, 2);
}

TEST_F(DecoderTest, CommentsAndLabels) {
    EXPECT_EQ(Decode("/ G01 X9"), "/ G01 X9");
    EXPECT_TRUE(Lines().empty());
    Decode("G01 X1 / (NOTE)");
    EXPECT_EQ(gInterp.ToolChangeText, " (NOTE)");
    EXPECT_EQ(Lines().size(), 1u);
    // An M00 or M01 comment shows the values of its groups.
    StoreCncVar("DEPTH", 0.25f);
    Decode("M00 / DEPTH (DEPTH) [2*3]");
    EXPECT_EQ(gInterp.ToolChangeText, " DEPTH 0.25 6");
    Decode("M05 / (DEPTH)");
    EXPECT_EQ(gInterp.ToolChangeText, " (DEPTH)");

    // A label line does nothing, its groups included.
    Decode("#START (FIRST PASS)");
    EXPECT_EQ(gInterp.CurrentBlock, "#START (FIRST PASS)");
    EXPECT_TRUE(dialogs_.Messages().empty());
    EXPECT_EQ(Lines().size(), 1u);
}

// A block without G and M words is worked out like any other: «X2 Y[1+1]»
// after a G01 moves to Y 2, never to Y 0.
TEST_F(DecoderTest, ExpressionsInAModalBlockAreWorkedOut) {
    StoreCncVar("MDEPTH", -0.5f);
    Decode("G01 X1 Y1 F30");
    Decode("X2 Y[1+1]");
    EXPECT_EQ(gInterp.CurrentBlock, "X2 Y2");
    EXPECT_EQ(gInterp.YParam, 2);
    Decode("X(MDEPTH)*2");  // a variable named with an M is no M word
    EXPECT_EQ(gInterp.XParam, -1);
    Decode("Y[(MDEPTH)+3]");  // nor is an M inside an expression
    EXPECT_EQ(gInterp.YParam, 2.5f);
    EXPECT_EQ(Lines().back(), "Line -1 2 -1 2.5 65280");
    // M00 and M29 keep their groups: M29's names the axis to seek.
    EXPECT_EQ(Decode("M29 (X)"), "M29 (X)");
    EXPECT_TRUE(dialogs_.Messages().empty());
}

TEST_F(DecoderTest, AnMWordIsTheWholeAction) {
    Decode("G01 X1 Y2 M03");
    EXPECT_EQ(gInterp.MCode, 3);
    EXPECT_TRUE(Lines().empty());
    Decode("S1200");  // graphic mode: no spindle
    EXPECT_EQ(gInterp.SWordValue, 0);
    Decode("m02");
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    EXPECT_EQ(gInterp.ProgramTested, 1);
    EXPECT_EQ(gInterp.RunFirstMove, 1);
    // Outside a run a G block changes modes but acts on nothing.
    Decode("G1 X5");
    EXPECT_EQ(gInterp.ModalMotionCode, 0);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(DecoderTest, CrossSlideWarningAsksOnceForEachNewDepth) {
    const std::string prompt =
        "Command may cause tool to crash into the cross slide!\r                         Continue?";
    Decode("G01 Z-0.5 F30");  // within the blank
    EXPECT_TRUE(dialogs_.Messages().empty());
    dialogs_.Answer(vbYes);
    Decode("Z-1.5");
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(dialogs_.Messages()[0].text, prompt);
    EXPECT_EQ(dialogs_.Messages()[0].style, vbYesNo + vbQuestion);
    EXPECT_EQ(dialogs_.Messages()[0].title, kAppTitle);
    EXPECT_EQ(gInterp.CrashWarnDepth, -1.5f);
    Decode("Z0");
    Decode("Z-1.5");  // the same depth again: no question
    EXPECT_EQ(dialogs_.Messages().size(), 1u);
    dialogs_.Answer(vbNo);
    Decode("Z-2");
    ASSERT_EQ(dialogs_.Messages().size(), 2u);
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    EXPECT_EQ(gInterp.ZParam, -1.5f);  // the words of the block before
    // Three plunges and the way up drawn; no move to -2.
    EXPECT_EQ(Lines().size() + screen_.canvas.CallsOf("Circle").size(), 4u);
    EXPECT_EQ(gDisplay.ZGraphPos, -1.5f);
}

TEST_F(DecoderTest, RotaryScaling) {
    gParams.Axis4Type = 1;
    const struct {
        const char* block;
        const char* text;
        int style;
        const char* title;
        bool stops;
    } cases[] = {
        {"G72 A2.5", "rotary scale: 2.5", vbOKOnly, kAppTitle, false},
        {"G72 X1", "'A' scaling parameter missing!", vbOKOnly, kSystemMessage, true},
        {"G72 A0", "Rotary scaling may not be zero!", vbExclamation, kSystemMessage, true},
    };
    for (const auto& c : cases) {
        gInterp.ProgramRunning = -1;
        gInterp.RotaryScale = 1;
        dialogs_.Clear();
        Decode(c.block);
        ASSERT_EQ(dialogs_.Messages().size(), 1u) << c.block;
        EXPECT_EQ(dialogs_.Messages()[0].text, c.text);
        EXPECT_EQ(dialogs_.Messages()[0].style, c.style);
        EXPECT_EQ(dialogs_.Messages()[0].title, c.title);
        EXPECT_EQ(gInterp.ProgramRunning == 0, c.stops) << c.block;
        EXPECT_EQ(gInterp.AParam, 0) << c.block;  // G72 moves nothing
    }
    gInterp.ProgramRunning = -1;
    Decode("G72 A2.5");
    EXPECT_EQ(gInterp.RotaryScale, 2.5f);

    // In incremental mode the scale is the number written, not the A position
    // it would lead to from the last one.
    Decode("G91");
    gInterp.AParam = 90;
    dialogs_.Clear();
    Decode("G72 A0.1");
    EXPECT_EQ(gInterp.RotaryScale, 0.1f);
    EXPECT_EQ(gInterp.AParam, 90);
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(dialogs_.Messages()[0].text, "rotary scale: 0.1");
    Decode("G72 A0");
    ASSERT_EQ(dialogs_.Messages().size(), 2u);
    EXPECT_EQ(dialogs_.Messages()[1].text, "Rotary scaling may not be zero!");
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    EXPECT_EQ(gInterp.RotaryScale, 1);
}

TEST_F(DecoderTest, ARunTimeErrorEndsTheBlock) {
    dialogs_.Answer(vbOK);
    dialogs_.Answer(vbYes);  // recover
    Decode("G01 X1 L99999999999");
    ASSERT_EQ(dialogs_.Messages().size(), 2u);
    EXPECT_EQ(dialogs_.Messages()[0].text, "DecodeNC ( )\r\n\r\nError #6 :  Overflow");
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(gInterp.ProgramRunning, -1);  // graphic mode: the run goes on
}

TEST_F(DecoderTest, DwellWaitsItsSecondsAsWaitingTime) {
    clock_.SetTickPerRead(0);
    Decode("G04 D1.5");
    EXPECT_NEAR(gInterp.WaitForUserTime, 1.5, 0.01);
    EXPECT_EQ(gDisplay.sbStatusBarPanels[2], "STATUS: CNC Mode");
    EXPECT_EQ(gDisplay.sbStatusBarPanels[1], "TOOL #0 ");
    gInterp.WaitForUserTime = 0;
    Decode("G04 F0.005");  // below 0.01 s: no dwell
    Decode("G04 X2");      // neither D nor F
    Decode("G04 D1000");
    EXPECT_EQ(gInterp.WaitForUserTime, 0);
}

}  // namespace
}  // namespace qv::test
