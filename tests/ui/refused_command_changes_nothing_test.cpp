// A command refused or cancelled after a stop, in the real main window
// against the in-process board, changes nothing. The program runs in inches
// and the operator has typed G71 since the stop: the units, the block's
// words and modes, the move targets, the labels and the read-out stay as the
// refused command found them, and the block typed next moves as it would
// have without it (X60 is 60 mm, not 60 inches).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "app/display/state.h"
#include "app/interp/block_decoder.h"
#include "app/mainwin/state.h"
#include "tests/support/run_messages.h"
#include "tests/ui/machine_window_fixture.h"

namespace qv::test {
namespace {

const std::string kNoMode = " You must have graphics mode or machine mode enabled!";
const std::string kSpindleCaution = "Automatic Spindle Controller is active.";

// 2000 steps an inch, F600 an inch a second. Stopped 3.5 s into the motion
// on X2 Y2 at about X2 Y1.5; 1 s in on the first side, which starts at
// X0 Y0 Z0 (the retract has nowhere to go back to).
const std::vector<std::string> kSquare = {"G90", "G70", "G01 X2 Y0 F600", "X2 Y2", "X0 Y2", "X0 Y0.5", "M02"};
// No M02: stopped as the tool reaches the end of the last line.
const std::vector<std::string> kEndsOnAMove = {"G90", "G70", "G01 X2 Y0 F600", "X2 Y2"};

enum class Command {
    ContinueUntested,     // Run > Continue, No to the untested program
    ContinueNoLinesLeft,  // Run > Continue after the last line
    ContinueNoMode,       // Run > Continue with neither Graphic nor Machine mode on
    AutoRunNotReturned,   // F5, Cancel at the return to the start
    AutoRunUntested,      // F5, No to the return, No to the untested program
    StepUntested,         // Run > Step, the same answers
    RunFromLineCancel,    // F5, Cancel in Run From Line
    SpindleCaution,       // F5 from line 4, Cancel at the serial spindle's caution
    MoveToPointExit,      // Control > Move To Point, X60 typed, Exit
    TypedCancel,          // Run > Interactive Command, G01 X60 typed, Cancel
    Retract,              // Control > Retract Last Move with nowhere to go back to
};

struct Refusal {
    const char* name;
    Command command;
    const std::vector<std::string>* program;
    double seconds;                  // the Stop this long into the motion; 0: at the program's end
    std::vector<std::string> asked;  // how each box the command showed begins
    // Millimetres chosen in the machine parameters rather than typed: a typed
    // G71 would be a line after the last, which Continue would run (or, with
    // neither mode on, say is left).
    bool unitsByParameters = false;
};

void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class RefusedCommand : public MachineWindow, public ::testing::WithParamInterface<std::tuple<Refusal, bool>> {
protected:
    void Stop(const Refusal& c, bool contouring) {
        if (c.seconds > 0) return RunAndStopAfter(*c.program, contouring, c.seconds);
        RunAndStopWhen(*c.program, contouring, [this] { return XYZ() == std::vector<int32_t>{4000, 4000, 0}; });
    }
    void Type(const char* block) {
        screen.interactiveCommand.Script(
            {{InteractiveAct::Type, block}, {InteractiveAct::Accept}, {InteractiveAct::Cancel}});
        Choose("mnuRunInterCmd");
    }
    void Refuse(Command command) {
        gParams.ReturnToStartPrompt = -1;
        gInterp.ProgramTested = 0;
        switch (command) {
            case Command::ContinueUntested:
                dialogs.Answer(vbNo);
                return Choose("mnuRunCont");
            case Command::ContinueNoLinesLeft: return Choose("mnuRunCont");
            case Command::ContinueNoMode:
                gDisplay.MachineMode = 0;
                Choose("mnuRunCont");
                gDisplay.MachineMode = 1;
                return;
            case Command::AutoRunNotReturned:
                dialogs.Answer(vbCancel);
                return Choose("mnuRunAutoRun");
            case Command::AutoRunUntested:
                dialogs.Answer(vbNo);
                dialogs.Answer(vbNo);
                return Choose("mnuRunAutoRun");
            case Command::StepUntested:
                dialogs.Answer(vbNo);
                dialogs.Answer(vbNo);
                return Choose("mnuRunStep");
            case Command::RunFromLineCancel:
                Menu(MenuId::mnuRunFromFirstLine).Checked = 0;
                screen.runFromLine.Answer("4", RecordingRunFromLineView::Button::Cancel);
                Choose("mnuRunAutoRun");
                Menu(MenuId::mnuRunFromFirstLine).Checked = -1;
                return;
            case Command::SpindleCaution:
                // No drive is spoken to: the run ends at the caution.
                Menu(MenuId::mnuRunFromFirstLine).Checked = 0;
                screen.runFromLine.Answer("4", RecordingRunFromLineView::Button::OK);
                gParams.BrisanoSelected = 1;
                dialogs.Answer(vbCancel);
                Choose("mnuRunAutoRun");
                gParams.BrisanoSelected = 0;
                Menu(MenuId::mnuRunFromFirstLine).Checked = -1;
                return;
            case Command::MoveToPointExit:
                screen.jogWindow.onShow = [&](JogWindowKind) {
                    Move2PointDialog dialog(&*main);
                    ShowMoveToPoint(dialog);
                    dialog.findChild<QRadioButton*>("optAbsolute")->click();
                    auto* x = dialog.findChild<QLineEdit*>("txtXdist");
                    x->selectAll();
                    QTest::keyClicks(x, "60");
                    dialog.findChild<QPushButton*>("cmdExit")->click();
                };
                Choose("cmdMoveTool");
                screen.jogWindow.onShow = nullptr;
                return;
            case Command::TypedCancel:
                screen.interactiveCommand.Script({{InteractiveAct::Type, "G01 X60"}, {InteractiveAct::Cancel}});
                return Choose("mnuRunInterCmd");
            case Command::Retract: return Choose("mnuRetractLastMove");
        }
    }
    // What the window and the decoder hold that a refused command must
    // leave: the units, the block's words and modes, the move targets, the
    // labels (Line #, Mode, Move, Plane, Unit, Feed) and the read-out.
    static std::vector<std::string> Held() {
        const InterpState& s = gInterp;
        const LinkState& l = gLink;
        const DisplayState& d = gDisplay;
        const auto f = [](float v) { return std::to_string(v); };
        return {"units " + gParams.Units,
                "words " + f(s.XParam) + " " + f(s.YParam) + " " + f(s.ZParam) + " " + f(s.AParam),
                "modes G" + std::to_string(s.ModalMotionCode) + " inc " + std::to_string(s.IncrementalMode) +
                    " plane " + std::to_string(s.Plane) + " feed " + f(s.FeedRate),
                "targets " + f(l.XTarget) + " " + f(l.YTarget) + " " + f(l.ZTarget) + " " + f(l.ATarget),
                "labels " + d.lblLineStat + " " + d.lblModeStat + " " + d.lblMoveStat + " " + d.lblPlaneStat + " " +
                    d.lblUnitStat + " " + d.lblFeedRateStat,
                "read-out " + d.lblCounterX + " " + d.lblCounterY + " " + d.lblCounterZ};
    }
};

TEST_P(RefusedCommand, ChangesNothing) {
    const auto& [c, contouring] = GetParam();
    Stop(c, contouring);
    if (HasFatalFailure()) return;
    if (c.unitsByParameters) {
        // As the machine parameters' Accept converts them (their dialog's
        // Accept also starts the controller again, which the in-process
        // board on its ready-made port cannot follow).
        SetUnits("M");
    } else {
        Type("G71");
    }
    const std::vector<int32_t> at = XYZ();
    const std::vector<std::string> before = Held();
    ASSERT_EQ(before.front(), "units M");

    dialogs.Clear();
    size_t from = wire.size();
    Refuse(c.command);
    ASSERT_EQ(Texts().size(), c.asked.size()) << ::testing::PrintToString(Texts());
    for (size_t i = 0; i < c.asked.size(); ++i)
        EXPECT_EQ(Texts()[i].rfind(c.asked[i], 0), 0u) << Texts()[i];
    EXPECT_EQ(MovesSince(from), std::vector<std::string>{});
    EXPECT_EQ(Held(), before);
    EXPECT_EQ(XYZ(), at);

    // 60 mm is 4724.4 steps on X (a step's rounding carried from the moves
    // before may make it 4725); Y stays where the tool stands.
    dialogs.Clear();
    from = wire.size();
    Type("G01 X60");
    EXPECT_EQ(MovesSince(from).size(), 1u) << ::testing::PrintToString(Texts());
    const std::vector<int32_t> end = XYZ();
    EXPECT_NEAR(end[0], 4724, 1);
    EXPECT_EQ(end[1], at[1]);
    EXPECT_EQ(end[2], 0);
    ExpectBoardStaysPut();
}

INSTANTIATE_TEST_SUITE_P(
    Stops, RefusedCommand,
    ::testing::Combine(
        ::testing::Values(
            Refusal{"ContinueUntested", Command::ContinueUntested, &kSquare, 3.5, {kUntested}},
            Refusal{"ContinueNoLinesLeft", Command::ContinueNoLinesLeft, &kEndsOnAMove, 0, {kNoLinesLeft}, true},
            Refusal{"ContinueInNoMode", Command::ContinueNoMode, &kSquare, 3.5, {kNoMode}, true},
            Refusal{"AutoRunNotReturned", Command::AutoRunNotReturned, &kSquare, 3.5, {kNotAtStart}},
            Refusal{"AutoRunUntested", Command::AutoRunUntested, &kSquare, 3.5, {kNotAtStart, kUntested}},
            Refusal{"StepUntested", Command::StepUntested, &kSquare, 3.5, {kNotAtStart, kUntested}},
            Refusal{"RunFromLineCancel", Command::RunFromLineCancel, &kSquare, 3.5, {}},
            Refusal{"SpindleCaution", Command::SpindleCaution, &kSquare, 3.5, {kSpindleCaution}},
            Refusal{"MoveToPointExit", Command::MoveToPointExit, &kSquare, 3.5, {}},
            Refusal{"InteractiveCommandCancel", Command::TypedCancel, &kSquare, 3.5, {}},
            Refusal{"UnableToRetract", Command::Retract, &kSquare, 1, {kUnableToRetract}}),
        ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<Refusal, bool>>& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "" : "WithoutContouring");
    });

}  // namespace
}  // namespace qv::test
