// After a stop, in the real main window against the in-process board, the
// program reads the block whose move the tool stands on: with continuous
// contouring, where the decoder has read blocks ahead of the tool into the
// board's buffer, as without it. A typed block's mode,
// rate and G90/G91, Move To Point's units, Run From Line's modes and
// variables, a fresh run's units, Continue, the modal labels, the Line #,
// the editor's line and, in Both mode, the drawing, the tool marker and the
// Z ruler. Each case runs with contouring on and off, and the same is
// expected of both.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/display/modal_status.h"
#include "app/display/readout.h"
#include "app/display/state.h"
#include "app/display/work_area_pictures.h"
#include "app/mainwin/state.h"
#include "tests/ui/machine_window_fixture.h"

namespace qv::test {
namespace {

// 2000 steps an inch. F600 reads as an inch a second, F200 a third, F120 a
// fifth, F100 a sixth.
// Stopped 3.5 s into the motion: on X2 Y2 at about X2 Y1.5; the decoder had
// read on to the M02.
const std::vector<std::string> kSquare = {"G90", "G01 X2 Y0 F600", "X2 Y2", "X0 Y2", "X0 Y0.5", "M02"};
// The same square in G91: stopped on Y2 at about Y1.5.
const std::vector<std::string> kIncrementalSquare = {"G91", "G01 X2 Y0 F600", "Y2", "X-2", "Y-1.5", "M02"};
// Stopped 5 s into the motion: on Y1 at about Y0.5, at depth; the decoder
// had read on to the rapid rise.
const std::vector<std::string> kSquareAtDepth = {"G90", "G00 X0 Y0 Z0.1", "G01 Z-0.05 F300", "G01 X1 F200", "Y1",
                                                 "X0",  "Y0",             "G00 Z0.1",        "M02"};
// Stopped 3 s into the motion, on G01 X1 at about X0.5 in each program below:
// a change to millimetres read ahead (one G code a block: line 1 is G90),
// G91, a rapid rise, a slower feed, a variable set again.
const std::vector<std::string> kMillimetresLater = {"G90 G70", "G01 X1 Y0 F100", "G71 G01 X30", "M02"};
const std::vector<std::string> kIncrementalLater = {"G90", "G70", "G01 X1 Y0 F100", "G91", "G01 X0.1", "M02"};
const std::vector<std::string> kRapidLater = {"G90", "G01 X1 Y0 F100", "G00 X1 Z0.3", "M02"};
const std::vector<std::string> kSlowerFeedLater = {"G90", "G01 X1 Y0 F100", "G01 X1.5 F30", "M02"};
// Stopped 3.5 s into the motion, on X2 Y2; the decoder had read on into a
// subroutine file (SUBF.CNC: G01 X3, then M17, which ends the contour).
const std::vector<std::string> kFileCallLater = {"G90", "G01 X2 Y0 F600", "X2 Y2", "G25 #SUBF", "M02"};
const std::vector<std::string> kVariableLater = {"G90 G70",  "G28 (D)=0.5",     "G01 X1 Y0 F100", "G01 X1.1 Y(D)",
                                                 "G28 (D)=0.2", "G01 X1.2 Y(D)", "M02"};
// F25 reads as a twenty-fourth of an inch a second: each pass of line 6
// takes 2.4 s, and the stop 1 s into the motion comes in its first pass,
// two passes left.
const std::vector<std::string> kRepeatedBlock = {"/ R3",       "G90",          "G70",          "G00 X0 Y0 Z0",
                                                 "G91",        "G01 X0.1 F25 L3", "G01 Y0.1 F200", "G01 Z-0.1 F200",
                                                 "M02"};
// The same with a variable set on the line before the chosen one (line 8).
const std::vector<std::string> kRepeatedBlockThenVariable = {
    "G90", "G70", "G28 (D)=0.2", "G00 X0 Y0 Z0", "G91", "G01 X0.1 F25 L3", "G28 (D)=0.5", "G01 Y(D) F200", "M02"};
// Stopped 1.5 s into the motion on line 9, inside the subroutine (X about
// 1.5 of its 2 inches); its M17 returns to line 5.
const std::vector<std::string> kInASubroutine = {"G90",    "G70",   "G00 X0 Y0 Z0",  "G25 #SUB",     "G00 X0 Y0",
                                                 "M02",    "#SUB",  "G91",           "G01 X2 F600",  "G01 Y0.5",
                                                 "M17"};
// F20 reads as a thirtieth of an inch a second: stopped 3 s into the
// motion on line 8, inside the subroutine, at about X0.1. A branch takes it
// on to a second exit (lines 12 to 14) after its first M17; both return to
// line 5.
const std::vector<std::string> kSubroutineWithTwoExits = {
    "G90", "G00 X0 Y0 Z0", "G28 (N)=1", "G25 #A",      "G01 X0 Y0 F50", "M02",         "#A",
    "G01 X0.3 F20", "G26 [(N)>0] #AA", "G01 Y0.1 F30", "M17", "#AA", "G01 Y0.3 F30", "M17"};
// Stopped 5 s into the motion, inside the subroutine file HOLES.CNC (G01
// X0.6 F20, G01 Y0.6 F40, M17) at about X0.27, which the subroutine #A
// calls on line 8; its return leads to line 9, #A's M17 to line 4.
const std::vector<std::string> kFileInASubroutine = {"G90", "G00 X0 Y0 Z0", "G25 #A",          "G01 X0 Y0 F50",
                                                     "M02", "#A",           "G01 X0.2 F40",    "G25 #HOLES",
                                                     "G01 Y0.3 F30", "M17"};

// What the operator does after the stop.
enum class Reader {
    Typed,        // Run > Interactive Command: `entry`, Accept, then Cancel
    MoveToPoint,  // Control > Move To Point: absolute X `entry` at the rapid rate
    RunFromLine,  // F5 with Run from 1st line unticked, from line `entry`
    StepFromLine, // Run > Step with Run from 1st line unticked, from line `entry`, stepping on at every pause
    FreshRun,     // F5 from line 1
    Step,         // Run > Step from line 1, stepping on at every pause
    Continue,     // Run > Continue
    TypedThenContinue,  // Run > Interactive Command: `entry`, Accept, Cancel; then Run > Continue
};

// An axis of a move's end that stays where the tool stood.
constexpr int32_t kStays = std::numeric_limits<int32_t>::min();

struct AfterStop {
    const char* name;
    const std::vector<std::string>* program;
    double seconds;  // the toolbar's Stop, this long into the motion
    Reader reader;
    const char* entry;
    // Where each of the first moves sent ends (X, Y, Z counters, or kStays),
    // and the velocity of the first ("" when it lies across the axes, so that its
    // rate depends on where the stop came).
    std::vector<std::vector<int32_t>> ends;
    std::string rate;
    std::vector<int32_t> xyz;  // where the board ends (kStays: where the tool stood at the stop)
    // The line the Run From Line window offers, when it matters ("" not
    // checked); an `entry` of nullptr keeps it.
    std::string offered = "";
};

void PrintTo(const AfterStop& c, std::ostream* os) { *os << c.name; }

class ToolsBlockAfterStop : public MachineWindow,
                            public ::testing::WithParamInterface<std::tuple<AfterStop, bool>> {
protected:
    void Read(const AfterStop& c) {
        switch (c.reader) {
            case Reader::Typed:
                screen.interactiveCommand.Script(
                    {{InteractiveAct::Type, c.entry}, {InteractiveAct::Accept}, {InteractiveAct::Cancel}});
                return Choose("mnuRunInterCmd");
            case Reader::MoveToPoint:
                return MoveToPoint({{.absolute = true, .x = c.entry, .y = "0", .z = "0"}});
            case Reader::RunFromLine:
                Menu(MenuId::mnuRunFromFirstLine).Checked = 0;
                screen.runFromLine.Answer(c.entry != nullptr ? std::optional<std::string>(c.entry) : std::nullopt,
                                          RecordingRunFromLineView::Button::OK);
                return Choose("mnuRunAutoRun");
            case Reader::StepFromLine:
                Menu(MenuId::mnuRunFromFirstLine).Checked = 0;
                screen.runFromLine.Answer(c.entry, RecordingRunFromLineView::Button::OK);
                for (size_t i = 0; i < c.program->size(); ++i)
                    screen.keyPause.Script({RecordingKeyPauseView::Act::Step});
                return Choose("mnuRunStep");
            case Reader::FreshRun: return Choose("mnuRunAutoRun");
            case Reader::Step:
                Menu(MenuId::mnuRunFromFirstLine).Checked = -1;
                for (size_t i = 0; i < c.program->size(); ++i)
                    screen.keyPause.Script({RecordingKeyPauseView::Act::Step});
                return Choose("mnuRunStep");
            case Reader::Continue: return Choose("mnuRunCont");
            case Reader::TypedThenContinue:
                screen.interactiveCommand.Script(
                    {{InteractiveAct::Type, c.entry}, {InteractiveAct::Accept}, {InteractiveAct::Cancel}});
                Choose("mnuRunInterCmd");
                return Choose("mnuRunCont");
        }
    }
    // The move command from `from` to `to` (X, Y, Z counters), in the
    // board's motor order X, Z, Y, A.
    static std::string Move(const std::vector<int32_t>& from, const std::vector<int32_t>& to) {
        return "M" + std::to_string(to[0] - from[0]) + "," + std::to_string(to[2] - from[2]) + "," +
               std::to_string(to[1] - from[1]) + ",0";
    }
};

// The moves the reader sends and where the board ends once it has run on:
// those of the block the tool stands on, as without contouring.
TEST_P(ToolsBlockAfterStop, TheNextMovesFollowTheToolsBlock) {
    const auto& [c, contouring] = GetParam();
    folder.Write("SUBF.CNC", "(SUBF)\r\nG01 X3\r\nM17\r\n");
    folder.Write("HOLES.CNC", "#HOLES\r\nG01 X0.6 F20\r\nG01 Y0.6 F40\r\nM17\r\n");
    RunAndStopAfter(*c.program, contouring, c.seconds);
    if (HasFatalFailure()) return;
    std::vector<int32_t> at = XYZ();
    std::vector<int32_t> xyz = c.xyz;
    for (size_t k = 0; k < xyz.size(); ++k)
        if (xyz[k] == kStays) xyz[k] = at[k];
    dialogs.Clear();
    const size_t from = wire.size();
    Read(c);
    std::vector<std::string> expected;
    for (std::vector<int32_t> end : c.ends) {
        for (size_t k = 0; k < end.size(); ++k)
            if (end[k] == kStays) end[k] = at[k];
        expected.push_back(Move(at, end));
        at = end;
    }
    std::vector<std::string> moves = MovesSince(from);
    if (moves.size() > expected.size()) moves.resize(expected.size());
    EXPECT_EQ(moves, expected);
    if (!c.rate.empty()) {
        std::string rate;
        for (size_t i = from; i < wire.size() && wire[i][0] != 'M'; ++i)
            if (wire[i][0] == 'V') rate = wire[i];
        EXPECT_EQ(rate, c.rate) << "the velocity of the first move";
    }
    EXPECT_EQ(XYZ(), xyz);
    for (const std::string& text : Texts())
        EXPECT_EQ(text.rfind("End of Program.", 0), 0u) << "no box but the end's: " << text;
    if (!c.offered.empty()) {
        ASSERT_FALSE(screen.runFromLine.shown.empty());
        EXPECT_EQ(screen.runFromLine.shown.back().txtLineNum, c.offered) << "the line Run From Line offers";
    }
    ExpectBoardStaysPut();
}

INSTANTIATE_TEST_SUITE_P(
    Stops, ToolsBlockAfterStop,
    ::testing::Combine(
        ::testing::Values(
            // Y where the tool stands (about Y1.5), not from X0 Y0.5 read
            // ahead.
            AfterStop{"ATypedBlockLeavesTheAxesItLeavesOutWhereTheToolStands", &kSquare, 3.5, Reader::Typed, "G01X0",
                      {{0, kStays, 0}}, "", {0, kStays, 0}},
            // In the stopped block's G91, from where the tool stands: X back
            // by 1, Y where it is.
            AfterStop{"ATypedBlockTakesItsG91", &kIncrementalSquare, 3.5, Reader::Typed, "X-1",
                      {{2000, kStays, 0}}, "", {2000, kStays, 0}},
            // X0 at the feed (the first block's missing words are where the
            // tool stands), not at the rapid rate of the G00 read ahead.
            AfterStop{"RunFromLineTakesItsModes", &kSquareAtDepth, 5, Reader::RunFromLine, "6",
                      {{0, kStays, -100}, {0, 0, -100}, {0, 0, 200}}, "V667", {0, 0, 200}},
            // An inch, not a millimetre.
            AfterStop{"MoveToPointTakesItsUnits", &kMillimetresLater, 3, Reader::MoveToPoint, "1", {{2000, 0, 0}},
                      "V20000", {2000, 0, 0}},
            AfterStop{"ATypedBlockTakesItsUnits", &kMillimetresLater, 3, Reader::Typed, "G01 X1", {{2000, 0, 0}},
                      "V333", {2000, 0, 0}},
            AfterStop{"AFreshRunTakesItsUnits", &kMillimetresLater, 3, Reader::FreshRun, nullptr, {{2000, 0, 0}},
                      "V333", {2000, 0, 0}},
            AfterStop{"ASteppedRunTakesItsUnits", &kMillimetresLater, 3, Reader::Step, nullptr, {{2000, 0, 0}},
                      "V333", {2000, 0, 0}},
            // To X 0.2, not 0.2 past the stopped block's end.
            AfterStop{"ATypedBlockTakesItsG90", &kIncrementalLater, 3, Reader::Typed, "G01 X0.2", {{400, 0, 0}},
                      "V333", {400, 0, 0}},
            // At the feed in the plane, not at rapid up to Z 0.3.
            AfterStop{"ATypedBlockTakesItsMode", &kRapidLater, 3, Reader::Typed, "X0.2", {{400, 0, 0}}, "V333",
                      {400, 0, 0}},
            AfterStop{"ATypedBlockTakesItsFeed", &kSlowerFeedLater, 3, Reader::Typed, "G01 X0.2", {{400, 0, 0}},
                      "V333", {400, 0, 0}},
            // Y(D) is 0.5 on line 4 however far the decoder had read.
            AfterStop{"RunFromLineTakesItsVariables", &kVariableLater, 3, Reader::RunFromLine, "4",
                      {{2200, 1000, 0}, {2400, 400, 0}}, "", {2400, 400, 0}},
            // Line 8 alone, not line 7 once for each pass of line 6 left.
            AfterStop{"RunFromLineTakesNoPassesOfTheStoppedBlock", &kRepeatedBlock, 1, Reader::RunFromLine, "8",
                      {{kStays, kStays, -200}}, "V667", {kStays, 0, -200}},
            AfterStop{"StepFromLineTakesNoPassesOfTheStoppedBlock", &kRepeatedBlock, 1, Reader::StepFromLine, "8",
                      {{kStays, kStays, -200}}, "V667", {kStays, 0, -200}},
            // Y by 0.2: line 7, which sets D to 0.5, was chosen by nobody.
            AfterStop{"RunFromLineRunsNoLineBeforeTheChosenOne", &kRepeatedBlockThenVariable, 1, Reader::RunFromLine,
                      "8", {{kStays, 400, kStays}}, "V667", {kStays, 400, 0}},
            // The rest of the subroutine, its M17 back to line 5 (X0 Y0 at
            // the rapid rate), not "M17 Subroutine Return without G25
            // Subroutine Call!".
            AfterStop{"RunFromLineInsideTheSubroutineReturnsFromIt", &kInASubroutine, 1.5, Reader::RunFromLine, "10",
                      {{kStays, 1000, kStays}, {0, 0, 0}}, "V2000", {0, 0, 0}},
            AfterStop{"StepFromLineInsideTheSubroutineReturnsFromIt", &kInASubroutine, 1.5, Reader::StepFromLine, "10",
                      {{kStays, 1000, kStays}, {0, 0, 0}}, "V2000", {0, 0, 0}},
            // Line 13 lies after the subroutine's first M17, on the way to its
            // second exit: Y0.3, then the return to line 5 (X0 Y0 at F50), not
            // "M17 Subroutine Return without G25 Subroutine Call!".
            AfterStop{"RunFromLineAtASubroutinesSecondExitReturnsFromIt", &kSubroutineWithTwoExits, 3,
                      Reader::RunFromLine, "13", {{kStays, 600, kStays}, {0, 0, 0}}, "V100", {0, 0, 0}},
            // Line 10 lies after the branch, on the way the branch does not
            // take this time: Y0.1, then the first M17 back to line 5.
            AfterStop{"RunFromLineAfterASubroutinesBranchReturnsFromIt", &kSubroutineWithTwoExits, 3,
                      Reader::RunFromLine, "10", {{kStays, 200, kStays}, {0, 0, 0}}, "V100", {0, 0, 0}},
            // Stopped in the file: #A's call stays (line 9 is #A's), the
            // file's closes. Y0.3, then #A's M17 back to line 4. The window
            // offers line 8, the call into the file, not the file's line.
            AfterStop{"RunFromLineAfterACallIntoAFileKeepsTheCallAroundIt", &kFileInASubroutine, 5,
                      Reader::RunFromLine, "9", {{kStays, 600, kStays}, {0, 0, 0}}, "V100", {0, 0, 0}, "8"},
            // The line offered: the file called again from its start, then
            // line 9 and both returns.
            AfterStop{"RunFromTheOfferedLineAfterAStopInAFile", &kFileInASubroutine, 5, Reader::RunFromLine, nullptr,
                      {{1200, 0, 0}, {1200, 1200, 0}, {1200, 600, 0}, {0, 0, 0}}, "", {0, 0, 0}, "8"},
            AfterStop{"ContinueTakesItsVariables", &kVariableLater, 3, Reader::Continue, nullptr,
                      {{2000, 0, 0}, {2200, 1000, 0}, {2400, 400, 0}}, "V333", {2400, 400, 0}},
            // Continue in the block's own inches, not the millimetres typed
            // since: the rest of X2 Y2, then the square to its end.
            AfterStop{"ContinueTakesTheBlocksUnits", &kSquare, 3.5, Reader::TypedThenContinue, "G71",
                      {{4000, 4000, 0}, {0, 4000, 0}, {0, 1000, 0}}, "V2000", {0, 1000, 0}},
            // A typed call of a subroutine file leaves nothing behind once
            // the window is closed: the program's own lines are back, and
            // Continue goes on in them as if nothing had been typed.
            AfterStop{"ContinueAfterATypedFileCallGoesOnInTheProgram", &kSquare, 3.5, Reader::TypedThenContinue,
                      "G25 #SUBF", {{4000, 4000, 0}, {0, 4000, 0}, {0, 1000, 0}}, "V2000", {0, 1000, 0}},
            // The run's own program back in the store: the rest of X2 Y2,
            // then the call and the file's X3.
            AfterStop{"ContinueGoesOnInTheRunsProgram", &kFileCallLater, 3.5, Reader::Continue, nullptr,
                      {{4000, 4000, 0}, {6000, 4000, 0}}, "V2000", {6000, 4000, 0}}),
        ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<AfterStop, bool>>& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "" : "WithoutContouring");
    });

// Stopped inside the subroutine again and again, each time run again from
// its call (line 4): no call of a stopped run is left open below the new
// one, however often, so the calls never nest too deep.
class RunFromTheCallAfterStops : public MachineWindow, public ::testing::WithParamInterface<bool> {};

TEST_P(RunFromTheCallAfterStops, LeavesNoCallOfTheStoppedRuns) {
    RunAndStopAfter(kInASubroutine, GetParam(), 1.5);
    if (HasFatalFailure()) return;
    Menu(MenuId::mnuRunFromFirstLine).Checked = 0;
    for (int round = 1; round <= 6; ++round) {
        SCOPED_TRACE("run from line 4, round " + std::to_string(round));
        dialogs.Clear();
        const int32_t from = Counter(sim::kX);
        screen.runFromLine.Answer("4", RecordingRunFromLineView::Button::OK);
        RunAndStopAfter(kInASubroutine, GetParam(), 1.5);
        if (HasFatalFailure()) return;
        EXPECT_EQ(Texts().size(), 1u) << (Texts().empty() ? std::string() : Texts().front());
        EXPECT_GT(Counter(sim::kX), from + 1000) << "stopped inside the subroutine's X2";
    }
}

INSTANTIATE_TEST_SUITE_P(Contouring, RunFromTheCallAfterStops, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Contouring" : "WithoutContouring");
                         });

