#include "app/machine/tool_change.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/display/status_bar.h"
#include "app/machine/spindle.h"
#include "app/prompts/yes_no_dialog.h"
#include "tests/interp/mcode_fixture.h"

namespace qv::test {
namespace {

using sim::kZ;

class ToolChangeTest : public MCodeTest {
protected:
    void SetUp() override {
        MCodeTest::SetUp();
        gParams.ToolName[3] = "ball mill";
        gParams.ToolName[5] = "endmill";
        gParams.ToolDiameter[3] = 0.25f;
        gParams.ToolLength[3] = 1.5f;
        gMachine.CurrentTool = 5;
    }
    int16_t Change(const std::string& block) {
        int16_t tool = 0;
        float d1 = 0, d2 = 0, d3 = 0;
        return ToolChangeCmd(block, tool, d1, d2, d3);
    }
};

TEST_F(ToolChangeTest, TheToolInTheSpindleChangesNothing) {
    EXPECT_EQ(Change("M06 T5"), 0);
    EXPECT_TRUE(board.Commands().empty());
    EXPECT_TRUE(dialogs.Boxes().empty());
    EXPECT_EQ(StatusText(1), "TOOL # 5 ENDMILL");
}

TEST_F(ToolChangeTest, WithoutATWordTheOperatorIsAskedUntilTheNumberIsValid) {
    gParams.ToolChangePause = 0;
    dialogs.AnswerInput("0");
    dialogs.AnswerInput("25");
    dialogs.AnswerInput("3");
    EXPECT_EQ(Change("M06"), 0);
    ASSERT_EQ(dialogs.Boxes().size(), 5u);
    EXPECT_EQ(dialogs.Boxes()[0].text, "Tool Change | Enter tool number (1-20)");
    EXPECT_EQ(dialogs.Boxes()[0].title, "System Message");
    EXPECT_EQ(dialogs.Boxes()[1].text, "Invalid tool number! Try again...");
    EXPECT_EQ(gMachine.CurrentTool, 3);
    EXPECT_EQ(StatusText(1), "TOOL # 3 BALL MILL");
    // The new tool's side picture is loaded into the ruler's image.
    const auto loads = screen.ruler.CallsOf("LoadImage");
    EXPECT_FALSE(loads.empty());

    dialogs.CancelInput();
    EXPECT_EQ(Change("M06"), -1);
    EXPECT_EQ(gMachine.CurrentTool, 3);
}

TEST_F(ToolChangeTest, AnInvalidTWordAsksWhetherToKeepTheTool) {
    dialogs.Answer(vbYes);
    EXPECT_EQ(Change("M06 T150"), 0);
    EXPECT_EQ(dialogs.Messages()[0].text, "Invalid tool number...  Continue with same tool?");
    EXPECT_EQ(dialogs.Messages()[0].title, "Quarvik Pro");
    EXPECT_EQ(gMachine.CurrentTool, 5);
    dialogs.Answer(vbNo);
    EXPECT_EQ(Change("M06 T"), -1);
    EXPECT_EQ(StatusText(1), "TOOL # 5 ENDMILL");
}

TEST_F(ToolChangeTest, ALongerToolIsCompensatedAroundThePrompt) {
    // Tool 3 is 0.5 longer than tool 5; clearance 1: Z rises 1.5 before
    // the prompt, comes down 1 after it, and the read-out is unchanged.
    gParams.ToolLength[5] = 1.0f;
    gParams.ToolChgClearance = 1;
    gParams.ToolChangePause = -1;
    board.Machine().SetCounter(kZ, 1000);
    gLink.mzpos = 0.5f;
    gMachine.SpindleState = 1;
    gMachine.RunSpindleState = 1;
    screen.yesNoDialog.Script({YesNoAct::Yes});
    Run(6, "M06 T3", "");
    ASSERT_EQ(screen.yesNoDialog.shown.size(), 1u);
    const YesNoDialog& prompt = screen.yesNoDialog.shown[0];
    EXPECT_EQ(prompt.Caption, "  M06 - Tool Change");
    EXPECT_EQ(prompt.lblMessage,
              "Make sure spindle motor has STOPPED !\r\n\r\n Replace tool with Tool # 3\r\n(Ball Mill)\r\n"
              "(Diameter = 0.25,  Length = 1.5)\r\n\r\nContinue ?");
    EXPECT_EQ(Sent("L"), (std::vector<std::string>{"L0,0,0,0"}));
    EXPECT_EQ(Sent("M"), (std::vector<std::string>{"M0,3000,0,0", "M0,-2000,0,0"}));
    EXPECT_EQ(board.Machine().Position(kZ), 2000);  // 0.5 higher
    EXPECT_FLOAT_EQ(gLink.mzpos, 0.5f);
    EXPECT_EQ(gMachine.CurrentTool, 3);
    EXPECT_EQ(gMachine.SpindleState, 1);
    EXPECT_TRUE(OutputOn(1));  // the spindle runs again
    EXPECT_EQ(gInterp.ProgramRunning, -1);
    EXPECT_EQ(dialogs.BeepCount(), 1);
}

TEST_F(ToolChangeTest, RefusingAfterThePreMovePutsTheCountersBackAndStops) {
    gParams.ToolLength[5] = 1.0f;
    gParams.ToolChgClearance = 1;
    gParams.ToolChangePause = -1;
    board.Machine().SetCounter(kZ, 1000);
    gLink.mzpos = 0.5f;
    screen.yesNoDialog.Script({YesNoAct::No});
    Run(6, "M06 T3 /Tool=3 Size=1/4", " Tool=3 Size=1/4");
    EXPECT_EQ(screen.yesNoDialog.shown[0].lblMessage,
              "Make sure spindle motor has STOPPED !\r\n\r\n Replace tool with  Tool=3 Size=1/4\r\n\r\nContinue ?");
    EXPECT_EQ(Sent("L"), (std::vector<std::string>{"L0,0,0,0", "L0,4000,0,0"}));
    EXPECT_EQ(gMachine.CurrentTool, 5);
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    EXPECT_EQ(Counter(kZ), 4000);  // the machine stays where the pre-move left it
}

TEST_F(ToolChangeTest, ALimitMetDuringTheChangeEndsTheRunWithOneMessage) {
    gParams.ToolLength[5] = 1.0f;
    gParams.ToolChgClearance = 1;
    gParams.ToolChangePause = -1;
    board.Machine().SetTravel(kZ, -100000, 2000);  // Z+ closes 0.5 above
    board.Machine().SetCounter(kZ, 1000);
    gLink.mzpos = 0.5f;
    gMachine.SpindleState = 1;
    SetSpindleState(1);
    Run(6, "M06 T3");
    const auto messages = dialogs.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text.substr(0, 36), "Unexpected limit switch closure on: ");
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    EXPECT_FALSE(OutputOn(1));  // the spindle is not started again
}

}  // namespace
}  // namespace qv::test
