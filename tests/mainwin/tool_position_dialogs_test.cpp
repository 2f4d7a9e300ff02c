// The tool start dialog and the new-position dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/config/state.h"
#include "app/link/state.h"
#include "app/mainwin/new_tool_position.h"
#include "app/mainwin/tool_start.h"
#include "tests/interp/mcode_fixture.h"
#include "tests/support/temp_folder.h"

namespace qv::test {
namespace {

// The dialog works on the global gParams, so SetUp puts four known start positions there before
// each test, after the base fixture has done its own set-up. Checks for "nothing stored" compare
// against these values, such as X 1 and Z 0.5.
class ToolStartTest : public MCodeTest {
protected:
    void SetUp() override {
        MCodeTest::SetUp();
        gParams.CurrentSetupFile = "START.qvs";
        gParams.XStartPos = 1;
        gParams.YStartPos = 2.5f;
        gParams.ZStartPos = 0.5f;
        gParams.AStartPos = 0;
    }
    // Holds START.qvs, the file named in CurrentSetupFile. The Accept test reads it back from here
    // to see whether the values were saved.
    TempFolder folder;
};

TEST_F(ToolStartTest, LoadsTheStoredValues) {
    ToolStartDialog d;
    // Both boxes are ticked beforehand, so the two false checks below can pass only if Load clears
    // them.
    d.chkWriteValues = d.chkSaveValues = true;
    d.Load();
    EXPECT_EQ(d.txtXstart, "1");
    EXPECT_EQ(d.txtYstart, "2.5");
    EXPECT_EQ(d.txtZstart, "0.5");
    EXPECT_EQ(d.txtAstart, "0");
    EXPECT_FALSE(d.chkWriteValues);
    EXPECT_FALSE(d.chkSaveValues);
    EXPECT_EQ(d.focus, "txtXstart");
}

TEST_F(ToolStartTest, Accept) {
    struct Case {
        const char* why;
        const char* z;
        bool write, save;
        // -1 is set and 0 is clear. The mark follows a difference from the stored value: 0.5 typed
        // over 0.5 leaves it at 0, even when the values are saved to the file.
        int16_t setupChanged;
        float zStored;
        const char* program;  // the editor afterwards
        bool saved;
    } cases[] = {
        {"unchanged values, both boxes clear: nothing changes", "0.5", false, false, 0, 0.5f,
         "/*  {Z START}:  9\r\nG0 X0\r\n", false},
        {"a changed value is stored and marks the setup changed", "0.05", false, false, -1, 0.05f,
         "/*  {Z START}:  9\r\nG0 X0\r\n", false},
        {"written: {Z START} replaced in place, the others after the last meta line", "0.05", true, false, -1,
         0.05f, "/*  {Z START}:  0.05\r\n/*  {X START}:  1\r\n/*  {Y START}:  2.5\r\n/*  {A START}:  0\r\nG0 X0\r\n",
         false},
        {"letters read as 0", "abc", false, false, -1, 0.0f, "/*  {Z START}:  9\r\nG0 X0\r\n", false},
        {"a value rounded to 4 places in the program", "0.123456", true, false, -1, 0.123456f,
         "/*  {Z START}:  0.1235\r\n/*  {X START}:  1\r\n/*  {Y START}:  2.5\r\n/*  {A START}:  0\r\nG0 X0\r\n",
         false},
        {"saved to the setup file", "0.5", false, true, 0, 0.5f, "/*  {Z START}:  9\r\nG0 X0\r\n", true},
    };
    // The globals and the editor are set afresh in each pass, but START.qvs is not. The saving
    // case therefore has to stay last, or a later case that expects no "z start pos" would find
    // the text left by it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        gParams.ZStartPos = 0.5f;
        gParams.SetupChanged = 0;
        screen.editor.SetText("/*  {Z START}:  9\r\nG0 X0\r\n");
        ToolStartDialog d;
        d.Load();
        d.txtZstart = c.z;
        d.chkWriteValues = c.write;
        d.chkSaveValues = c.save;
        EXPECT_TRUE(d.cmdAccept_Click());
        EXPECT_EQ(gParams.SetupChanged, c.setupChanged);
        EXPECT_FLOAT_EQ(gParams.ZStartPos, c.zStored);
        EXPECT_EQ(screen.editor.Text(), c.program);
        EXPECT_EQ(folder.Read("START.qvs").find("z start pos") != std::string::npos, c.saved);
    }
}

// 1E40 is above the single range, which ends near 3.4E38. X is a valid 7 and still must not be
// stored, so a failure in one box has to leave the other axes and the program untouched as well.
TEST_F(ToolStartTest, AValueBeyondTheSingleRangeIsReportedAndNothingStored) {
    ToolStartDialog d;
    d.Load();
    d.txtXstart = "7";
    d.txtYstart = "1E40";
    d.chkWriteValues = true;
    screen.editor.SetText("G0\r\n");
    // The answers are queued before the click because the error dialog comes up while
    // cmdAccept_Click is still running.
    dialogs.Answer(vbOK);
    dialogs.Answer(vbYes);
    EXPECT_FALSE(d.cmdAccept_Click());
    EXPECT_FLOAT_EQ(gParams.XStartPos, 1);
    EXPECT_EQ(screen.editor.Text(), "G0\r\n");
    ASSERT_FALSE(dialogs.Messages().empty());
    // A search from position 0 backwards can match only at the start, so this checks a prefix and
    // leaves the text after "Overflow" open.
    EXPECT_EQ(dialogs.Messages()[0].text.rfind("frmToolStart.cmdAccept_Click ( )\r\n\r\nError #6 :  Overflow", 0), 0u);
}

TEST_F(ToolStartTest, OpenedFromTheMenuWithItsValues) {
    std::string shownZ;
    // The hook receives the dialog as it is shown, so a Z of 0.5 here means the values were loaded
    // before the window opened.
    screen.toolStart.operate = [&](ToolStartDialog& d) { shownZ = d.txtZstart; };
    OpenToolStart();
    EXPECT_EQ(screen.toolStart.shown, 1);
    EXPECT_EQ(shownZ, "0.5");
}

// 2000 steps a unit on X, Y, Z, 10 a degree on A.
class NewToolPosTest : public MCodeTest {};

// A number of zero or more keeps a leading blank in the sign's place, and a fraction has no zero
// before its point: 0.25 becomes " .25" and -2 becomes "-2".
TEST_F(NewToolPosTest, ShowsTheMachinePositionAtEachActivation) {
    gLink.mxpos = 1.5f;
    gLink.mypos = -2;
    gLink.mzpos = 0;
    gLink.mapos = 0.25f;
    NewToolPosDialog d;
    d.Activate();
    EXPECT_EQ(d.txtNewToolXPos, " 1.5");
    EXPECT_EQ(d.txtNewToolYPos, "-2");
    EXPECT_EQ(d.txtNewToolZPos, " 0");
    EXPECT_EQ(d.txtNewToolAPos, " .25");
    EXPECT_EQ(d.focus, "txtNewToolXPos");
}

// The command carries step counts in motor order, so Y comes third: X 2 * 2000 = 4000, Z 0.5 *
// 2000 = 1000, Y -1.5 * 2000 = -3000, A 0.5 * 10 = 5.
TEST_F(NewToolPosTest, AcceptLoadsTheCountersWithTheTypedPosition) {
    struct Case {
        const char* why;
        const char* x;
        const char* command;  // "l" as the board executes it, motors X, Z, Y, A
        float mx;
    } cases[] = {
        {"X typed as 2, the others as shown", "2", "L4000,1000,-3000,5", 2},
        {"letters set the axis to 0", "abc", "L0,1000,-3000,5", 0},
        {"a number followed by text reads as far as it forms one", "1.25mm", "L2500,1000,-3000,5", 1.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // X starts at 7 and the offsets at non-zero values, so the later checks can't pass on
        // values that Accept never touched.
        gLink.mxpos = 7;
        gLink.mypos = -1.5f;
        gLink.mzpos = 0.5f;
        gLink.mapos = 0.5f;
        gLink.XOffset = 1;
        gLink.YOffset = -2;
        gLink.ZOffset = 3;
        gLink.AOffset = 4;
        const size_t before = board.Commands().size();
        NewToolPosDialog d;
        d.Activate();
        d.txtNewToolXPos = c.x;
        EXPECT_TRUE(d.cmdAccept_Click());
        const auto commands = board.Commands();
        // Exactly one command may be added. The check is fatal because the next one reads the last
        // command as the one sent by this click.
        ASSERT_EQ(commands.size(), before + 1);
        EXPECT_EQ(commands.back(), c.command);
        EXPECT_FLOAT_EQ(gLink.mxpos, c.mx);
        EXPECT_FLOAT_EQ(gLink.mypos, -1.5f);
        EXPECT_EQ(gLink.XOffset, 0);
        EXPECT_EQ(gLink.YOffset, 0);
        EXPECT_EQ(gLink.ZOffset, 0);
        EXPECT_EQ(gLink.AOffset, 0);
        EXPECT_FLOAT_EQ(gLink.XTarget, c.mx);
        EXPECT_FLOAT_EQ(gInterp.XParam, c.mx);
        EXPECT_FLOAT_EQ(gInterp.ZParam, 0.5f);
        EXPECT_EQ(board.Machine().Counter(sim::kX), static_cast<int32_t>(c.mx * 2000));
        // The read-out shows the machine position now.
        EXPECT_EQ(gDisplay.lblCounterY, "-1.5000");
    }
}

// The counters are 32-bit, so at 2000 steps a unit X ends near 1,073,741. 1E12 would need 2E15
// steps, -5E9 is too large even before scaling, and 1E40 doesn't fit a single at all.
TEST_F(NewToolPosTest, APositionBeyondTheCountersIsRefusedWithNothingSent) {
    for (const char* x : {"1E12", "1E40", "-5E9"}) {
        SCOPED_TRACE(x);
        // A new screen for each value keeps messages and unused answers of one pass out of the
        // next, so Messages()[0] belongs to this value.
        RecordingScreen local;
        gLink.mxpos = 3;
        gLink.XOffset = 1;
        const size_t before = board.Commands().size();
        NewToolPosDialog d;
        d.Activate();
        d.txtNewToolXPos = x;
        local.dialogs.Answer(vbOK);
        local.dialogs.Answer(vbYes);
        EXPECT_FALSE(d.cmdAccept_Click());
        EXPECT_EQ(board.Commands().size(), before);
        EXPECT_FLOAT_EQ(gLink.mxpos, 3);
        EXPECT_EQ(gLink.XOffset, 1);
        ASSERT_FALSE(local.dialogs.Messages().empty());
        EXPECT_EQ(local.dialogs.Messages()[0].text.rfind("frmNewToolPos.cmdAccept_Click ( )\r\n\r\nError #6 :  Overflow", 0),
                  0u)
            << local.dialogs.Messages()[0].text;
    }
}

}  // namespace
}  // namespace qv::test
