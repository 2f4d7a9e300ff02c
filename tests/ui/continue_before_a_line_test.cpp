// Continue after a stop that came before a line was carried out: Stop
// Program at the line's step pause, or at the pause window the operator's
// key opened while the run showed the line or as the decoder read it. None
// of the line was done, and Continue goes on with it, in Graphic mode as in
// Machine mode against the in-process board: whatever the line (a move, a
// branch taken or not, a jump, a label, a variable, a call or its return, a
// pass of an L word, a G92, an output, an M00), the run ends where the
// uninterrupted simulation ends: the tool's place, the variables, Line # and
// the M00 boxes shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/link/state.h"
#include "tests/ui/machine_window_fixture.h"

namespace qv::test {
namespace {

using PauseAct = RecordingKeyPauseView::Act;

// The syntax-error window's Stop Program.
constexpr int kStopProgram = 7;

// Uninterrupted: X 3, Y 1, N 3.
const std::vector<std::string> kLoop = {
    "G90",  "G00 X0 Y0 Z0.1", "G91",
    "G28 (N)=0",                     // 4
    "#LOOP",                         // 5
    "G28 (N)=[(N)+1]",               // 6
    "G00 X1",                        // 7
    "G26 [(N)<3] #LOOP",             // 8: taken twice, then not
    "G00 Y1", "G90", "M02"};

// Uninterrupted: the call's X 0.25, the jump over Y 5, two passes of Y 0.25,
// the origin moved to X 0.25 Y 0.5, then X 0.5 and Y 0.5 from there: X 0.75,
// Y 1 on the machine.
const std::vector<std::string> kJumps = {
    "G90", "G00 X0 Y0 Z0.1",
    "G25 #SUB",           // 3
    "G27 #SKIP",          // 4
    "G01 Y5 F600",        // 5: jumped over
    "#SKIP",              // 6
    "G91",
    "G01 Y0.25 L2 F600",  // 8
    "G90",
    "G92 X0 Y0",          // 10
    "G01 X0.5 F600",
    "M08",                // 12
    "M00",                // 13
    "G01 Y0.5", "M02",
    "#SUB",
    "G01 X0.25 F600",     // 17
    "M17"};               // 18

// Uninterrupted: X 1, Y 15, the decoder reading line 4's number with its
// blank left out, as Val does; the syntax check finds no letter before its
// "5".
const std::vector<std::string> kSyntaxError = {"G90", "G00 X0 Y0 Z0.1", "G00 X1", "G00 Y1 5", "M02"};

enum class How {
    StepPause,    // Stop Program at the step pause offering the line
    KeyAsShown,   // Escape, Stop Program, while the run shows the line
    KeyAsRead,    // Escape, Stop Program, as the decoder reads the line's G word
    SyntaxCheck,  // Check Syntax ticked: Stop Program at the line's syntax error
};

struct StopBefore {
    const char* name;
    const std::vector<std::string>* program;
    int32_t line;
    int showing;  // the line's first, second ... showing in the run
    How how;
};

void PrintTo(const StopBefore& c, std::ostream* os) { *os << c.name; }

enum class Mode { Graphic, Machine };

// Where a run ended, as its "End of Program." box found it.
struct RunEnd {
    bool reached = false;
    float place[3] = {};  // X, Y, Z on the machine (in Graphic mode, as drawn)
    std::vector<std::pair<std::string, float>> variables;
    std::string lineNumber;  // Line #
};

class ContinueBeforeALine : public MachineWindow,
                            public ::testing::WithParamInterface<std::tuple<StopBefore, Mode>> {
protected:
    void SetUp() override {
        MachineWindow::SetUp();
        Menu(MenuId::mnuRunFromFirstLine).Checked = -1;
        // Each M00 box answered with Continue, and counted.
        screen.stopDialog.onShow = [this](StopDialog&) {
            ++m00Boxes;
            screen.stopDialog.Script({StopAct::Continue});
        };
        dialogs.onMessage = [this](const RecordedBox& box) {
            if (box.text.rfind("End of Program.", 0) == 0) end = Found();
        };
    }
    void Select(const char* mode) {
        auto* button = main->findChild<QRadioButton*>(mode);
        ASSERT_NE(button, nullptr) << mode;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    RunEnd Found() {
        RunEnd found;
        found.reached = true;
        if (gDisplay.MachineMode != 0) {
            const std::vector<int32_t> xyz = XYZ();
            for (int k = 0; k < 3; ++k) found.place[k] = static_cast<float>(xyz[k]) / 2000;
        } else {
            found.place[0] = gDisplay.XGraphPos;
            found.place[1] = gDisplay.YGraphPos;
            found.place[2] = gDisplay.ZGraphPos;
        }
        for (int i = 1; i <= kCncVarSlots; ++i)
            if (!gInterp.CncVarNames[i].empty())
                found.variables.emplace_back(gInterp.CncVarNames[i], gInterp.CncVarValues[i]);
        found.lineNumber = gDisplay.lblLineStat;
        return found;
    }
    // Run > Step from line 1, every pause answered with Step up to the one
    // offering the line's `showing`th showing, answered with Stop Program.
    void StopAtItsStepPause(const StopBefore& c) {
        int seen = 0;
        screen.keyPause.onShow = [&](KeyPauseDialog&) {
            const bool there = gInterp.CurLine == c.line && ++seen == c.showing;
            if (there) Stopping();
            screen.keyPause.Script({there ? PauseAct::Stop : PauseAct::Step});
        };
        Choose("mnuRunStep");
        screen.keyPause.onShow = nullptr;
        EXPECT_EQ(seen, c.showing) << "stopped at that pause";
    }
    // Check Syntax ticked, F5, and the syntax-error window of the line's
    // `showing`th showing answered with Stop Program; the check stays
    // ticked, and Continue's showing is answered with Continue Program.
    void StopAtItsSyntaxCheck(const StopBefore& c) {
        Choose("mnuRunCheckSyntax");
        ASSERT_NE(gDisplay.mnuRunCheckSyntax, 0);
        int seen = 0;
        screen.syntaxError.onShow = [&](const RecordingSyntaxErrorView::Shown&) {
            if (gInterp.CurLine != c.line || ++seen != c.showing) return;
            Stopping();
            screen.syntaxError.Answer(kStopProgram);
        };
        Choose("mnuRunAutoRun");
        screen.syntaxError.onShow = nullptr;
        EXPECT_EQ(seen, c.showing) << "stopped at that check";
    }
    // F5, and Escape, Stop Program once Line # shows the line the
    // `showing`th time: at once, or at the next pump (the decoder's, after its
    // G word). `atStop`: the block the decoder held then.
    void StopByAKey(const StopBefore& c, std::string& atStop) {
        const std::string line = std::to_string(c.line);
        std::string shown;
        int seen = 0;
        int pumpsToGo = -1;
        clock.OnPump([&] {
            const bool nowShown = gDisplay.lblLineStat == line && shown != line;
            shown = gDisplay.lblLineStat;
            if (gInterp.ProgramRunning == 0) return;
            if (nowShown && ++seen == c.showing) pumpsToGo = c.how == How::KeyAsShown ? 0 : 1;
            if (pumpsToGo < 0 || pumpsToGo-- > 0) return;
            atStop = gInterp.CurrentBlock;
            Stopping();
            EscapeAnswering(PauseAct::Stop);
        });
        Choose("mnuRunAutoRun");
        clock.OnPump(nullptr);
        EXPECT_EQ(seen, c.showing) << "the line was shown";
    }

    // What had been done when the stop came.
    void Stopping() {
        wireAtStop = wire.size();
        m00BoxesAtStop = m00Boxes;
    }

    RunEnd end;
    size_t m00Boxes = 0;
    size_t wireAtStop = 0;
    size_t m00BoxesAtStop = 0;
};

// Stopped before the line, then Continue: the run ends as the uninterrupted
// simulation does, with as many M00 boxes shown; and nothing of the line was
// done before Continue (in Machine mode, no output switched on after the
// stop).
TEST_P(ContinueBeforeALine, GoesOnWithThatLine) {
    const auto& [c, mode] = GetParam();
    // The uninterrupted simulation.
    Select("optGraphicsMode");
    Program(*c.program);
    Choose("mnuRunAutoRun");
    ASSERT_TRUE(end.reached) << "the simulation ran to its end";
    const RunEnd whole = end;
    const size_t wholeM00Boxes = m00Boxes;

    // Machine, and Graphic again for a simulation: it starts from no
    // simulation, not from the G92 this one left.
    Select("optMachineMode");
    if (mode == Mode::Graphic) Select("optGraphicsMode");
    ASSERT_EQ(gDisplay.MachineMode, mode == Mode::Machine ? 1 : 0);
    Program(*c.program);
    end = {};
    m00Boxes = 0;
    std::string atStop;
    if (c.how == How::StepPause) {
        StopAtItsStepPause(c);
    } else if (c.how == How::SyntaxCheck) {
        StopAtItsSyntaxCheck(c);
    } else {
        StopByAKey(c, atStop);
        // Where the stop came: the line's block not yet read, or read as far
        // as its G word.
        const std::string word = c.program->at(static_cast<size_t>(c.line - 1)).substr(0, 3);
        EXPECT_EQ(atStop.rfind(word, 0) == 0, c.how == How::KeyAsRead) << atStop;
    }
    ASSERT_FALSE(end.reached) << "stopped before the program's end";
    ASSERT_FALSE(Texts().empty());
    EXPECT_EQ(Texts().back().rfind("Program stopped.", 0), 0u) << Texts().back();
    // Nothing of the line was done after the stop: no output switched on,
    // no box shown.
    EXPECT_EQ(std::count(wire.begin() + static_cast<std::ptrdiff_t>(wireAtStop), wire.end(), "C2,0"), 0);
    EXPECT_EQ(m00Boxes, m00BoxesAtStop);

    dialogs.Clear();
    Choose("mnuRunCont");
    ASSERT_TRUE(end.reached) << (Texts().empty() ? std::string("no box") : Texts().back());
    EXPECT_EQ(Texts().size(), 1u) << Texts().front();
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(end.place[k], whole.place[k], 1.0 / 2000) << "XYZ"[k];
    EXPECT_EQ(end.variables, whole.variables);
    EXPECT_EQ(end.lineNumber, whole.lineNumber);
    EXPECT_EQ(m00Boxes, wholeM00Boxes);
    if (mode == Mode::Machine) ExpectBoardStaysPut();
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ContinueBeforeALine,
    ::testing::Combine(
        ::testing::Values(
            // Skipped, X 2: the move lost.
            StopBefore{"AMove", &kLoop, 7, 1, How::StepPause},
            // Skipped, X 1: the loop left after one pass.
            StopBefore{"ABranchTaken", &kLoop, 8, 1, How::StepPause},
            // Skipped: the same, as the last pass ends.
            StopBefore{"ABranchNotTaken", &kLoop, 8, 3, How::StepPause},
            // A label does nothing: skipping it changed nothing (a guard).
            StopBefore{"ALabel", &kLoop, 5, 1, How::StepPause},
            // Skipped, X 4: a pass too many.
            StopBefore{"AVariable", &kLoop, 6, 1, How::StepPause},
            // Skipped: the call's X 0.25 lost.
            StopBefore{"ACall", &kJumps, 3, 1, How::StepPause},
            StopBefore{"TheSubroutinesFirstLine", &kJumps, 17, 1, How::StepPause},
            // Skipped: "No Lines left to execute.", the rest never run.
            StopBefore{"AReturn", &kJumps, 18, 1, How::StepPause},
            // Skipped: Y 5, which the jump passes over.
            StopBefore{"AJump", &kJumps, 4, 1, How::StepPause},
            // The pass the pause offered was counted: one pass lost.
            StopBefore{"AnLWordsSecondPass", &kJumps, 8, 2, How::StepPause},
            StopBefore{"AnLWordsFirstPass", &kJumps, 8, 1, How::StepPause},
            // Skipped: the origin never moved.
            StopBefore{"AG92", &kJumps, 10, 1, How::StepPause},
            // Skipped: no box.
            StopBefore{"AnM00", &kJumps, 13, 1, How::StepPause},
            // F5, Escape as Line # shows the G26: "End of Program." at once.
            StopBefore{"ABranchTakenByAKeyAsShown", &kLoop, 8, 1, How::KeyAsShown},
            StopBefore{"ABranchTakenByAKeyAsRead", &kLoop, 8, 1, How::KeyAsRead},
            StopBefore{"AMoveByAKeyAsRead", &kLoop, 7, 1, How::KeyAsRead},
            StopBefore{"AG92ByAKeyAsRead", &kJumps, 10, 1, How::KeyAsRead},
            // The assignment is made as the block is read: it is carried out
            // then, and Continue does not make it again (a guard).
            StopBefore{"AVariableByAKeyAsRead", &kLoop, 6, 1, How::KeyAsRead},
            // Carried out after the stop: in Machine mode the coolant went
            // on; the box showed.
            StopBefore{"AnOutputByAKeyAsShown", &kJumps, 12, 1, How::KeyAsShown},
            StopBefore{"AnM00ByAKeyAsShown", &kJumps, 13, 1, How::KeyAsShown},
            // Skipped, Y 0: the move the check stopped before lost.
            StopBefore{"ALineWithASyntaxError", &kSyntaxError, 4, 1, How::SyntaxCheck}),
        ::testing::Values(Mode::Graphic, Mode::Machine)),
    [](const ::testing::TestParamInfo<std::tuple<StopBefore, Mode>>& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == Mode::Graphic ? "InGraphicMode" : "InMachineMode");
    });

}  // namespace
}  // namespace qv::test
