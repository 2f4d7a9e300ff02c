#include "app/mainwin/tool_chest.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "app/config/setup_file.h"
#include "app/config/state.h"
#include "app/display/state.h"
#include "app/display/status_bar.h"
#include "app/machine/state.h"
#include "app/vb/vb.h"
#include "tests/interp/interp_fixture.h"
#include "tests/interp/mcode_fixture.h"
#include "tests/support/example_mill.h"
#include "tests/support/temp_folder.h"

namespace qv::test {
namespace {

// A mill in inch with tools 1 (reference), 2 and 12 defined, tool 2 in the
// spindle, tool 1 the default, the setup file TOOLS.qvs in the program folder.
class ToolChestTest : public InterpTest {
protected:
    ToolChestTest() {
        UseExampleMill();
        MachineParameterSet& p = gParams;
        p.CurrentSetupFile = "TOOLS.qvs";
        p.ToolNumberKey = 12;
        p.ToolName[1] = "Reference";
        p.ToolDiameter[1] = 0.25f;
        p.ToolName[2] = "Drill";
        p.ToolDiameter[2] = 0.201f;
        p.ToolLength[2] = -1.5f;
        p.ToolPicture[2] = "drill.gif";
        p.ToolName[12] = "Ball";
        p.ToolDiameter[12] = 0.125f;
        p.DefaultTool = 1;
        gMachine.CurrentTool = 2;
        folder_.Write("drill.gif", "ours");
        folder_.Write("default.gif", "ours too");
        EXPECT_TRUE(SaveSetupFile(folder_.File("TOOLS.qvs")));
    }
    ToolChest& Open() {
        chest_.Load();
        return chest_;
    }
    // Types into a box of a row and leaves it, as the operator would.
    void Type(int row, ToolColumn column, const std::string& text) {
        chest_.Row_GotFocus(row);
        chest_.rows[row].Text(column) = text;
        if (column != ToolColumn::Name) chest_.Number_LostFocus(row, column);
    }
    TempFolder folder_;
    ToolChest chest_;
};

TEST_F(ToolChestTest, OpensOnToolsOneToTenWithTheCurrentToolsPicture) {
    ToolChest& c = Open();
    EXPECT_EQ(c.rows[0].lblToolNum, "1");
    EXPECT_EQ(c.rows[9].lblToolNum, "10");
    EXPECT_EQ(c.rows[1].txtToolName, "Drill");
    EXPECT_EQ(c.rows[1].txtDiameter, "0.2010");
    EXPECT_EQ(c.rows[1].txtLength, "-1.5000");
    EXPECT_EQ(c.rows[3].txtDiameter, "0.0000");
    EXPECT_TRUE(c.rows[0].optDefault);
    EXPECT_FALSE(c.rows[1].optDefault);
    EXPECT_TRUE(c.rows[1].optSelected);
    EXPECT_EQ(screen_.toolChest.pictures, (std::vector<std::string>{folder_.File("drill.gif")}));
    EXPECT_EQ(c.lblToolImageNumber, "Tool #2 Image");
    EXPECT_EQ(c.lblPicFilename, "DRILL.GIF");
    EXPECT_EQ(c.imageTool, 2);
}

TEST_F(ToolChestTest, EditsSurviveScrolling) {
    ToolChest& c = Open();
    Type(0, ToolColumn::Name, "Face mill");
    Type(0, ToolColumn::Diameter, "2");
    Type(9, ToolColumn::Length, ".75");  // tool 10
    c.rows[4].chkToolUsed = true;        // tool 5
    c.optDefault_Click(6);               // tool 7
    c.VScroll1_Change(10);
    EXPECT_EQ(c.rows[0].lblToolNum, "10");
    EXPECT_EQ(c.rows[0].txtLength, "0.7500");
    EXPECT_FALSE(c.rows[0].optDefault);
    EXPECT_EQ(c.rows[2].txtToolName, "Ball");  // tool 12
    Type(2, ToolColumn::XOffset, ".1");
    c.VScroll1_Change(19);  // a large step
    c.VScroll1_Change(1);
    EXPECT_EQ(c.rows[0].txtToolName, "Face mill");
    EXPECT_EQ(c.rows[0].txtDiameter, "2.0000");
    EXPECT_TRUE(c.rows[4].chkToolUsed);
    EXPECT_TRUE(c.rows[6].optDefault);
    EXPECT_FALSE(c.rows[0].optDefault);
    EXPECT_FLOAT_EQ(c.tools[12].xOffset, 0.1f);
    EXPECT_EQ(c.defaultTool, 7);
    // Nothing reaches the table before Accept.
    EXPECT_EQ(gParams.ToolName[1], "Reference");
    EXPECT_EQ(gParams.DefaultTool, 1);
}

TEST_F(ToolChestTest, NumberBoxesAlwaysHoldANumber) {
    struct Case {
        const char* why;
        const char* units;
        const char* typed;
        const char* shown;
    } cases[] = {
        {"an emptied box, inch", "I", "", "0.0000"},
        {"an emptied box, millimetre", "M", "", "0.000"},
        {"letters", "I", "abc", "0.0000"},
        {"letters, millimetre", "m", "x1", "0.000"},
        {"a number is formatted", "I", "1.5", "1.5000"},
        {"a number is rounded to the format", "M", "3.14159", "3.142"},
        {"a negative number", "I", "-.3", "-0.3000"},
        {"beyond the single range: 0, never an overflow later", "I", "1E40", "0.0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        gParams.Units = c.units;
        ToolChest chest;
        chest.Load();
        chest.rows[3].txtDiameter = c.typed;
        chest.Number_LostFocus(3, ToolColumn::Diameter);
        EXPECT_EQ(chest.rows[3].txtDiameter, c.shown);
    }
    // The name is taken as typed.
    ToolChest chest;
    chest.Load();
    chest.rows[3].txtToolName = "  1/8 ";
    chest.Number_LostFocus(3, ToolColumn::Name);
    EXPECT_EQ(chest.rows[3].txtToolName, "  1/8 ");
}

TEST_F(ToolChestTest, TheImageToolFollowsItsRow) {
    ToolChest& c = Open();
    c.Row_GotFocus(4);
    EXPECT_EQ(c.imageTool, 5);
    EXPECT_EQ(c.lblToolImageNumber, "Tool #5 Image");
    EXPECT_EQ(screen_.toolChest.pictures.back(), folder_.File("default.gif"));
    c.VScroll1_Change(3);
    EXPECT_EQ(c.imageTool, 7);
    c.optSelected_Click(0);  // tool 3
    EXPECT_EQ(c.imageTool, 3);
    EXPECT_TRUE(c.rows[0].optSelected);
    EXPECT_FALSE(c.rows[1].optSelected);
}

TEST_F(ToolChestTest, AcceptSavesTheTableAndReadsItBack) {
    ToolChest& c = Open();
    Type(2, ToolColumn::Name, "New Tool");  // tool 3
    Type(2, ToolColumn::Diameter, ".5");
    c.optDefault_Click(2);
    c.rows[2].chkToolUsed = true;
    EXPECT_TRUE(c.cmdAccept_Click());
    EXPECT_EQ(gParams.ToolName[3], "New Tool");
    EXPECT_FLOAT_EQ(gParams.ToolDiameter[3], 0.5f);
    EXPECT_EQ(gParams.DefaultTool, 3);
    EXPECT_EQ(gMachine.ToolUsed[3], -1);
    EXPECT_EQ(gParams.ToolNumberKey, 12);
    const std::string file = folder_.Read("TOOLS.qvs");
    EXPECT_NE(file.find("tool name =New Tool"), std::string::npos);
    EXPECT_NE(file.find("default tool = 3"), std::string::npos) << file.substr(0, 400);
    EXPECT_EQ(StatusText(1), "TOOL # 2 DRILL");
    EXPECT_TRUE(dialogs_.Messages().empty());
}

TEST_F(ToolChestTest, TheNumberOfDefinedToolsFollowsTheHighestToolWithData) {
    struct Case {
        const char* why;
        std::vector<int> cleared;  // tools whose rows are emptied
        int16_t key;
    } cases[] = {
        {"clearing the highest tool lowers it to the next tool with data", {12}, 2},
        {"clearing every tool leaves it as it was", {1, 2, 12}, 12},
        {"a lower tool cleared changes nothing", {1}, 12},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        gParams.ToolNumberKey = 12;
        gParams.ToolName[1] = "Reference";
        gParams.ToolName[2] = "Drill";
        gParams.ToolName[12] = "Ball";
        gParams.ToolDiameter[1] = gParams.ToolDiameter[2] = gParams.ToolDiameter[12] = 0.1f;
        gParams.ToolLength[2] = -1.5f;  // negative: counts as empty
        ToolChest chest;
        chest.Load();
        for (int tool : k.cleared) {
            chest.VScroll1_Change(static_cast<int16_t>(tool));
            chest.rows[0].txtToolName.clear();
            chest.rows[0].txtDiameter = "0.0000";
        }
        chest.VScroll1_Change(1);
        chest.cmdAccept_Click();
        EXPECT_EQ(gParams.ToolNumberKey, k.key);
    }
}

// The read-back loads the file that was written: after a failed save it
// would put the old file over the edits.
TEST_F(ToolChestTest, AFailedSaveIsNotReadBack) {
    ::mkdir(folder_.File("DIR.qvs").c_str(), 0700);
    gParams.CurrentSetupFile = "DIR.qvs";  // a folder: the save fails
    ToolChest& c = Open();
    Type(0, ToolColumn::Name, "Kept");
    dialogs_.Answer(vbOK);
    dialogs_.Answer(vbYes);  // recover
    EXPECT_TRUE(c.cmdAccept_Click());
    EXPECT_EQ(gParams.ToolName[1], "Kept");
    // One error: the save's. A read-back would report the folder again.
    int errors = 0;
    for (const auto& box : dialogs_.Messages()) errors += box.text.rfind("An internal error", 0) == 0;
    EXPECT_EQ(errors, 1);
}

TEST_F(ToolChestTest, WriteAddsTheUsedToolsInOrder) {
    screen_.editor.SetText("/*  {UNITS}:  INCH\r\n/*  {TOOL}:  #9, Old, DIAMETER = 1\r\nG0 X0\r\n");
    ToolChest& c = Open();
    c.rows[4].chkToolUsed = true;  // tool 5 first
    Type(4, ToolColumn::Name, "Five");
    c.rows[1].chkToolUsed = true;  // then tool 2
    c.cmdWriteToolsToProgram_Click();
    EXPECT_EQ(screen_.editor.Text(),
              "/*  {UNITS}:  INCH\r\n/*  {TOOL}:  #2, Drill, DIAMETER = 0.201\r\n"
              "/*  {TOOL}:  #5, Five, DIAMETER = 0\r\nG0 X0\r\n");
    EXPECT_EQ(gMachine.ToolUsed[2], -1);
    EXPECT_EQ(gMachine.ToolUsed[5], -1);
    EXPECT_EQ(gParams.ToolName[5], "Five");
    EXPECT_EQ(folder_.Read("TOOLS.qvs").find("Five"), std::string::npos);  // not saved
}

TEST_F(ToolChestTest, AssociatingAPictureSavesItForTheImageTool) {
    folder_.Write("mill.gif", "ours");
    ToolChest& c = Open();
    c.Row_GotFocus(2);  // tool 3
    dialogs_.AnswerFile(std::nullopt);  // Cancel changes nothing
    c.cmdAssocFile_Click();
    EXPECT_EQ(gParams.ToolPicture[3], "");
    dialogs_.AnswerFile(folder_.File("mill.gif"));
    c.cmdAssocFile_Click();
    const auto& boxes = dialogs_.Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].file.filter, ".GIF Files (*.gif)|*.gif");
    EXPECT_EQ(boxes[0].file.initialDir, folder_.Path());
    // Read back from the file, where picture names are kept in lower case.
    EXPECT_EQ(gParams.ToolPicture[3], vb::LCase(folder_.File("mill.gif")));
    EXPECT_EQ(c.tools[3].picture, folder_.File("mill.gif"));
    EXPECT_NE(folder_.Read("TOOLS.qvs").find("tool picture filename =" + folder_.File("mill.gif")), std::string::npos);
    EXPECT_EQ(screen_.toolChest.pictures.back(), folder_.File("mill.gif"));
}

TEST_F(ToolChestTest, APictureThatIsNoPictureIsReported) {
    screen_.toolChest.pictureError = 481;
    dialogs_.Answer(vbOK);
    dialogs_.Answer(vbYes);
    Open();
    ASSERT_FALSE(dialogs_.Messages().empty());
    EXPECT_EQ(dialogs_.Messages()[0].text.rfind("A problem with the format of your tool image", 0), 0u);
    EXPECT_EQ(gConfig.FilePathBuf, folder_.File("drill.gif"));
}

TEST_F(ToolChestTest, SelectingAnotherToolInGraphicModeOnlyRecordsIt) {
    gDisplay.MachineMode = 0;
    gParams.ToolChangePause = -1;
    ToolChest& c = Open();
    c.VScroll1_Change(3);              // tools 3..12
    c.optSelected_Click(9);            // tool 12
    EXPECT_TRUE(c.cmdAccept_Click());
    EXPECT_EQ(gMachine.CurrentTool, 12);
    EXPECT_EQ(StatusText(1), "TOOL # 12 BALL");
    EXPECT_EQ(screen_.yesNoDialog.shown.size(), 0u);
    EXPECT_EQ(gInterp.ProgramRunning, 0);
}

TEST_F(ToolChestTest, OpenedFromTheMenuTheChestIsKnownToBeOpen) {
    int16_t openWhileShown = 0;
    screen_.toolChest.operate = [&](ToolChest& chest) {
        openWhileShown = gMachine.ToolChestOpen;
        EXPECT_EQ(chest.rows[0].lblToolNum, "1");
    };
    OpenToolChest();
    EXPECT_EQ(openWhileShown, 1);
    EXPECT_EQ(gMachine.ToolChestOpen, 0);
}


// In machine mode with the tool-change pause on, Accept with another "Sel"
// tool runs the full change on the board, and the chest asks before a longer
// tool moves the machine.
class ToolChestOnTheBoard : public MCodeTest {
protected:
    void SetUp() override {
        MCodeTest::SetUp();
        gParams.CurrentSetupFile = "TOOLS.qvs";
        gParams.ToolName[5] = "endmill";
        gParams.ToolLength[5] = 1.0f;
        gParams.ToolName[3] = "ball mill";
        gParams.ToolLength[3] = 1.5f;  // 0.5 longer
        gParams.ToolChgClearance = 1;
        gParams.ToolChangePause = 1;  // as the setup file gives it
        gMachine.CurrentTool = 5;
        board.Machine().SetCounter(sim::kZ, 1000);
        gLink.mzpos = 0.5f;
        gInterp.ProgramRunning = 0;
    }
    TempFolder folder;
};

TEST_F(ToolChestOnTheBoard, ALongerToolIsAskedForFirst) {
    struct Case {
        const char* why;
        int answer;
        int16_t tool;
        std::vector<std::string> moves;
    } cases[] = {
        {"Yes: the change runs, Z rises 1.5 and comes down 1", vbYes, 3, {"M0,3000,0,0", "M0,-2000,0,0"}},
        {"No: nothing moves, the tool stays", vbNo, 5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        gMachine.CurrentTool = 5;
        board.Machine().SetCounter(sim::kZ, 1000);
        gLink.mzpos = 0.5f;
        RecordingScreen local;
        local.dialogs.Answer(c.answer);
        local.yesNoDialog.Script({YesNoAct::Yes});
        const size_t before = board.Commands().size();
        local.toolChest.operate = [](ToolChest& chest) {
            chest.optSelected_Click(2);  // tool 3
            chest.cmdAccept_Click();
        };
        OpenToolChest();
        ASSERT_FALSE(local.dialogs.Messages().empty());
        EXPECT_EQ(local.dialogs.Messages()[0].text,
                  "The new tool is longer than the current tool.  This will cause an immediate move to accommodate "
                  "the new tool.\r\n\r\nDo you want to continue ?");
        EXPECT_EQ(local.dialogs.Messages()[0].title, "Tool Change");
        EXPECT_EQ(local.dialogs.Messages()[0].style, vbYesNo + vbQuestion);
        std::vector<std::string> moves;
        const auto commands = board.Commands();
        for (size_t i = before; i < commands.size(); ++i)
            if (commands[i][0] == 'M') moves.push_back(commands[i]);
        EXPECT_EQ(moves, c.moves);
        EXPECT_EQ(gMachine.CurrentTool, c.tool);
        EXPECT_EQ(gInterp.ProgramRunning, 0);
        // The table is saved either way.
        EXPECT_NE(folder.Read("TOOLS.qvs").find("tool name =ball mill"), std::string::npos);
    }
}

// A change whose spindle cannot start again (its serial drive is down) ends
// as a stopped run would; the stop belongs to that change alone, so the
// machine's next move is still sent.
TEST_F(ToolChestOnTheBoard, ASpindleThatCannotRestartLeavesNoStopBehind) {
    gParams.BrisanoSelected = 1;
    gMachine.BrisanoConnected = 0;
    gMachine.SpindleState = 1;
    RecordingScreen local;
    local.dialogs.Answer(vbYes);  // the longer tool
    local.yesNoDialog.Script({YesNoAct::Yes});
    local.toolChest.operate = [](ToolChest& chest) {
        chest.optSelected_Click(2);  // tool 3
        chest.cmdAccept_Click();
    };
    OpenToolChest();
    bool told = false;
    for (const auto& box : local.dialogs.Messages())
        told |= box.text.rfind("The serial spindle drive is not connected", 0) == 0;
    EXPECT_TRUE(told);
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    EXPECT_EQ(gInterp.gProgramCancelled, 0);
}

}  // namespace
}  // namespace qv::test
