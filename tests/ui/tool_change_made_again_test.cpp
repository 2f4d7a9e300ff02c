// A tool change that the operator refused at its prompt and Continue makes
// again, in the real main window against the in-process board: together the
// two tries move the machine as one uninterrupted change does, the spindle
// starts only once the change is made, and the note of the refused try ends
// with its run. A change made from the tool chest while the run is stopped
// brings the tool back onto the path, and Continue goes on from there.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "app/machine/state.h"
#include "app/mainwin/state.h"
#include "app/mainwin/tool_chest.h"
#include "tests/ui/machine_window_fixture.h"

namespace qv::test {
namespace {

// How the change lifts the tool for its prompt, and the program's words.
enum class Form {
    ToItsHeight,           // to the absolute tool change height, Z 2.5
    ByTheClearance,        // by the clearance, 1.5 inches
    ByTheClearanceInG91,   // the same, the program's moves incremental
};

const char* FormName(Form form) {
    switch (form) {
        case Form::ToItsHeight: return "ToItsHeight";
        case Form::ByTheClearance: return "ByTheClearance";
        case Form::ByTheClearanceInG91: return "ByTheClearanceInG91";
    }
    return "";
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Form, bool>>& info) {
    return std::string(FormName(std::get<0>(info.param))) + (std::get<1>(info.param) ? "" : "WithoutContouring");
}

// Tool 2 half an inch shorter than tool 1 and offset by X 0.125, Y -0.0625
// (250 and -125 steps): the change back to tool 1 is to a longer tool, whose
// offset move is made before its prompt.
class ToolChangeMadeAgain : public MachineWindow, public ::testing::WithParamInterface<std::tuple<Form, bool>> {
protected:
    void SetUp() override {
        MachineWindow::SetUp();
        const Form form = std::get<0>(GetParam());
        gParams.UseContinuousContouring = std::get<1>(GetParam()) ? -1 : 0;
        gParams.ToolChangePause = 1;  // as the setup file holds it
        gParams.ToolChgUseZ = form == Form::ToItsHeight ? -1 : 0;
        gParams.ToolChgClearance = form == Form::ToItsHeight ? 2.5f : 1.5f;
        gParams.ZLimitDir = 1;  // up: the change height lies above the work
        gParams.ToolNumberKey = 3;
        for (int tool = 1; tool <= 3; ++tool) {
            gParams.ToolName[tool] = "TOOL " + std::to_string(tool);
            gParams.ToolDiameter[tool] = 0.25f;
            gParams.ToolLength[tool] = tool == 2 ? -0.5f : 0;
            gParams.ToolXOffset[tool] = tool == 2 ? 0.125f : 0;
            gParams.ToolYOffset[tool] = tool == 2 ? -0.0625f : 0;
        }
        gMachine.CurrentTool = 1;
    }
    bool G91() const { return std::get<0>(GetParam()) == Form::ByTheClearanceInG91; }
    // F5, each tool change prompt answered in turn.
    void RunAnswering(std::initializer_list<YesNoAct> answers) {
        screen.yesNoDialog.Script(answers);
        Choose("mnuRunAutoRun");
        EXPECT_EQ(screen.yesNoDialog.PendingActs(), 0u) << "a prompt for each answer";
        ExpectBoardStaysPut();
    }
    std::string LastText() const { return Texts().empty() ? std::string() : Texts().back(); }
};

using RefusedChangeMadeAgain = ToolChangeMadeAgain;

// To tool 2, then back to tool 1 (longer, offset back), refused; Continue
// makes it again. The refused try and Continue send, between them, the
// moves the uninterrupted run sends: no second X/Y offset move, and the
// plunge after the change straight down.
TEST_P(RefusedChangeMadeAgain, MakesOnlyTheMovesTheRefusedTryDidNotMake) {
    Program(G91() ? std::vector<std::string>{"G90", "G00 X0 Y0 Z0.5", "M06 T2", "G91", "G01 X1 F1000", "M06 T1",
                                             "G01 Z-0.3", "G01 X1", "G00 Z0.8", "M02"}
                  : std::vector<std::string>{"G90", "G00 X0 Y0 Z0.5", "M06 T2", "G01 X1 F1000", "M06 T1",
                                             "G01 Z0.2", "G01 X2", "G00 Z1", "M02"});
    RunAnswering({YesNoAct::Yes, YesNoAct::Yes});
    ASSERT_EQ(LastText().rfind("End of Program.", 0), 0u) << LastText();
    const std::vector<std::string> uninterrupted = Moves();
    const std::vector<int32_t> end = XYZ();

    PlaceAt(0, 0, 0);
    gMachine.CurrentTool = 1;
    wire.clear();
    dialogs.Clear();
    RunAnswering({YesNoAct::Yes, YesNoAct::No});
    ASSERT_EQ(LastText().rfind("Program stopped.", 0), 0u) << LastText();
    EXPECT_EQ(gMachine.CurrentTool, 2);
    dialogs.Clear();
    screen.yesNoDialog.Script({YesNoAct::Yes});
    Choose("mnuRunCont");
    EXPECT_EQ(screen.yesNoDialog.PendingActs(), 0u) << "the change's prompt again";
    ASSERT_EQ(Texts().size(), 1u) << LastText();
    EXPECT_EQ(LastText().rfind("End of Program.", 0), 0u) << LastText();
    EXPECT_EQ(Moves(), uninterrupted);
    EXPECT_EQ(XYZ(), end);
    EXPECT_EQ(gMachine.CurrentTool, 1);
    ExpectBoardStaysPut();
}

INSTANTIATE_TEST_SUITE_P(Forms, RefusedChangeMadeAgain,
                         ::testing::Combine(::testing::Values(Form::ToItsHeight, Form::ByTheClearance,
                                                              Form::ByTheClearanceInG91),
                                            ::testing::Bool()),
                         CaseName);

using RefusedChangeWithTheSpindleOn = ToolChangeMadeAgain;

// The spindle on before the change, which was refused: Continue starts it
// only once the change is made (the change takes it down for its prompt),
// and G01 Y1 is cut with it running.
TEST_P(RefusedChangeWithTheSpindleOn, StartsItOnlyAfterTheChange) {
    Program({"G90", "G00 X0 Y0 Z0.1", "M03", "G01 X1 F300", "M06 T2", "G01 Y1", "M02"});
    RunAnswering({YesNoAct::No});
    ASSERT_EQ(LastText().rfind("Program stopped.", 0), 0u) << LastText();
    dialogs.Clear();
    // The QB710 takes the inverted level: 0 switches output 1 on.
    bool startedBeforeThePrompt = false;
    bool stillWhileCutting = false;
    screen.yesNoDialog.onShow = [&](YesNoDialog&) {
        startedBeforeThePrompt = board.Machine().Output(1) == 0 || Count("C1,0") > 1;
    };
    clock.OnPump([&] {
        // Half-way along G01 Y1 (the change's own moves, without the
        // spindle, shift the Y counter by the offset at most).
        if (board.Machine().Moving() && Counter(sim::kY) > 1000) stillWhileCutting |= board.Machine().Output(1) != 0;
    });
    screen.yesNoDialog.Script({YesNoAct::Yes});
    Choose("mnuRunCont");
    clock.OnPump(nullptr);
    screen.yesNoDialog.onShow = nullptr;
    EXPECT_EQ(screen.yesNoDialog.shown.size(), 2u) << "the change's prompt again";
    EXPECT_FALSE(startedBeforeThePrompt) << "started before the change, only to be stopped for it";
    EXPECT_FALSE(stillWhileCutting) << "G01 Y1 cut with the spindle still";
    EXPECT_EQ(LastText().rfind("End of Program.", 0), 0u) << LastText();
    EXPECT_EQ(XYZ(), (std::vector<int32_t>{2000, 2000, 200}));
    ExpectBoardStaysPut();
}

INSTANTIATE_TEST_SUITE_P(Forms, RefusedChangeWithTheSpindleOn,
                         ::testing::Combine(::testing::Values(Form::ToItsHeight, Form::ByTheClearance),
                                            ::testing::Bool()),
                         CaseName);

using RefusedChangeInAnEarlierRun = ToolChangeMadeAgain;

// The change refused in one run; the next run (F5) meets the same change
// first, the tool untouched since: it begins where the tool stands, not
// where the earlier run's try began, and leaves the new tool's counters
// reading the Z it began at.
TEST_P(RefusedChangeInAnEarlierRun, IsNoPartOfTheNextRun) {
    PlaceAt(2000, 0, 200);
    Program({"M06 T2", "M02"});
    RunAnswering({YesNoAct::No});
    ASSERT_EQ(LastText().rfind("Program stopped.", 0), 0u) << LastText();
    const int32_t lifted = Counter(sim::kZ);
    ASSERT_GT(lifted, 200) << "lifted for the prompt";
    dialogs.Clear();
    RunAnswering({YesNoAct::Yes});
    EXPECT_EQ(LastText().rfind("End of Program.", 0), 0u) << LastText();
    EXPECT_EQ(gMachine.CurrentTool, 2);
    EXPECT_EQ(Counter(sim::kZ), lifted) << "the change began where the tool stood";
}

INSTANTIATE_TEST_SUITE_P(Forms, RefusedChangeInAnEarlierRun,
                         ::testing::Combine(::testing::Values(Form::ToItsHeight, Form::ByTheClearance),
                                            ::testing::Bool()),
                         CaseName);

using ToolChestChangeWhileStopped = ToolChangeMadeAgain;

// Stopped on G01 X3; Options > Tool Chest, another tool, Accept, Yes at the
// change's prompt: the change takes the tool up and back to where it
// stopped (its counters reading the same place for the new tool), and
// Continue finishes X3 from there, then Y3.
TEST_P(ToolChestChangeWhileStopped, LetsContinueGoOnFromWhereTheChangeBroughtTheToolBack) {
    gParams.CurrentSetupFile = "MILL.qvs";
    const bool contouring = std::get<1>(GetParam());
    RunAndStopWhen({"G90", "G00 X0 Y0 Z0.1", "G01 X3 F100", "G01 Y3", "M02"}, contouring,
                   [this] { return Counter(sim::kX) > 2000; });
    if (HasFatalFailure()) return;
    const std::vector<int32_t> stopped = XYZ();
    // Tool 3 is tool 1's twin. Tool 2's offset move takes the tool back
    // onto the path too, by the clearance; to the change height, its X/Y
    // offset changes only the counters, which then no longer read the path.
    std::vector<int16_t> tools = {3};
    if (std::get<0>(GetParam()) == Form::ByTheClearance) tools.push_back(2);
    for (const int16_t tool : tools) {
        SCOPED_TRACE("tool " + std::to_string(tool));
        screen.toolChest.operate = [tool](ToolChest& chest) {
            chest.optSelected_Click(tool - 1);
            chest.cmdAccept_Click();
        };
        screen.yesNoDialog.Script({YesNoAct::Yes});
        Choose("mnuToolsToolGeom");
        screen.toolChest.operate = nullptr;
        EXPECT_EQ(screen.yesNoDialog.PendingActs(), 0u) << "the change's prompt";
        EXPECT_EQ(gMachine.CurrentTool, tool);
        EXPECT_EQ(XYZ(), stopped) << "back where the tool stopped";
        ExpectBoardStaysPut();
    }
    dialogs.Clear();
    const size_t from = wire.size();
    Choose("mnuRunCont");
    const std::vector<std::string> rest = {"M" + std::to_string(6000 - stopped[0]) + ",0,0,0", "M0,0,6000,0"};
    EXPECT_EQ(MovesSince(from), rest);
    ASSERT_EQ(Texts().size(), 1u) << LastText();
    EXPECT_EQ(LastText().rfind("End of Program.", 0), 0u) << LastText();
    EXPECT_EQ(XYZ(), (std::vector<int32_t>{6000, 6000, 200}));
    ExpectBoardStaysPut();
}

INSTANTIATE_TEST_SUITE_P(Forms, ToolChestChangeWhileStopped,
                         ::testing::Combine(::testing::Values(Form::ToItsHeight, Form::ByTheClearance),
                                            ::testing::Bool()),
                         CaseName);

}  // namespace
}  // namespace qv::test
