/*
 * Runs tool changes against the simulated board and checks what reaches the machine, the operator
 * and the global state. Some tests call ToolChangeCmd directly through Change and read its result,
 * 0 or -1; others go through Run, the M-code executor, to see whether the program run goes on.
 * Answers to boxes have to be queued before the call that opens them. At 2000 steps a unit, L
 * commands load the counters and M commands move by a relative distance, with X first and Z
 * second.
 */
#include "app/machine/tool_change.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/display/status_bar.h"
#include "app/machine/outputs.h"
#include "app/machine/spindle.h"
#include "app/prompts/yes_no_dialog.h"
#include "tests/support/recording_screen.h"
#include "tests/interp/mcode_fixture.h"

namespace qv::test {
namespace {

using sim::kZ;

// Tool 5 starts in the spindle and tool 3 is the usual target. Tool 5 gets no length here, so a
// test that depends on the length difference sets it itself.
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
    // Calls the command without the M-code executor, so a -1 comes back to the test instead of
    // being turned into a stopped run. The tool number and the three distances are dropped; tests
    // look at gMachine, the board and the boxes.
    int16_t Change(const std::string& block) {
        int16_t tool = 0;
        float d1 = 0, d2 = 0, d3 = 0;
        return ToolChangeCmd(block, tool, d1, d2, d3);
    }
};

// Asking for the tool already fitted returns success before any prompt or board command, yet the
// status panel still shows the tool, with its name in upper case.
TEST_F(ToolChangeTest, TheToolInTheSpindleChangesNothing) {
    EXPECT_EQ(Change("M06 T5"), 0);
    EXPECT_TRUE(board.Commands().empty());
    EXPECT_TRUE(dialogs.Boxes().empty());
    EXPECT_EQ(StatusText(1), "TOOL # 5 ENDMILL");
}

// 0 and 25 fall outside 1-20, so each brings an error box and a new question: three questions and
// two errors make the five boxes. The pause is off, so the accepted number takes effect without a
// change prompt.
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

    // Cancelling the question gives -1 and leaves the tool chosen just before, 3, in place.
    dialogs.CancelInput();
    EXPECT_EQ(Change("M06"), -1);
    EXPECT_EQ(gMachine.CurrentTool, 3);
}

// A T word that is present but unusable leads to a Yes/No question, not to the number entry. Yes
// gives 0 and No gives -1, and the tool stays the same in both cases. A bare T without digits
// counts as invalid too, not as a missing T word.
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
    // The read-out has to agree with the counter set above: 1000 steps / 2000 = 0.5.
    gLink.mzpos = 0.5f;
    // Both states say the spindle is running, so the change has something to stop for the prompt
    // and to start again afterwards.
    gMachine.SpindleState = 1;
    gMachine.RunSpindleState = 1;
    screen.yesNoDialog.Script({YesNoAct::Yes});
    Run(6, "M06 T3", "");
    ASSERT_EQ(screen.yesNoDialog.shown.size(), 1u);
    const YesNoDialog& prompt = screen.yesNoDialog.shown[0];
    EXPECT_EQ(prompt.Caption, "  M06 - Tool Change");
    // The prompt shows the stored name "ball mill" with capitals at the start of its words, while
    // the status panel shows it all in upper case.
    EXPECT_EQ(prompt.lblMessage,
              "Make sure spindle motor has STOPPED !\r\n\r\n Replace tool with Tool # 3\r\n(Ball Mill)\r\n"
              "(Diameter = 0.25,  Length = 1.5)\r\n\r\nContinue ?");
    // The extra length of 0.5 is 1000 steps, so the counter is loaded with 1000 - 1000 = 0. The
    // moves then take it to 3000 and back to 1000, which reads 0.5 again.
    EXPECT_EQ(Sent("L"), (std::vector<std::string>{"L0,0,0,0"}));
    EXPECT_EQ(Sent("M"), (std::vector<std::string>{"M0,3000,0,0", "M0,-2000,0,0"}));
    // Loading the counter does not move the machine, so the position adds up the moves only: 1000
    // + 3000 - 2000 = 2000.
    EXPECT_EQ(board.Machine().Position(kZ), 2000);  // 0.5 higher
    EXPECT_FLOAT_EQ(gLink.mzpos, 0.5f);
    EXPECT_EQ(gMachine.CurrentTool, 3);
    EXPECT_EQ(gMachine.SpindleState, 1);
    EXPECT_TRUE(OutputOn(1));  // the spindle runs again
    EXPECT_EQ(gInterp.ProgramRunning, -1);
    EXPECT_EQ(dialogs.BeepCount(), 1);
}