// Stopped on the triangle's diagonal (line 4); the decoder had read on to
// the M02.
const std::vector<std::string> kTriangle = {"G90 G20", "G01 X1 Y0 F120", "G01 X1 Y1", "G01 X0 Y0", "M02"};
// Stopped on G01 X1 (line 3); the decoder had read on through G91, G18, G71,
// a feed of its own and a rapid.
const std::vector<std::string> kModesLater = {"G90", "G17",         "G01 X1 Y0 F100", "G91", "G18",
                                              "G71", "G01 X0.1 F50", "G00 X1",         "M02"};

struct Shown {
    const char* name;
    const std::vector<std::string>* program;
    double seconds;
    // The labels Line #, Mode, Move, Plane, Unit and Feed, and the editor's
    // selected line.
    std::vector<std::string> labels;
    std::string line;
};

void PrintTo(const Shown& c, std::ostream* os) { *os << c.name; }

class TheWindowAfterStop : public MachineWindow, public ::testing::WithParamInterface<std::tuple<Shown, bool>> {};

TEST_P(TheWindowAfterStop, ShowsTheToolsBlock) {
    const auto& [c, contouring] = GetParam();
    folder.Write("SUBF.CNC", "(SUBF)\r\nG01 X3\r\nM17\r\n");
    RunAndStopAfter(*c.program, contouring, c.seconds);
    if (HasFatalFailure()) return;
    const DisplayState& d = gDisplay;
    EXPECT_EQ((std::vector<std::string>{d.lblLineStat, d.lblModeStat, d.lblMoveStat, d.lblPlaneStat, d.lblUnitStat,
                                        d.lblFeedRateStat}),
              c.labels);
    EXPECT_EQ(screen.editor.SelText(), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Stops, TheWindowAfterStop,
    ::testing::Combine(::testing::Values(Shown{"OnTheTrianglesDiagonal", &kTriangle, 12,
                                               {"4", "ABS", "G01", "XY", "IN", "120"}, "G01 X0 Y0"},
                                         Shown{"BeforeModesChangedLater", &kModesLater, 3,
                                               {"3", "ABS", "G01", "XY", "IN", "100"}, "G01 X1 Y0 F100"},
                                         // The run's own program back in the editor, its line 3 selected.
                                         Shown{"BeforeASubroutineFileReadAhead", &kFileCallLater, 3.5,
                                               {"3", "ABS", "G01", "XY", "IN", "600"}, "X2 Y2"}),
                       ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<Shown, bool>>& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "" : "WithoutContouring");
    });


