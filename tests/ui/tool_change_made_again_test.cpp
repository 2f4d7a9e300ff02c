// A tool change that the operator refused at its prompt, or that was stopped
// or paused anywhere on its way, and Continue makes from where the tool
// stands, in the real main window against the in-process board: together
// the two tries move the machine as one uninterrupted change does, each move
// Z alone or X/Y alone and none folded into the cut after it, the spindle
// starts only once the change is made, and the note of the unfinished try
// ends with its run. Retract Last Move goes back along the change's own
// moves. A change made from the tool chest while the run is stopped brings
// the tool back onto the path, and Continue goes on from there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/machine/state.h"
#include "app/mainwin/state.h"
#include "app/mainwin/tool_chest.h"
#include "tests/ui/machine_window_fixture.h"

namespace qv::test {
namespace {

using PauseAct = RecordingKeyPauseView::Act;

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

// How the change takes the tool up for its prompt, as the setup holds it.
enum class ChangeForm {
    Example,        // by the clearance, 1.5 inches (the example setup)
    BySmallerLift,  // by the clearance, half an inch
    ToItsHeight,    // to the absolute tool change height, Z 2.5
};
// The tool fitted: tool 2, the example's, 1.5 inches shorter than tool 1 and
// offset by X 0.125, Y -0.0625; tool 4, half an inch longer, offset by
// X 0.25, Y 0.125; or tool 3, as long as tool 1, offset by X -0.125, Y 0.25
// (it moves across at the change height and comes down after).
enum class Fitted { Shorter, Longer, SameLength };

// Each move goes Z alone or X/Y alone: a change's move, or the cut after
// it, that ends on the right point along a slant is caught too.
void ExpectZAloneOrXYAlone(const std::vector<std::string>& moves) {
    for (const std::string& move : moves) {
        int32_t x = 0, z = 0, y = 0, a = 0;
        EXPECT_EQ(std::sscanf(move.c_str(), "M%d,%d,%d,%d", &x, &z, &y, &a), 4) << move;
        EXPECT_TRUE((z != 0) != (x != 0 || y != 0)) << move << ": Z alone or X/Y alone";
    }
}

using ChangeCase = std::tuple<ChangeForm, Fitted, bool, bool>;  // the form, the tool, G91, contouring

std::string ChangeCaseName(const ::testing::TestParamInfo<ChangeCase>& info) {
    const char* forms[] = {"Example", "BySmallerLift", "ToItsHeight"};
    const char* tools[] = {"ShorterTool", "LongerTool", "SameLengthTool"};
    return std::string(forms[static_cast<int>(std::get<0>(info.param))]) +
           tools[static_cast<int>(std::get<1>(info.param))] +
           (std::get<2>(info.param) ? "InG91" : "") + (std::get<3>(info.param) ? "" : "WithoutContouring");
}

// A change at depth, between two cuts, with the spindle on: what the
// uninterrupted run does is the measure of every interrupted one. A point is
// where the tool stands after a move, as the board moves it (its counters
// are loaded for the new tool on the way).
class ChangeOnItsWay : public MachineWindow, public ::testing::WithParamInterface<ChangeCase> {
protected:
    void SetUp() override {
        MachineWindow::SetUp();
        const ChangeForm form = std::get<0>(GetParam());
        gParams.UseContinuousContouring = std::get<3>(GetParam()) ? -1 : 0;
        gParams.ToolChangePause = 1;
        gParams.ToolChgUseZ = form == ChangeForm::ToItsHeight ? -1 : 0;
        gParams.ToolChgClearance = form == ChangeForm::Example ? 1.5f : form == ChangeForm::BySmallerLift ? 0.5f : 2.5f;
        gParams.ZLimitDir = 1;  // up: the change height lies above the work
        gParams.ToolNumberKey = 4;
        gParams.CurrentSetupFile = "MILL.qvs";
        // Rapids of 2000 steps (an inch) a second: a stop finds the tool part
        // of the way along the shortest offset move too.
        gParams.maxrampedspeed = 2000;
        const float lengths[5] = {0, 0, -1.5f, 0, 0.5f}, xs[5] = {0, 0, 0.125f, -0.125f, 0.25f},
                    ys[5] = {0, 0, -0.0625f, 0.25f, 0.125f};
        for (int tool = 1; tool <= 4; ++tool) {
            gParams.ToolName[tool] = "TOOL " + std::to_string(tool);
            gParams.ToolDiameter[tool] = 0.25f;
            gParams.ToolLength[tool] = lengths[tool];
            gParams.ToolXOffset[tool] = xs[tool];
            gParams.ToolYOffset[tool] = ys[tool];
        }
        const std::string change = "M06 T" + std::to_string(NewTool());
        Program(std::get<2>(GetParam())
                    ? std::vector<std::string>{"G90", "G00 X0 Y0 Z0.1", "M03", "G91", "G01 Z-0.2 F100", "G01 X0.5",
                                               change, "G01 X0.5", "M05", "M02"}
                    : std::vector<std::string>{"G90", "G00 X0 Y0 Z0.1", "M03", "G01 Z-0.1 F100", "G01 X0.5", change,
                                               "G01 X1", "M05", "M02"});
        Afresh();
        reference = RunUninterrupted();
    }
    int16_t NewTool() const {
        switch (std::get<1>(GetParam())) {
            case Fitted::Shorter: return 2;
            case Fitted::Longer: return 4;
            case Fitted::SameLength: return 3;
        }
        return 0;
    }
    // The longer tool, changed from the tool chest, is asked about first.
    bool AsksAboutTheLongerTool() const {
        return std::get<1>(GetParam()) == Fitted::Longer && std::get<0>(GetParam()) != ChangeForm::ToItsHeight;
    }