// By the time the operator answers No, the counters already carry the new tool's length and Z is
// up, so the refusal must undo the length while leaving the axis alone. The comment after the
// slash replaces the tool's own description in the prompt.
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
    // The first load takes off 1000 steps for the longer tool and the rise brings the counter to
    // 3000. The second load adds the 1000 back, giving 4000, which is right for tool 5 at the
    // raised height.
    EXPECT_EQ(Sent("L"), (std::vector<std::string>{"L0,0,0,0", "L0,4000,0,0"}));
    EXPECT_EQ(gMachine.CurrentTool, 5);
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    EXPECT_EQ(Counter(kZ), 4000);  // the machine stays where the pre-move left it
}

TEST_F(ToolChangeTest, ALimitMetDuringTheChangeEndsTheRunWithOneMessage) {
    gParams.ToolLength[5] = 1.0f;
    gParams.ToolChgClearance = 1;
    gParams.ToolChangePause = -1;
    // The rise wants 3000 steps from 1000, but the switch closes at 2000, so the move is cut short
    // after 1000 steps.
    board.Machine().SetTravel(kZ, -100000, 2000);  // Z+ closes 0.5 above
    board.Machine().SetCounter(kZ, 1000);
    gLink.mzpos = 0.5f;
    gMachine.SpindleState = 1;
    // Switches the spindle on for real, so that finding the output off at the end shows that the
    // change took it down.
    SetSpindleState(1);
    Run(6, "M06 T3");
    const auto messages = dialogs.Messages();
    ASSERT_EQ(messages.size(), 1u);
    // Only the fixed first 36 characters are compared, because the text after them depends on the
    // switches that closed.
    EXPECT_EQ(messages[0].text.substr(0, 36), "Unexpected limit switch closure on: ");
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    EXPECT_FALSE(OutputOn(1));  // the spindle is not started again
}


// The spindle's restart after the change finds its serial drive's link down:
// the run ends there, the spindle stays off and the machine does not make
// the new tool's offset move (the counters take the tool fitted all the
// same): the change is not made, its offset move still owed.
TEST_F(ToolChangeTest, ASpindleThatCannotRestartEndsTheRunWithoutTheOffsetMove) {
    gParams.TecoSelected = -1;  // its link is down
    gParams.ToolLength[5] = 1.0f;
    gParams.ToolLength[3] = 0.7f;
    gParams.ToolChgClearance = 1;
    gParams.ToolChangePause = -1;
    board.Machine().SetCounter(kZ, 1000);
    gLink.mzpos = 0.5f;
    gMachine.SpindleState = 1;
    gMachine.RunSpindleState = 1;
    screen.yesNoDialog.Script({YesNoAct::Yes});
    EXPECT_EQ(Change("M06 T3"), -1);
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].text.rfind("The serial spindle drive is not connected", 0), 0u);
    EXPECT_FALSE(OutputOn(1));
    // Tool 3 is 0.3 shorter, which is 600 steps, so the counter goes from 1000 to 1600. That
    // matches the read-out of 1600 / 2000 = 0.8 below.
    EXPECT_EQ(Sent("L"), (std::vector<std::string>{"L0,1600,0,0"}));
    // Up and back for the prompt; not the 0.3 down to the shorter tool.
    EXPECT_EQ(Sent("M"), (std::vector<std::string>{"M0,2000,0,0", "M0,-2000,0,0"}));
    EXPECT_EQ(gMachine.CurrentTool, 3);
    EXPECT_FLOAT_EQ(gLink.mzpos, 0.8f) << "the shorter tool's tip stands 0.3 higher";
}