const std::string kBoardLost = "No usable counter reply from the QB710 while watching the move.\r\rThe run is stopped.";
// A block that cannot be worked out, read while the contour before it was
// still being buffered: the board had not started on it.
const std::vector<std::string> kFaultLater = {"G90", "G01 X2 Y0 F600", "X2 Y2", "X99999999 Y2", "M02"};
// The square at a twentieth of an inch a second: the board goes on for a
// while after it falls silent (the watch gives up on it after 15 s), and is
// still on X2 Y2 when it listens again.
const std::vector<std::string> kSlowSquare = {"G90", "G01 X2 Y0 F30", "X2 Y2", "X0 Y2", "X0 Y0.5", "M02"};

enum class StopBy {
    Toolbar,             // the toolbar's Stop
    KeyThenStopProgram,  // a key, then the pause window's Stop Program
    Limit,               // the Y plus limit closes at Y1.5
    LostBoard,           // the board falls silent, and listens again once the operator is told
    FaultyBlock,         // the decoder's error box
};

struct StopWay {
    const char* name;
    StopBy by;
    const std::vector<std::string>* program;
    double seconds;  // into the motion
    // The Line # (and the editor's selected line), with contouring and
    // without: the block the tool stands on, or without contouring the
    // faulty block the run stopped at, the tool at the end of the one before.
    int line, lineWithout;
};

