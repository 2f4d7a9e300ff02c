/*
 * Drives the pocketing form the way a user would: it sets the form's public fields, calls its
 * event handlers and compares what comes back. Results are read from the form's own text box and
 * from a recording screen that keeps the message boxes, the drawing calls, the clipboard and the
 * editor text. The form also works on program-wide state (remembered settings, current tool, tool
 * table), so the fixture puts that state in place before the form loads and resets it afterwards.
 * Loading has to come first, as it fills the fields that a compute reads.
 */
#include "app/wizards/pocketing_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/config/state.h"
#include "app/machine/state.h"
#include "tests/support/recording_screen.h"

namespace qv::test {
namespace {

using Lines = std::vector<std::string>;

class Pocketing : public ::testing::Test {
protected:
    // Tool 3 and its diameter have to be set before Form_Load, which copies 0.5 into
    // txtToolDiameter. Clearing the settings first keeps fields remembered by another test out of
    // the form.
    Pocketing() {
        gPocketingSettings = PocketingSettings();
        gMachine.CurrentTool = 3;
        gParams.ToolDiameter[3] = 0.5f;
        window.Form_Load();
    }
    ~Pocketing() override {
        gPocketingSettings = PocketingSettings();
        gMachine.CurrentTool = 0;
        gParams.ToolDiameter[3] = 0;
    }
    Lines Messages() const {
        Lines out;
        for (const auto& box : screen.dialogs.Messages()) out.push_back(box.text);
        return out;
    }

    // Declared before the window, so that it exists when the window is built and outlives it.
    RecordingScreen screen;
    PocketingWindow window;
};

TEST_F(Pocketing, TheDefaultsGenerateTheRectangleAndDrawItsPath) {
    EXPECT_EQ(window.txtToolDiameter, "0.5");
    window.chkComments = true;
    window.cmdCompute_Click();
    EXPECT_TRUE(Messages().empty());
    // The 67 characters are 28 for the G90 line with its line end and 39 for the first pass
    // comment, up to the depth -0.05.
    EXPECT_EQ(window.txtGCode.substr(0, 67), "G90  /Absolute Positioning\r\n/*** Cutting Pass #1, Cut Depth = -0.05");
    // The outline fitted into the 3015 x 4185 area: 2715 wide, 2590 high
    // (3885 x 2 / 3), centred vertically (798 below, half to even).
    const Lines lines = screen.pocketing.preview.CallsOf("Line");
    ASSERT_GE(lines.size(), 4u);
    // The width leaves 150 on both sides: 3015 - 300 = 2715. The horizontal edges lie at 797 and
    // at 797 + 2590 = 3387.
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 4),
              (Lines{"Line 150 3387 2865 3387 0", "Line 2865 3387 2865 797 0", "Line 2865 797 150 797 0",
                     "Line 150 797 150 3387 0"}));
    // The tool after the plunge: radius 0.5 / 3 * 2715 / 2.
    EXPECT_EQ(screen.pocketing.preview.CallsOf("Circle")[0], "Circle 1055 2092 226.25 0");
}