// The same drive on a program's M06: the spindle is taken down for the
// change and its restart after it ends the run; nothing comes back on.
TEST_F(ToolChangeTest, OnM06TheRestartAfterTheChangeEndsTheRunWithTheDriveDown) {
    // Equal lengths, set below, leave no length to compensate, so the test turns on the outputs
    // alone.
    gParams.BrisanoSelected = 1;  // its link is down
    gParams.ToolLength[5] = 1.0f;
    gParams.ToolLength[3] = 1.0f;
    gParams.ToolChangePause = -1;
    gMachine.SpindleState = 1;
    gMachine.RunSpindleState = 1;
    gMachine.CoolantState = 1;
    NewIsControl(2, 1);
    screen.yesNoDialog.Script({YesNoAct::Yes});
    Run(6, "M06 T3");
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].text.rfind("The serial spindle drive is not connected", 0), 0u);
    // At the board a level of 1 means the output is off, the reverse of SpindleState and
    // CoolantState, where 0 is off.
    EXPECT_EQ(board.Machine().Output(1), 1);
    EXPECT_EQ(board.Machine().Output(2), 1) << "the coolant stays off";
    EXPECT_EQ(gMachine.CoolantState, 0);
}

// Tool 5 (length 1) in the spindle, tool 3 asked for, clearance 1, the
// tool-change pause on, Z at 0.5 (1000 steps), X and Y at 0. Each row changes
// what it is about; the prompt is answered Yes unless the row says otherwise.
struct PausedCase {
        // Printed with each failure, so it should say both the situation and the expected outcome.
        const char* why;
        // Runs after the common settings of Scenario, so a row can override any of them.
        std::function<void()> setUp;
        std::vector<int> answers;  // message boxes (the longer-tool question, the error routine)
        std::vector<YesNoAct> prompt;
        // 0 when the change was made, -1 when it was refused or failed.
        int16_t result;
        int16_t tool;
        // The L and M commands are kept in separate lists, so the rows do not check how loads and
        // moves are interleaved.
        std::vector<std::string> loads, moves;
        std::vector<std::string> messages;  // the first words of each message box shown
};

// All distances start from 1000 steps. In the first row the longer tool loads 1000 - 1000 = 0, Z
// rises 2000 + 1000 = 3000 and comes down 2000, ending at 1000 again with the spindle 0.5 higher.
const PausedCase kPausedCases[] = {
        {"longer tool from a program: Z rises clearance + 0.5 without a question, comes down the clearance",
         [] { gParams.ToolLength[3] = 1.5f; }, {}, {YesNoAct::Yes}, 0, 3, {"L0,0,0,0"},
         {"M0,3000,0,0", "M0,-2000,0,0"}, {}},
        {"longer tool from the open tool chest: asked first, Yes goes on",
         [] {
             // Same lengths as the row above; the open tool chest is what brings the question.
             gParams.ToolLength[3] = 1.5f;
             gMachine.ToolChestOpen = 1;
         },
         {vbYes}, {YesNoAct::Yes}, 0, 3, {"L0,0,0,0"}, {"M0,3000,0,0", "M0,-2000,0,0"},
         {"The new tool is longer than the current tool."}},
        {"longer tool from the open tool chest: No leaves everything untouched",
         [] {
             // The question comes before anything is sent, so No leaves both the loads and the
             // moves empty.
             gParams.ToolLength[3] = 1.5f;
             gMachine.ToolChestOpen = 1;
         },
         {vbNo}, {}, -1, 5, {}, {}, {"The new tool is longer than the current tool."}},
        {"shorter tool, even from the chest: no question; up and back for the prompt, then down 0.3",
         [] {
             // The load comes after the trip up and back: 1000 + 600 = 1600. The last move of -600
             // then lowers the shorter tool until the counter reads 1000 again.
             gParams.ToolLength[3] = 0.7f;
             gMachine.ToolChestOpen = 1;
         },
         {}, {YesNoAct::Yes}, 0, 3, {"L0,1600,0,0"}, {"M0,2000,0,0", "M0,-2000,0,0", "M0,-600,0,0"}, {}},
        {"equal length, other X offset: X moves at the change height, then Z comes back down where it began",
         [] {
             // The X offset of 0.25 is 500 steps. The load happens at the change height, so Z is
             // loaded with 1000 + 2000 = 3000, and X goes to -500 and is brought back to 0 by the
             // move.
             gParams.ToolLength[3] = 1.0f;
             gParams.ToolXOffset[3] = 0.25f;
         },
         {}, {YesNoAct::Yes}, 0, 3, {"L-500,3000,0,0"},
         {"M0,2000,0,0", "M500,0,0,0", "M0,-2000,0,0"}, {}},
        {"the Z-use switch: to the absolute change Z, never asked, the counters take the X offset without a move",
         [] {
             // Z 2 is 4000 steps, so the rise is 4000 - 1000 = 3000. At that height the 0.5 of
             // extra length is taken off, 4000 - 1000 = 3000, and the move of -2000 ends at 1000.
             // X keeps its -500 because no X move follows.
             gParams.ToolChgUseZ = -1;
             gParams.ToolChgClearance = 3;  // tool 5 is 1 long: Z 2
             gParams.ZLimitDir = 1;
             gParams.ToolLength[3] = 1.5f;
             gParams.ToolXOffset[3] = 0.25f;
             gMachine.ToolChestOpen = 1;
         },
         {}, {YesNoAct::Yes}, 0, 3, {"L-500,3000,0,0"}, {"M0,3000,0,0", "M0,-2000,0,0"}, {}},
        {"graphic mode: only the tool number changes", [] { gDisplay.MachineMode = 0; }, {}, {}, 0, 3, {}, {}, {}},
        {"the pause off: only the tool number changes", [] { gParams.ToolChangePause = 0; }, {}, {}, 0, 3, {}, {}, {}},
        {"no machining scale: the error is reported and the run stops with nothing sent",
         [] {
             // The error appears in two boxes, hence the two answers, OK and Yes. The failure
             // comes before the first command, so the old tool stays current.
             gParams.ToolLength[3] = 1.5f;
             gParams.MachiningScale = 0;
         },
         {vbOK, vbYes}, {}, -1, 5, {}, {},
         {"ToolChangeCmd ( )\r\n\r\nError #11 :  Division by zero", "An internal error has occured!"}},
        {"a length beyond the counters: overflow reported, nothing sent",
         [] { gParams.ToolLength[3] = 1e12f; }, {vbOK, vbYes}, {}, -1, 5, {}, {},
         {"ToolChangeCmd ( )\r\n\r\nError #6 :  Overflow", "An internal error has occured!"}},
};