void PrintTo(const StopWay& c, std::ostream* os) { *os << c.name; }

class StoppedAnyWay : public MachineWindow, public ::testing::WithParamInterface<std::tuple<StopWay, bool>> {
protected:
    void RunAndStop(const StopWay& c, bool contouring) {
        gParams.UseContinuousContouring = contouring ? -1 : 0;
        Program(*c.program);
        if (c.by == StopBy::Limit) board.Machine().SetTravel(sim::kY, -100000, 3000);
        if (c.by == StopBy::KeyThenStopProgram) screen.keyPause.Script({RecordingKeyPauseView::Act::Stop});
        dialogs.onMessage = [this](const RecordedBox& box) {
            if (box.text == kBoardLost) port.Resume();
        };
        const std::function<bool()> moved = MovedFor(c.seconds);
        bool stopped = false;
        clock.OnPump([&] {
            if (stopped || !moved()) return;
            stopped = true;
            switch (c.by) {
                case StopBy::Toolbar: return Choose("Toolbar1.Buttons(15)");
                case StopBy::KeyThenStopProgram: return PressSpace();
                case StopBy::LostBoard: return port.Pause();
                case StopBy::Limit:
                case StopBy::FaultyBlock: return;
            }
        });
        Choose("mnuRunAutoRun");
        clock.OnPump(nullptr);
        dialogs.onMessage = nullptr;
        port.Resume();
        ASSERT_FALSE(Texts().empty());
        EXPECT_EQ(Texts().back().rfind("Program stopped.", 0), 0u) << Texts().back();
    }
};