    // The tool at the start, tool 1 in the spindle, nothing recorded.
    void Afresh() {
        gParams.DelayOff[1] = 0;
        PlaceAt(0, 0, 0);
        board.Machine().SetCounter(sim::kA, 0);
        gMachine.CurrentTool = 1;
        wire.clear();
        dialogs.Clear();
        screen.yesNoDialog.shown.clear();
        origin_ = {0, 0, 0};
        origin_ = Physical();
    }
    // Where the board has moved the tool since the start (its counters are
    // loaded for each new tool).
    std::vector<int32_t> Physical() {
        const sim::Qb710Machine& m = board.Machine();
        return {static_cast<int32_t>(m.Position(sim::kX) - origin_[0]),
                static_cast<int32_t>(m.Position(sim::kY) - origin_[1]),
                static_cast<int32_t>(m.Position(sim::kZ) - origin_[2])};
    }

    struct Reference {
        std::vector<std::vector<int32_t>> points;  // after each move, from the start
        std::vector<std::string> moves;
        size_t beforePrompt = 0;  // the moves made before the prompt shows
        size_t first = 0, last = 0;  // the change's moves: [first, last)
        std::vector<int32_t> end;  // the counters at the end
    };
    Reference RunUninterrupted() {
        Reference r;
        const std::vector<int32_t> start = Physical();
        screen.yesNoDialog.onShow = [&](YesNoDialog&) { r.beforePrompt = Moves().size(); };
        screen.yesNoDialog.Script({YesNoAct::Yes});
        Choose("mnuRunAutoRun");
        screen.yesNoDialog.onShow = nullptr;
        EXPECT_EQ(screen.yesNoDialog.shown.size(), 1u);
        ExpectEndOfProgram();
        r.moves = Moves();
        r.points = PointsSince(0, start);
        r.end = XYZ();
        // Three moves to the change, one cut after it.
        r.first = 3;
        r.last = r.moves.size() - 1;
        ExpectZAloneOrXYAlone(std::vector<std::string>(r.moves.begin() + static_cast<std::ptrdiff_t>(r.first),
                                                       r.moves.end()));
        Afresh();
        return r;
    }

    // Asked as the window pumps: true once, part of the way along the run's
    // move `i`, while the board makes it.
    std::function<bool()> PartWayAlong(size_t i) {
        auto done = std::make_shared<bool>(false);
        return [this, i, done] {
            if (*done || Moves().size() != i + 1 || !board.Machine().Moving()) return false;
            const std::vector<int32_t> at = Physical();
            if (at == reference.points[i - 1] || at == reference.points[i]) return false;
            *done = true;
            return true;
        };
    }
    // Asked as the window pumps: true once, as the change switches the
    // spindle off (during the second it waits for the spindle to stop),
    // before its first move.
    std::function<bool()> AsTheSpindleGoesOff() {
        gParams.DelayOff[1] = 1;
        auto done = std::make_shared<bool>(false);
        return [this, done] {
            if (*done || Moves().size() != reference.first) return false;
            // The spindle's off ("C1,1") since the cut before the change.
            const auto cut = std::find_if(wire.rbegin(), wire.rend(), [](const std::string& c) { return c[0] == 'M'; });
            if (std::find(wire.rbegin(), cut, "C1,1") == cut) return false;
            *done = true;
            return true;
        };
    }