TEST_F(Pocketing, ErrorsStopTheComputeWarningsOnlyPrecedeIt) {
    struct Case {
        const char* reason;
        // A pointer to member lets a row change one field while the others keep what Form_Load
        // gave them.
        std::string PocketingWindow::*field;
        const char* text;
        bool circle;
        Lines messages;
        bool generated;
    } cases[] = {
        {"step over the tool: warning, then code", &PocketingWindow::txtWidthPerPass, "0.6", false,
         {"Cutting Width Per Pass is greater than the Tool Diameter.  Using these values may not yield the desired "
          "pocketing results.\r\n"},
         true},
        {"empty tool diameter", &PocketingWindow::txtToolDiameter, "", false,
         {"Tool Diameter is required and must be numeric.\r\n"},
         false},
        {"wall clearance equal to the step", &PocketingWindow::txtFinishingClearance, ".2", false,
         {"Finishing Pass Clearance must be less than the Cutting Width Per Pass.\r\n"},
         false},
        {"depth clearance equal to the depth step", &PocketingWindow::txtFinishDepthClearance, "0.05", false,
         {"Finishing Depth Clearance must be less than the Cutting Depth Per Pass.\r\n"},
         false},
        {"equal levels", &PocketingWindow::txtFinalDepth, "0", false,
         {"Final Z-Level must be less than Start Z-Level.\r\n"},
         false},
        {"empty feed", &PocketingWindow::txtPlungeFeedRate, "", false, {"The Plunge Feed Rate must be numeric.\r\n"},
         false},
        {"length below the tool", &PocketingWindow::txtLength, "0.4", false,
         {"Rectangle Length must not be less than the Tool Diameter.\r\n"},
         false},
        {"length as large as the tool passes", &PocketingWindow::txtLength, "0.5", false, {}, true},
        {"a circle does not check the length", &PocketingWindow::txtLength, "abc", true, {}, true},
        {"circle below the tool", &PocketingWindow::txtDiameter, "0.25", true,
         {"Circle Diameter must not be less than the Tool Diameter.\r\n"},
         false},
        {"negative clearance", &PocketingWindow::txtFinishingClearance, "-1", false,
         {"Finishing Pass Clearance cannot not be less than 0.\r\n"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        screen.dialogs.Clear();
        // Rows are meant to start from the default fields. Form_Unload, which would store the
        // changes of the row before, is not called here.
        window.Form_Load();
        if (c.circle) window.optCircle_Click();
        // A marker that no generated program equals: if it survives, the compute stopped before
        // writing.
        window.txtGCode = "old";
        window.*c.field = c.text;
        window.cmdCompute_Click();
        EXPECT_EQ(Messages(), c.messages);
        EXPECT_EQ(window.txtGCode != "old", c.generated);
    }
    // A warning together with an error: only the error box.
    screen.dialogs.Clear();
    window.Form_Load();
    window.txtWidthPerPass = "0.6";
    window.txtCutFeedRate = "0";
    window.cmdCompute_Click();
    EXPECT_EQ(Messages(), Lines{"Cut Feed Rate must be greater than 0.\r\n"});
    EXPECT_EQ(screen.dialogs.Messages()[0].style, vbOKOnly | vbExclamation);
    EXPECT_EQ(screen.dialogs.Messages()[0].title, "Quarvik Pro");
}

// From level 0 down to -100 in steps of 0.001 takes about 100000 passes, above 32767, the largest
// signed 16-bit number. The finishing clearance is set to 0 because it must stay below the depth
// per pass; otherwise that check would answer first.
TEST_F(Pocketing, ARefusedRequestIsToldAndTheBoxKeepsItsText) {
    window.txtDepthPerPass = "0.001";
    window.txtFinishDepthClearance = "0";
    window.txtFinalDepth = "-100";
    window.txtGCode = "old";
    window.cmdCompute_Click();
    EXPECT_EQ(Messages(), Lines{"The pocket needs more than 32767 depth passes. Use a larger Cut Depth Per Pass."});
    EXPECT_EQ(window.txtGCode, "old");
}

// Fields come back as numbers, so .25 returns as 0.25 and text that is no number as 0. The tool
// diameter is read afresh from the tool table, which is why it is changed to 0.375 between closing
// and loading. The positioning mode and the comment option are not remembered.
TEST_F(Pocketing, ClosingRemembersTheFieldsAndTheShape) {
    window.optCircle_Click();
    window.txtWidthPerPass = ".25";
    window.txtDiameter = "3";
    window.txtCutFeedRate = "0";
    window.txtStartingX = "not a number";
    window.optIncremental = true;
    window.chkComments = true;
    window.Form_Unload();
    gParams.ToolDiameter[3] = 0.375f;
    window.Form_Load();
    EXPECT_TRUE(window.optCircle);
    EXPECT_TRUE(window.diameterEnabled);
    EXPECT_FALSE(window.rectangleFieldsEnabled);
    EXPECT_EQ(window.lblX, "Circle Center X");
    EXPECT_EQ(window.txtWidthPerPass, "0.25");
    EXPECT_EQ(window.txtDiameter, "3");
    EXPECT_EQ(window.txtCutFeedRate, "8");  // a feed of 0 is not shown
    EXPECT_EQ(window.txtStartingX, "0");
    EXPECT_EQ(window.txtToolDiameter, "0.375");
    EXPECT_FALSE(window.optIncremental);
    EXPECT_FALSE(window.chkComments);
}

TEST_F(Pocketing, PasteCopyAndClear) {
    window.cmdCompute_Click();
    const std::string text = window.txtGCode;
    window.cmdCopyGCode_Click();
    EXPECT_EQ(screen.clipboard.GetText(), text);
    screen.editor.SetText("G00 X0\r\nM02\r\n");
    // Offset 8 is the start of the second line: six characters of G00 X0 and two for its line end.
    screen.editor.Select(8, 0);
    window.cmdPaste_Click();
    // The text has no line end after its last line: the paste gives it one.
    EXPECT_EQ(screen.editor.Text(), "G00 X0\r\n" + text + "\r\nM02\r\n");
    window.cmdClearGCode_Click();
    EXPECT_EQ(window.txtGCode, "");
    window.cmdClearGraphics_Click();
    EXPECT_EQ(screen.pocketing.preview.Calls().back(), "Cls");
    window.cmdExit_Click();
    EXPECT_EQ(screen.pocketing.closed, 1);
}

}  // namespace
}  // namespace qv::test