TEST_P(StoppedAnyWay, TheLineShownIsTheToolsBlock) {
    const auto& [c, contouring] = GetParam();
    RunAndStop(c, contouring);
    if (HasFatalFailure()) return;
    const int line = contouring ? c.line : c.lineWithout;
    EXPECT_EQ(gDisplay.lblLineStat, std::to_string(line));
    EXPECT_EQ(screen.editor.SelText(), (*c.program)[static_cast<size_t>(line - 1)]);
    ExpectBoardStaysPut();
}

INSTANTIATE_TEST_SUITE_P(
    Stops, StoppedAnyWay,
    ::testing::Combine(
        ::testing::Values(
            // On X2 Y2 (line 3) at about Y1.5, or stopped there by the limit;
            // the decoder had read on to the M02.
            StopWay{"ByTheToolbar", StopBy::Toolbar, &kSquare, 3.5, 3, 3},
            StopWay{"ByAKeyThenStopProgram", StopBy::KeyThenStopProgram, &kSquare, 3.5, 3, 3},
            StopWay{"ByALimit", StopBy::Limit, &kSquare, 0, 3, 3},
            StopWay{"ByALostBoard", StopBy::LostBoard, &kSlowSquare, 45, 3, 3},
            StopWay{"ByAFaultyBlock", StopBy::FaultyBlock, &kFaultLater, 0, 2, 4}),
                       ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<StopWay, bool>>& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "" : "WithoutContouring");
    });

// Down to depth and along two sides; the decoder had read on through the
// third side to the rapid rise above the blank when the tool was stopped on
// the second.
const std::vector<std::string> kRiseLater = {"G90",     "G00 X0 Y0 Z0.1", "G01 Z-0.1 F300", "G01 X1 F120",
                                             "G01 Y1", "G01 X0",         "G00 Z0.3",       "M02"};

class BothModeAfterStop : public MachineWindow {
protected:
    // What the work area and the ruler show after the stop: the path drawn,
    // the tool marker's place, the ruler's drawing, its tool picture's place
    // and its caption.
    struct Picture {
        std::vector<std::string> path, ruler;
        std::string marker, rulerMarker, caption;
        bool operator==(const Picture&) const = default;
    };
    // The two drawings alike, part by part (so a failure names the part).
    static void ExpectSamePicture(const Picture& with, const Picture& without) {
        EXPECT_EQ(with.path, without.path);
        EXPECT_EQ(with.ruler, without.ruler);
        EXPECT_EQ(with.marker, without.marker);
        EXPECT_EQ(with.rulerMarker, without.rulerMarker);
        EXPECT_EQ(with.caption, without.caption);
    }
    static std::string LastPlace(const RecordingCanvas& canvas, int image) {
        std::string last;
        const std::string head = "PlaceImage " + std::to_string(image) + " ";
        for (const std::string& call : canvas.Calls())
            if (call.rfind(head, 0) == 0) last = call;
        return last;
    }
    // A fresh drawing, the tool at the origin.
    void FreshDrawing() {
        PlaceAt(0, 0, 0);
        gInterp.RunFirstMove = 0;
        DisplayState& d = gDisplay;
        d.LastPenX = d.LastPenY = 0;
        d.XPlotPos = d.YPlotPos = d.ZPlotPos = d.XGraphPos = d.YGraphPos = d.ZGraphPos = 0;
        screen.canvas.Cls();
        screen.ruler.Cls();
        screen.canvas.ClearCalls();
        screen.ruler.ClearCalls();
        dialogs.Clear();
    }
    Picture OnScreen() {
        return {screen.canvas.Drawing(), screen.ruler.Drawing(), LastPlace(screen.canvas, kImage1),
                LastPlace(screen.ruler, kImage2), gDisplay.Frame3Caption};
    }
    Picture StopIn(const std::vector<std::string>& program, bool contouring, double seconds) {
        FreshDrawing();
        RunAndStopAfter(program, contouring, seconds);
        return OnScreen();
    }
};

// In Both mode the path read ahead of the tool is not shown as cut: the work
// area, the tool marker and the Z ruler show what they show without
// contouring, the path drawn up to the block the tool stands on.
TEST_F(BothModeAfterStop, TheDrawingEndsAtTheToolsBlock) {
    gParams.MachineType = "mill";
    gDisplay.GraphicsMode = 1;
    const Picture without = StopIn(kRiseLater, false, 7.5);
    if (HasFatalFailure()) return;
    const Picture with = StopIn(kRiseLater, true, 7.5);
    if (HasFatalFailure()) return;
    ExpectSamePicture(with, without);
    // The reference itself: the second side drawn, the tool on its end, in
    // the material.
    ASSERT_FALSE(without.path.empty());
    EXPECT_EQ(without.path.back().rfind("Line 1 0 1 1 ", 0), 0u) << without.path.back();
    EXPECT_EQ(without.caption, "Z-Axis");
}


// While the machine waits for the operator (the pause window, the rest of a
// contour cut in single steps, a stop's box) the window shows the block the
// tool stands on, as it does without contouring. The decoder keeps its place:
// the run goes on as before, and the window shows the run's own block again.

// What the window shows: the labels Line #, Mode, Move, Plane, Unit, Feed and
// Loop, the editor's selected line, and the read-out's decimals (4 in
// inches, 3 in millimetres).
struct Seen {
    std::vector<std::string> labels;
    std::string line;
    size_t decimals = 0;
    bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& s, std::ostream* os) {
    for (const std::string& label : s.labels) *os << label << " ";
    *os << "| " << s.line << " | " << s.decimals << " decimals";
}

Seen SeenNow(const TextEditor& editor) {
    ShowReadout();  // as the window shows it
    const DisplayState& d = gDisplay;
    std::string line = editor.SelText();
    // The running line's window pads the line it selects.
    line.erase(line.find_last_not_of(' ') + 1);
    const size_t point = d.lblCounterX.find('.');
    return {{d.lblLineStat, d.lblModeStat, d.lblMoveStat, d.lblPlaneStat, d.lblUnitStat, d.lblFeedRateStat,
             d.lblLoopStat},
            line,
            point == std::string::npos ? 0 : d.lblCounterX.size() - point - 1};
}