    enum class Stop { Toolbar, PauseWindow };
    // F5, and the run stopped when `now`: the toolbar's Stop, or a key and
    // the pause window's Stop Program. The prompt, when it comes before the
    // stop, is answered Yes.
    void RunAndStop(const std::function<bool()>& now, Stop how, bool prompt) {
        if (prompt) screen.yesNoDialog.Script({YesNoAct::Yes});
        const bool stopped = RunActingOnce(now, [this, how] {
            if (how == Stop::Toolbar) return Choose("Toolbar1.Buttons(15)");
            EscapeAnswering(PauseAct::Stop);
        });
        ASSERT_TRUE(stopped) << "the run was stopped where it was meant to be";
        ASSERT_FALSE(Texts().empty());
        EXPECT_EQ(Texts().back().rfind("Program stopped.", 0), 0u) << Texts().back();
        ExpectBoardStaysPut();
    }
    // Continue, Yes at the prompt when the change still asks: the tool goes
    // through the uninterrupted run's points from `next` on, and the run
    // ends where it ends.
    void ContinueFrom(size_t next, bool asks) {
        const size_t prompts = screen.yesNoDialog.shown.size();
        const size_t from = wire.size();
        const std::vector<int32_t> start = Physical();
        dialogs.Clear();
        if (asks) screen.yesNoDialog.Script({YesNoAct::Yes});
        Choose("mnuRunCont");
        EXPECT_EQ(screen.yesNoDialog.shown.size() - prompts, asks ? 1u : 0u) << "the change's prompt";
        EXPECT_EQ(screen.yesNoDialog.PendingActs(), 0u);
        ASSERT_EQ(Texts().size(), 1u) << ::testing::PrintToString(Texts());
        ExpectEndOfProgram();
        const std::vector<std::vector<int32_t>> rest(reference.points.begin() + static_cast<std::ptrdiff_t>(next),
                                                     reference.points.end());
        EXPECT_EQ(PointsSince(from, start), rest) << ::testing::PrintToString(MovesSince(from));
        ExpectZAloneOrXYAlone(MovesSince(from));
        EXPECT_EQ(XYZ(), reference.end);
        EXPECT_EQ(gMachine.CurrentTool, NewTool());
        ExpectBoardStaysPut();
    }

    // Run > Retract Last Move: one move to `point`; none and the refusal
    // without one.
    void RetractTo(const std::vector<int32_t>* point) {
        const size_t from = wire.size();
        const std::vector<int32_t> start = Physical();
        dialogs.Clear();
        Choose("mnuRetractLastMove");
        if (point == nullptr) {
            EXPECT_EQ(Texts(), std::vector<std::string>{"Unable to retract last move, XYZA coordinates = 0"});
            EXPECT_TRUE(MovesSince(from).empty()) << ::testing::PrintToString(MovesSince(from));
        } else {
            EXPECT_TRUE(Texts().empty()) << ::testing::PrintToString(Texts());
            EXPECT_EQ(PointsSince(from, start), std::vector<std::vector<int32_t>>{*point})
                << ::testing::PrintToString(MovesSince(from));
            ExpectZAloneOrXYAlone(MovesSince(from));
        }
        ExpectBoardStaysPut();
    }