// GoogleTest finds this overload by the parameter's type and prints the row's description; without
// it a failure would show the raw bytes of the struct.
void PrintTo(const PausedCase& c, std::ostream* os) { *os << c.why; }

// Takes the tools and the board from ToolChangeTest. Each row runs as a test of its own with a new
// SetUp, so changes to the global settings are made on a freshly prepared fixture.
class PausedChange : public ToolChangeTest, public ::testing::WithParamInterface<PausedCase> {};

TEST_P(PausedChange, Scenario) {
    const PausedCase& c = GetParam();
    SCOPED_TRACE(c.why);
    {
        // An alias, not a second screen: the answers queued here are the ones the change under
        // test uses.
        RecordingScreen& local = screen;
        gParams.ToolLength[5] = 1.0f;
        gParams.ToolChgClearance = 1;
        gParams.ToolChangePause = -1;
        board.Machine().SetCounter(kZ, 1000);
        gLink.mzpos = 0.5f;
        gMachine.SpindleState = 1;
        gMachine.RunSpindleState = 1;
        c.setUp();
        // Queued in the order of the row, which has to be the order in which the boxes open.
        for (int a : c.answers) local.dialogs.Answer(a);
        for (YesNoAct act : c.prompt) local.yesNoDialog.Script({act});
        EXPECT_EQ(Change("M06 T3"), c.result);
        EXPECT_EQ(gMachine.CurrentTool, c.tool);
        EXPECT_EQ(Sent("L"), c.loads);
        EXPECT_EQ(Sent("M"), c.moves);
        // Every scripted prompt must have been shown and no other, so a row with an empty list
        // also proves that the operator was not asked.
        EXPECT_EQ(local.yesNoDialog.shown.size(), c.prompt.size());
        std::vector<std::string> shown;
        for (const auto& box : local.dialogs.Messages()) shown.push_back(box.text);
        // Stops here on a different count, because the loop below uses the same index for both
        // lists.
        ASSERT_EQ(shown.size(), c.messages.size());
        for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i].rfind(c.messages[i], 0), 0u) << shown[i];
        // SpindleState was set without switching the output on, so an output found on here could
        // only come from a restart inside the change.
        if (c.result < 0) { EXPECT_FALSE(OutputOn(1)) << "the spindle must not start again"; }
        EXPECT_EQ(StatusText(1), c.tool == 3 ? "TOOL # 3 BALL MILL" : "TOOL # 5 ENDMILL");
    }
}

INSTANTIATE_TEST_SUITE_P(ToolChange, PausedChange, ::testing::ValuesIn(kPausedCases));