// Four passes of X0.5 at a fifth of an inch a second: 6.2 s into the motion
// the tool is on the third; the decoder had read on to the M02.
const std::vector<std::string> kRepeated = {"G91", "G01 X0.5 F120 L4", "M02"};

using Act = RecordingKeyPauseView::Act;

struct Paused {
    const char* name;
    const std::vector<std::string>* program;
    double seconds;  // a key, this long into the motion
    Act act;         // the pause window's Continue or Stop Program
    Seen seen;       // while the pause window is open
    // With contouring, the Line # once the window has closed and the run
    // goes on: the decoder's line, read ahead; and where the board ends
    // after Continue.
    const char* ahead;
    std::vector<int32_t> end;
};

void PrintTo(const Paused& c, std::ostream* os) { *os << c.name; }

class TheWindowWhileItWaits : public MachineWindow, public ::testing::WithParamInterface<std::tuple<Paused, bool>> {};

TEST_P(TheWindowWhileItWaits, ShowsTheToolsBlockWhileThePauseWindowIsOpen) {
    const Paused& c = std::get<0>(GetParam());
    const bool contouring = std::get<1>(GetParam());
    gParams.UseContinuousContouring = contouring ? -1 : 0;
    Program(*c.program);
    UpdateModeDisplay();  // the labels as the start-up leaves them (Loop 0)
    std::optional<Seen> during;
    std::string lineOnceClosed;
    screen.keyPause.Script({c.act});
    screen.keyPause.onAct = [&](Act, KeyPauseDialog&) { during = SeenNow(screen.editor); };
    const std::function<void()> key = SpaceOnceMovedFor(c.seconds);
    clock.OnPump([&] {
        if (!screen.keyPause.closedAsShown.empty() && lineOnceClosed.empty()) lineOnceClosed = gDisplay.lblLineStat;
        key();
    });
    Choose("mnuRunAutoRun");
    clock.OnPump(nullptr);
    screen.keyPause.onAct = nullptr;
    ASSERT_EQ(screen.keyPause.shown.size(), 1u);
    ASSERT_TRUE(during.has_value());
    EXPECT_EQ(*during, c.seen);
    ASSERT_FALSE(Texts().empty());
    if (c.act == Act::Continue) {
        // The run went on from where the decoder stood, and the window with it.
        EXPECT_EQ(lineOnceClosed, contouring ? c.ahead : c.seen.labels[0]);
        EXPECT_EQ(Texts().back().rfind("End of Program.", 0), 0u) << Texts().back();
        EXPECT_EQ(XYZ(), c.end);
    } else {
        // As it shows once the stop is complete.
        EXPECT_EQ(Texts().back().rfind("Program stopped.", 0), 0u) << Texts().back();
        const Seen after = SeenNow(screen.editor);
        EXPECT_EQ(std::vector<std::string>(after.labels.begin(), after.labels.begin() + 6),
                  std::vector<std::string>(c.seen.labels.begin(), c.seen.labels.begin() + 6));
        EXPECT_EQ(after.line, c.seen.line);
        EXPECT_EQ(after.decimals, c.seen.decimals);
    }
    ExpectBoardStaysPut();
}

INSTANTIATE_TEST_SUITE_P(
    Pauses, TheWindowWhileItWaits,
    ::testing::Combine(
        ::testing::Values(
            // On X2 Y2 (line 3) at about Y0.5; the decoder had read on to the M02.
            Paused{"OnTheSquaresSecondSide", &kSquare, 2.5, Act::Continue,
                   {{"3", "ABS", "G01", "XY", "IN", "600", "0"}, "X2 Y2", 4}, "6", {0, 1000, 0}},
            Paused{"OnTheSquaresSecondSideThenStopProgram", &kSquare, 2.5, Act::Stop,
                   {{"3", "ABS", "G01", "XY", "IN", "600", "0"}, "X2 Y2", 4}, "6", {}},
            // The third pass of four, not the pass count of the read-ahead.
            Paused{"OnARepeatedBlocksThirdPass", &kRepeated, 6.2, Act::Continue,
                   {{"2", "INC", "G01", "XY", "IN", "120", "3"}, "G01 X0.5 F120 L4", 4}, "3", {4000, 0, 0}},
            // In inches, the change to millimetres read ahead.
            Paused{"BeforeMillimetresReadAhead", &kMillimetresLater, 3, Act::Continue,
                   {{"2", "ABS", "G01", "XY", "IN", "100", "0"}, "G01 X1 Y0 F100", 4}, "4", {2000, 0, 0}},
            Paused{"BeforeModesChangedLater", &kModesLater, 3, Act::Stop,
                   {{"3", "ABS", "G01", "XY", "IN", "100", "0"}, "G01 X1 Y0 F100", 4}, "9", {}}),
        ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<Paused, bool>>& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "" : "WithoutContouring");
    });

// Down to depth, along X, up Y in G91, back along X in G90, then the rise.
// A key 5 s into the motion finds the tool on X2 (line 4) in the material,
// the decoder read on to the rise.
const std::vector<std::string> kStepped = {"G90",    "G00 X0 Y0 Z0.1", "G01 Z-0.05 F300", "G01 X2 F100", "G91",
                                           "G01 Y1", "G90",            "G01 X0",          "G00 Z0.1",    "M02"};

class BothModeWhileItWaits : public BothModeAfterStop {
protected:
    // What the window shows at each moment.
    struct Moment {
        Seen seen;
        Picture picture;
    };
    struct Moments {
        std::optional<Moment> paused, onY, onX0, end;
    };
    Moment Now() { return {SeenNow(screen.editor), OnScreen()}; }
    // F5, a key 5 s into the motion, Step in the pause window and at every
    // later pause; the window looked at while the first pause is open, while
    // the tool cuts line 6 and line 8, and at the end.
    Moments StepFrom(bool contouring) {
        FreshDrawing();
        gParams.UseContinuousContouring = contouring ? -1 : 0;
        Program(kStepped);
        UpdateModeDisplay();  // the labels as the start-up leaves them (Loop 0)
        Moments m;
        for (size_t i = 0; i < kStepped.size(); ++i) screen.keyPause.Script({Act::Step});
        screen.keyPause.onAct = [&](Act, KeyPauseDialog&) {
            if (!m.paused) m.paused = Now();
        };
        const std::function<void()> key = SpaceOnceMovedFor(5);
        clock.OnPump([&] {
            const int32_t x = Counter(sim::kX), y = Counter(sim::kY);
            if (!m.onY && x == 4000 && y > 600 && y < 1400) m.onY = Now();
            if (!m.onX0 && y == 2000 && x > 1000 && x < 3000) m.onX0 = Now();
            key();
        });
        Choose("mnuRunAutoRun");
        clock.OnPump(nullptr);
        screen.keyPause.onAct = nullptr;
        m.end = Now();
        EXPECT_FALSE(Texts().empty() || Texts().back().rfind("End of Program.", 0) != 0);
        EXPECT_EQ(XYZ(), (std::vector<int32_t>{0, 2000, 200}));
        return m;
    }
};