    Reference reference;

private:
    std::vector<int32_t> origin_ = {0, 0, 0};
};

// Stopped as the change switches the spindle off, or part of the way along
// any of its moves, by the toolbar's Stop or the pause window's Stop Program:
// the run ends there, with no prompt after the stop. The change is not made:
// Continue makes what it still owes from where the tool stands (the rest of
// the move it stopped on, Z alone or X/Y alone, its prompt when the new tool
// was not fitted yet, its later moves), then the cut after it, exactly
// through the uninterrupted run's points.
TEST_P(ChangeOnItsWay, StoppedAnywhereGoesOnFromWhereTheToolStands) {
    const Reference& r = reference;
    for (const Stop how : {Stop::Toolbar, Stop::PauseWindow}) {
        for (size_t i = r.first - 1; i < r.last; ++i) {
            const bool beforeItsMoves = i < r.first;
            SCOPED_TRACE((beforeItsMoves ? std::string("as the spindle goes off") : "on move " + r.moves[i]) +
                         (how == Stop::Toolbar ? ", the toolbar's Stop" : ", the pause window's Stop"));
            const size_t stopped = beforeItsMoves ? r.first : i;
            const bool fitted = stopped >= r.beforePrompt;
            RunAndStop(beforeItsMoves ? AsTheSpindleGoesOff() : PartWayAlong(i), how, fitted);
            if (HasFatalFailure()) return;
            EXPECT_EQ(screen.yesNoDialog.shown.size(), fitted ? 1u : 0u) << "the prompt only before the stop";
            EXPECT_EQ(gMachine.CurrentTool, fitted ? NewTool() : 1) << "the tool in the spindle";
            ContinueFrom(stopped, !fitted);
            if (HasFatalFailure()) return;
            Afresh();
        }
    }
}

// Stopped part of the way along any of the change's moves, Retract Last
// Move takes the tool back along that move to where it began, Z alone or X/Y
// alone; again, along the move before it, unless that is where the change
// or its part after the prompt began (nothing moves then). Continue goes on
// from there.
TEST_P(ChangeOnItsWay, RetractGoesBackAlongItsOwnMove) {
    const Reference& r = reference;
    for (size_t i = r.first; i < r.last; ++i) {
        SCOPED_TRACE("on move " + r.moves[i]);
        RunAndStop(PartWayAlong(i), Stop::Toolbar, i >= r.beforePrompt);
        if (HasFatalFailure()) return;
        const bool firstOfItsPart = i == r.first || i == r.beforePrompt;
        RetractTo(&r.points[i - 1]);
        RetractTo(firstOfItsPart ? nullptr : &r.points[i - 2]);
        ContinueFrom(firstOfItsPart ? i : i - 1, i < r.beforePrompt);
        if (HasFatalFailure()) return;
        Afresh();
    }
}

// A key during any of the change's moves, Continue in the pause window: the
// change goes on with the rest of that move, and the run makes what the
// uninterrupted run makes.
TEST_P(ChangeOnItsWay, ThePauseWindowsContinueGoesOn) {
    const Reference& r = reference;
    for (size_t i = r.first; i < r.last; ++i) {
        SCOPED_TRACE("on move " + r.moves[i]);
        screen.yesNoDialog.Script({YesNoAct::Yes});
        EXPECT_TRUE(RunActingOnce(PartWayAlong(i), [this] { EscapeAnswering(PauseAct::Continue); }));
        ExpectEndOfProgram();
        EXPECT_EQ(Moves(), r.moves);
        EXPECT_EQ(XYZ(), r.end);
        ExpectBoardStaysPut();
        Afresh();
    }
}

// No at the prompt, then Options > Tool Chest, the new tool, Accept, Yes:
// the chest's change goes on from where the refused one left the tool and
// leaves it where the uninterrupted change does; Continue cuts on from there.
TEST_P(ChangeOnItsWay, RefusedThenMadeFromTheToolChest) {
    const Reference& r = reference;
    screen.yesNoDialog.Script({YesNoAct::No});
    Choose("mnuRunAutoRun");
    ASSERT_FALSE(Texts().empty());
    EXPECT_EQ(Texts().back().rfind("Program stopped.", 0), 0u) << Texts().back();
    EXPECT_EQ(gMachine.CurrentTool, 1);
    const int16_t tool = NewTool();
    screen.toolChest.operate = [tool](ToolChest& chest) {
        chest.optSelected_Click(tool - 1);
        chest.cmdAccept_Click();
    };
    dialogs.Clear();
    if (AsksAboutTheLongerTool()) dialogs.Answer(vbYes);
    const size_t from = wire.size();
    const std::vector<int32_t> start = Physical();
    screen.yesNoDialog.Script({YesNoAct::Yes});
    Choose("mnuToolsToolGeom");
    screen.toolChest.operate = nullptr;
    EXPECT_EQ(screen.yesNoDialog.PendingActs(), 0u) << "the change's prompt";
    EXPECT_EQ(gMachine.CurrentTool, tool);
    const std::vector<std::vector<int32_t>> points = PointsSince(from, start);
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points.back(), r.points[r.last - 1]) << "where the uninterrupted change leaves the tool";
    ExpectZAloneOrXYAlone(MovesSince(from));
    ExpectBoardStaysPut();
    ContinueFrom(r.last, false);
}

INSTANTIATE_TEST_SUITE_P(Forms, ChangeOnItsWay,
                         ::testing::Combine(::testing::Values(ChangeForm::Example, ChangeForm::BySmallerLift,
                                                              ChangeForm::ToItsHeight),
                                            ::testing::Values(Fitted::Shorter, Fitted::Longer, Fitted::SameLength),
                                            ::testing::Bool(),
                                            ::testing::Bool()),
                         ChangeCaseName);

}  // namespace
}  // namespace qv::test