// The error names the routine and the run stops: the M-code executor stops
// the run on the -1.
TEST_F(ToolChangeTest, AnErrorInsideTheChangeStopsTheRun) {
    // Goes through Run, unlike the table row with the same zero scale, which sees only the -1.
    gParams.ToolLength[5] = 1.0f;
    gParams.ToolLength[3] = 1.5f;
    gParams.ToolChangePause = -1;
    gParams.MachiningScale = 0;
    dialogs.Answer(vbOK);
    dialogs.Answer(vbYes);
    Run(6, "M06 T3");
    ASSERT_FALSE(dialogs.Messages().empty());
    EXPECT_NE(dialogs.Messages()[0].text.find("ToolChangeCmd ( )"), std::string::npos) << dialogs.Messages()[0].text;
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    EXPECT_TRUE(Sent("LM").empty());
}

// Numbers must be checked before they are narrowed to 16 bits: 65539 - 65536 = 3 would otherwise
// pass as a valid tool.
TEST_F(ToolChangeTest, ToolNumbersBeyondTheTable) {
    struct Case {
        const char* why;
        const char* block;
        std::vector<std::string> inputs;
        const char* firstBox;
    } cases[] = {
        {"a T word beyond 16 bits is an invalid tool, not a wrapped one", "M06 T99999999999",
         {}, "Invalid tool number...  Continue with same tool?"},
        {"T65539 would wrap to tool 3", "M06 T65539", {}, "Invalid tool number...  Continue with same tool?"},
        {"typed numbers beyond 16 bits are asked again", "M06", {"99999999999", "1E12", "3"},
         "Tool Change | Enter tool number (1-20)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A new screen for each row, so box indexes start at 0 and no answers are left over from
        // the row before.
        RecordingScreen local;
        gMachine.CurrentTool = 5;
        // With the pause off, a number wrongly accepted would show up directly in CurrentTool.
        gParams.ToolChangePause = 0;
        local.dialogs.Answer(vbYes);
        for (const auto& in : c.inputs) local.dialogs.AnswerInput(in);
        EXPECT_EQ(Change(c.block), 0);
        ASSERT_FALSE(local.dialogs.Boxes().empty());
        EXPECT_EQ(local.dialogs.Boxes()[0].text, c.firstBox);
        if (!c.inputs.empty()) {
            EXPECT_EQ(gMachine.CurrentTool, 3);
            // The boxes alternate between question and error: 0, 2 and 4 ask, 1 and 3 reject the
            // two oversized numbers.
            EXPECT_EQ(local.dialogs.Boxes()[1].text, "Invalid tool number! Try again...");
            EXPECT_EQ(local.dialogs.Boxes()[3].text, "Invalid tool number! Try again...");
        } else {
            EXPECT_EQ(gMachine.CurrentTool, 5);
        }
    }
}

// The program's comment replaces the tool table's description only if it holds both Tool= and
// Size=, with Tool= somewhere after the first character. Otherwise the prompt is built from the
// table.
TEST_F(ToolChangeTest, ACommentDescribesTheToolOnlyWithBothWords) {
    struct Case {
        const char* why;
        const char* comment;
        const char* replace;
    } cases[] = {
        {"both words", " Tool=3 Size=1/4", " Tool=3 Size=1/4"},
        {"Size= missing", " Tool=3", "Tool # 3\r\n(Ball Mill)\r\n(Diameter = 0.25,  Length = 1.5)"},
        {"Tool= at the first character does not count", "Tool=3 Size=1/4",
         "Tool # 3\r\n(Ball Mill)\r\n(Diameter = 0.25,  Length = 1.5)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        RecordingScreen local;
        gMachine.CurrentTool = 5;
        gParams.ToolChangePause = -1;
        gParams.ToolChgClearance = 0;
        // Equal lengths and no clearance keep compensation out of the way, as only the prompt's
        // text is of interest.
        gParams.ToolLength[5] = 1.5f;
        local.yesNoDialog.Script({YesNoAct::Yes});
        // Set by hand because Change does not pass a comment along, as Run does.
        gInterp.ToolChangeText = c.comment;
        EXPECT_EQ(Change("M06 T3"), 0);
        ASSERT_EQ(local.yesNoDialog.shown.size(), 1u);
        EXPECT_EQ(local.yesNoDialog.shown[0].lblMessage,
                  std::string("Make sure spindle motor has STOPPED !\r\n\r\n Replace tool with ") + c.replace +
                      "\r\n\r\nContinue ?");
    }
}

}  // namespace
}  // namespace qv::test