// In Both mode the drawn path, the tool marker and the Z ruler show the
// tool's block while the pause window is open, and follow the tool while it
// cuts the rest of the contour after Step: the tool stands in the material
// on the ruler, where it is. The run ends with the whole path drawn.
TEST_F(BothModeWhileItWaits, TheDrawingFollowsTheTool) {
    gParams.MachineType = "mill";
    gDisplay.GraphicsMode = 1;
    const Moments without = StepFrom(false);
    if (HasFatalFailure()) return;
    const Moments with = StepFrom(true);
    if (HasFatalFailure()) return;
    const std::pair<const char*, std::optional<Moment> Moments::*> moments[] = {
        {"paused", &Moments::paused}, {"on Y", &Moments::onY}, {"on X0", &Moments::onX0}, {"at the end", &Moments::end}};
    for (const auto& [name, moment] : moments) {
        SCOPED_TRACE(name);
        ASSERT_TRUE((without.*moment).has_value());
        ASSERT_TRUE((with.*moment).has_value());
        const Moment& a = *(with.*moment);
        const Moment& b = *(without.*moment);
        EXPECT_EQ(a.seen, b.seen);
        ExpectSamePicture(a.picture, b.picture);
    }
    // The references themselves: the tool's line, and in the material.
    EXPECT_EQ(without.paused->seen.labels[0], "4");
    EXPECT_EQ(without.onY->seen.labels[0], "6");
    EXPECT_EQ(without.onX0->seen.labels[0], "8");
    EXPECT_EQ(without.paused->picture.caption, "Z-Axis");
}

// Down to depth, a square of an inch cut in inches, then millimetres for
// the last cut: a key 2.2 s into the motion finds the tool on X2 (line 7),
// the decoder read on past the G71 to the rise.
const std::vector<std::string> kMillimetresAfterTheSquare = {
    "/ E", "G90", "G70", "G00 X0 Y0 Z0.1", "G01 Z-0.05 F300", "G01 X1 F600", "X2", "Y1",
    "X1",  "Y0",  "G71", "G01 X3 F300",    "G00 Z2.54",       "G70",         "M02"};
// The same the other way round: the square in millimetres, inches read
// ahead.
const std::vector<std::string> kInchesAfterTheSquare = {
    "/ E", "G90", "G71", "G00 X0 Y0 Z2.54", "G01 Z-1.27 F300", "G01 X25.4 F600", "X50.8", "Y25.4",
    "X25.4", "Y0", "G70", "G01 X3 F300", "G00 Z0.1", "G71", "M02"};

struct Waited {
    const char* name;
    const std::vector<std::string>* program;
    double seconds;  // a key, this long into the motion
    Act act;         // the pause window's Continue or Step (then Step at every later pause)
    const char* side;  // the square's far side as the run draws it
};

void PrintTo(const Waited& c, std::ostream* os) { *os << c.name; }

class BothModeAfterAWait : public BothModeAfterStop, public ::testing::WithParamInterface<std::tuple<Waited, bool>> {
protected:
    // F5 and the run to its end; with `wait`, a key `seconds` into the motion
    // and the pause window answered with `act`, and every later pause too.
    Picture RunToTheEnd(const Waited& c, bool contouring, bool wait) {
        FreshDrawing();
        gParams.UseContinuousContouring = contouring ? -1 : 0;
        Program(*c.program);
        const size_t pauses = !wait ? 0 : c.act == Act::Step ? c.program->size() : 1;
        for (size_t i = 0; i < pauses; ++i) screen.keyPause.Script({c.act});
        const std::function<void()> key = SpaceOnceMovedFor(c.seconds);
        clock.OnPump([&] {
            if (wait) key();
        });
        Choose("mnuRunAutoRun");
        clock.OnPump(nullptr);
        EXPECT_EQ(screen.keyPause.shown.empty(), !wait);
        screen.keyPause.shown.clear();
        EXPECT_FALSE(Texts().empty() || Texts().back().rfind("End of Program.", 0) != 0);
        return OnScreen();
    }
};

// The drawing after a wait is the drawing of the run without it: a change of
// units read ahead of the tool while the window showed the tool's block
// leaves the path drawn since the contour opened where it was drawn.
TEST_P(BothModeAfterAWait, DrawsWhatTheRunWithoutTheWaitDraws) {
    const auto& [c, contouring] = GetParam();
    gParams.MachineType = "mill";
    gDisplay.GraphicsMode = 1;
    const Picture without = RunToTheEnd(c, contouring, false);
    if (HasFatalFailure()) return;
    const Picture with = RunToTheEnd(c, contouring, true);
    if (HasFatalFailure()) return;
    ExpectSamePicture(with, without);
    // The reference itself: the square's far side is drawn.
    const std::string side = c.side;
    EXPECT_NE(std::find_if(without.path.begin(), without.path.end(),
                           [&side](const std::string& call) { return call.rfind(side, 0) == 0; }),
              without.path.end())
        << side;
}

INSTANTIATE_TEST_SUITE_P(
    Waits, BothModeAfterAWait,
    ::testing::Combine(::testing::Values(Waited{"MillimetresReadAheadThenContinue", &kMillimetresAfterTheSquare, 2.2,
                                                Act::Continue, "Line 2 0 2 1 "},
                                         Waited{"MillimetresReadAheadThenStep", &kMillimetresAfterTheSquare, 2.2,
                                                Act::Step, "Line 2 0 2 1 "},
                                         Waited{"InchesReadAheadThenContinue", &kInchesAfterTheSquare, 2.2,
                                                Act::Continue, "Line 50.799999 0 50.799999 25.4 "}),
                       ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<Waited, bool>>& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "" : "WithoutContouring");
    });

// In inches along X to X-0.5 (the X minus limit closes at ); read
// ahead behind it: a variable, G91, millimetres, the YZ plane and a feed of
// their own.
const std::vector<std::string> kUnitsLater = {"R7",        "G90", "G70", "G00 X0 Y0 Z0",  "G01 X-0.5 F50", "G28 (D)=3",
                                              "G91",       "G71", "G19", "G01 Y5 F1500", "M02"};

enum class Box { Limit, LostBoard };

class TheWindowUnderAStopsBox : public MachineWindow, public ::testing::WithParamInterface<std::tuple<Box, bool>> {};

// While a stop's box is open the window shows the block the tool stands on,
// in its units, as once the stop is complete.
TEST_P(TheWindowUnderAStopsBox, ShowsTheToolsBlock) {
    const Box box = std::get<0>(GetParam());
    const bool contouring = std::get<1>(GetParam());
    gParams.UseContinuousContouring = contouring ? -1 : 0;
    Program(kUnitsLater);
    UpdateModeDisplay();  // the labels as the start-up leaves them (Loop 0)
    const std::string text = box == Box::Limit ? "Unexpected limit switch closure on: " : kBoardLost;
    if (box == Box::Limit) board.Machine().SetTravel(sim::kX, -500, 100000);
    std::optional<Seen> during;
    std::string x;
    dialogs.onMessage = [&](const RecordedBox& shown) {
        if (during || shown.text.rfind(text, 0) != 0) return;
        during = SeenNow(screen.editor);
        x = gDisplay.lblCounterX;
        port.Resume();
    };
    if (box == Box::LostBoard) clock.OnPump(SilentOnceMovedFor(1.5));
    Choose("mnuRunAutoRun");
    clock.OnPump(nullptr);
    dialogs.onMessage = nullptr;
    port.Resume();
    ASSERT_TRUE(during.has_value()) << "no box began \"" << text << "\"";
    EXPECT_EQ(*during, (Seen{{"5", "ABS", "G01", "XY", "IN", "50", "0"}, "G01 X-0.5 F50", 4}));
    if (box == Box::Limit) { EXPECT_EQ(x, "-0.2500"); }
    EXPECT_EQ(Texts().back().rfind("Program stopped.", 0), 0u) << Texts().back();
    // After OK, as the stop leaves it. (A board that fell silent went on
    // meanwhile: the block it is heard to stand on next is shown then.)
    if (box == Box::Limit) {
        EXPECT_EQ(gDisplay.lblLineStat, "5");
        EXPECT_EQ(gDisplay.lblUnitStat, "IN");
    }
    ExpectBoardStaysPut();
}

INSTANTIATE_TEST_SUITE_P(Boxes, TheWindowUnderAStopsBox, ::testing::Combine(::testing::Values(Box::Limit, Box::LostBoard), ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<Box, bool>>& info) {
        return std::string(std::get<0>(info.param) == Box::Limit ? "Limit" : "LostBoard") +
               (std::get<1>(info.param) ? "" : "WithoutContouring");
    });

// Machine mode, down to depth and slowly along X (a tenth of an inch a
// second); read ahead behind it, a deeper cut in millimetres, or in inches.
const std::vector<std::string> kMillimetresDeeperLater = {"G90",         "G70",           "G00 X0 Y0 Z0.1",
                                                          "G01 Z-0.05 F300", "G01 X2 F60", "G71",
                                                          "G01 Z-2.54 F300", "G00 Z2.54",  "G70",
                                                          "M02"};
const std::vector<std::string> kInchesDeeperLater = {"G90",       "G70",      "G00 X0 Y0 Z0.1", "G01 Z-0.05 F300",
                                                     "G01 X2 F60", "G01 Z-0.1 F300", "G00 Z0.1",  "M02"};

class TheRulerUnderAStopsBox : public BothModeAfterStop,
                               public ::testing::WithParamInterface<const std::vector<std::string>*> {
protected:
    // The board falls silent 1.5 s into the motion: the ruler as "No usable
    // counter reply..." shows, and as the stop leaves it after OK.
    std::pair<Picture, Picture> AtTheBox(const std::vector<std::string>& program, bool contouring) {
        FreshDrawing();
        gParams.UseContinuousContouring = contouring ? -1 : 0;
        Program(program);
        std::optional<Picture> seen;
        dialogs.onMessage = [&](const RecordedBox& shown) {
            if (seen || shown.text != kBoardLost) return;
            seen = OnScreen();
            port.Resume();
        };
        clock.OnPump(SilentOnceMovedFor(1.5));
        Choose("mnuRunAutoRun");
        clock.OnPump(nullptr);
        dialogs.onMessage = nullptr;
        port.Resume();
        EXPECT_TRUE(seen.has_value()) << "no box \"" << kBoardLost << "\"";
        return {seen.value_or(Picture{}), OnScreen()};
    }
};

// The tool is drawn on the ruler in the units of the block it stands on, as
// without contouring: no depth from a change to millimetres read ahead of it.
TEST_P(TheRulerUnderAStopsBox, ShowsTheToolInItsBlocksUnits) {
    gParams.MachineType = "mill";
    const auto [withoutBox, withoutAfter] = AtTheBox(*GetParam(), false);
    if (HasFatalFailure()) return;
    const auto [withBox, withAfter] = AtTheBox(*GetParam(), true);
    if (HasFatalFailure()) return;
    for (const auto& [name, with, without] : {std::tuple{"at the box", withBox, withoutBox},
                                              std::tuple{"after OK", withAfter, withoutAfter}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(with.ruler, without.ruler);
        EXPECT_EQ(with.rulerMarker, without.rulerMarker);
        EXPECT_EQ(with.caption, without.caption);
    }
    // The reference itself: the tool in the material, a box of its depth.
    EXPECT_EQ(withoutBox.caption, "Z-Axis");
    ASSERT_EQ(withoutBox.ruler.size(), 1u);
    EXPECT_EQ(withoutBox.ruler[0].rfind("BoxFilled ", 0), 0u) << withoutBox.ruler[0];
}

INSTANTIATE_TEST_SUITE_P(Boxes, TheRulerUnderAStopsBox,
                         ::testing::Values(&kMillimetresDeeperLater, &kInchesDeeperLater),
                         [](const ::testing::TestParamInfo<const std::vector<std::string>*>& info) {
                             return std::string(info.param == &kMillimetresDeeperLater ? "MillimetresReadAhead"
                                                                                      : "InchesReadAhead");
                         });

}  // namespace
}  // namespace qv::test
