// Run > Continue in the real main window against the in-process board, after
// the toolbar's Stop: the block whose move the tool stands on is finished as
// one move of its own, in that block's own mode and feed, and every later
// block is cut in order, although the decoder had read ahead of the tool to
// fill the board's contour buffer. After a retract the tool stands at the
// block's start and the whole block is cut again; once the tool was taken
// off the path (a return to start, Move To Point, a jog window's move),
// nothing moves and the operator is told. Stopped between blocks or in a
// block that moves nothing, it goes on from the first block not carried out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstddef>
#include <cstdlib>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "app/display/state.h"
#include "app/machine/state.h"
#include "app/mainwin/state.h"
#include "app/manual/jog_motion.h"
#include "tests/support/run_messages.h"
#include "tests/ui/machine_window_fixture.h"

namespace qv::test {
namespace {

// F120 reads as 0.2 inch a second (400 steps), F60 as 0.1, F100 as a sixth.
// Stopped 7.5 s into the motion: on G01 Y1, Y about half-way, the tool at
// Z 0.1; the decoder had read on to the plunge.
const std::vector<std::string> kPlungeLater = {"G90", "G00 Z0.1", "G01 X1 F120", "G01 Y1", "G01 X0.5",
                                               "G01 Z-0.1 F60", "G01 X2", "M02"};
// Stopped on G01 Y1; the decoder had read on to the rapid rise.
const std::vector<std::string> kRapidLater = {"G90", "G01 X1 Z0.4 F120", "G01 Y1", "G00 Z0.8", "G00 X3", "M02"};
// Stopped on G01 Y1; the decoder had read the whole square, to its M02.
const std::vector<std::string> kSquare = {"G90 G20", "G01 X1 F120", "G01 Y1", "G01 X0", "G01 Y0", "M02"};
// Down to depth, then round a square; stopped 3.9 s into the first side
// (X 0.65).
const std::vector<std::string> kPocket = {"G90", "G00 X0 Y0 Z0.1", "G01 Z-0.05 F300", "G01 X1 F100", "X1 Y1",
                                          "X0 Y1",  "X0 Y0",           "G00 Z0.1",        "M02"};
// F300 reads as half an inch a second: stopped 1.5 s into the motion, on
// G01 X2 at about X 0.75.
const std::vector<std::string> kTwoInchSquare = {"G90",    "G00 X0 Y0 Z0.1", "G01 X2 F300", "G01 Y2",
                                                 "G01 X0", "G01 Y0",         "G00 Z0.5",    "M02"};

// What the operator does between the stop and Continue.
enum class Before {
    Nothing,
    Retract,       // Run > Retract Last Move
    ReturnToStart, // Control > Return Tool to Start
    MoveToPoint,   // Control > Move To Point, relative X 0.25
    JogWindow,     // the jog window's Z to Tool Change Pos, 2 inches up
    // Run > Continue, stopped by the toolbar half an inch on, then Run >
    // Retract Last Move, back to the stopped block's start
    StoppedContinueThenRetract,
};

struct StopThenContinue {
    const char* name;
    const std::vector<std::string>* program;
    bool contouring;
    double seconds;                  // the stop, this long into the motion
    Before before;
    // Where its first move, which finishes the stopped block, ends (X, Y, Z
    // counters; none when Continue must move nothing), and its velocity.
    std::vector<int32_t> blockEnd;
    std::string rate;
    std::vector<std::string> then;   // every later block's move, in order
    std::vector<int32_t> xyz;        // where the board ends (X, Y, Z counters)
};

void PrintTo(const StopThenContinue& c, std::ostream* os) { *os << c.name; }

class ContinueAfterStop : public MachineWindow, public ::testing::WithParamInterface<StopThenContinue> {
protected:
    void Do(Before before) {
        switch (before) {
            case Before::Nothing: return;
            case Before::Retract: return Choose("mnuRetractLastMove");
            case Before::ReturnToStart: return Choose("mnuCtrlRetToStrt");
            case Before::MoveToPoint: return MoveToPoint({{.x = "0.25"}});
            case Before::JogWindow:
                gParams.ToolChgUseZ = -1;
                gParams.ToolChgClearance = 2;
                return InJogWindow(JogZToolChgPos_Click);
            case Before::StoppedContinueThenRetract: {
                const int32_t from = Counter(sim::kX);
                bool stopped = false;
                clock.OnPump([&] {
                    if (stopped || Counter(sim::kX) < from + 1000) return;
                    stopped = true;
                    Choose("Toolbar1.Buttons(15)");
                });
                Choose("mnuRunCont");
                clock.OnPump(nullptr);
                EXPECT_TRUE(stopped) << "Continue was stopped on its way";
                ExpectBoardStaysPut();
                EXPECT_LT(Counter(sim::kX), 4000) << "stopped before the block's end";
                return Choose("mnuRetractLastMove");
            }
        }
    }
};

// Continue after the stop: the moves it sends and where the tool ends once
// the board has run on; "End of Program." when it cut the rest, the
// operator's box and nothing sent when the block cannot be known.
TEST_P(ContinueAfterStop, FinishesTheBlockTheToolStandsOnThenCutsEveryLaterBlock) {
    const StopThenContinue& c = GetParam();
    RunAndStopAfter(*c.program, c.contouring, c.seconds);
    if (HasFatalFailure()) return;
    Do(c.before);
    ExpectBoardStaysPut();
    const std::vector<int32_t> before = XYZ();
    const std::string completing =
        c.blockEnd.empty() ? std::string()
                           : "M" + std::to_string(c.blockEnd[0] - before[0]) + "," +
                                 std::to_string(c.blockEnd[2] - before[2]) + "," +
                                 std::to_string(c.blockEnd[1] - before[1]) + ",0";
    dialogs.Clear();
    const size_t from = wire.size();
    Choose("mnuRunCont");
    const std::vector<std::string> moves = MovesSince(from);
    if (completing.empty()) {
        EXPECT_EQ(moves, std::vector<std::string>{});
        EXPECT_EQ(Texts(), std::vector<std::string>{kOffThePath});
        EXPECT_EQ(XYZ(), before);
    } else {
        std::vector<std::string> expected = {completing};
        expected.insert(expected.end(), c.then.begin(), c.then.end());
        EXPECT_EQ(moves, expected);
        // The velocity sent for it, alone (no buffer opened around it).
        std::vector<std::string> sent(wire.begin() + static_cast<std::ptrdiff_t>(from), wire.end());
        std::vector<std::string> lead;
        for (const std::string& command : sent) {
            if (command == completing) break;
            if (!command.empty() && (command[0] == 'V' || command[0] == '(')) lead.push_back(command);
        }
        EXPECT_EQ(lead, std::vector<std::string>{c.rate}) << "before the completing move";
        ExpectEndOfProgram();
        EXPECT_EQ(XYZ(), c.xyz);
    }
    ExpectBoardStaysPut();
}

INSTANTIATE_TEST_SUITE_P(
    Stops, ContinueAfterStop,
    ::testing::Values(
        // The rest of G01 Y1 along Y alone at F120, then X 0.5, the plunge and
        // X 2: not a diagonal into a buffer the run throws away.
        StopThenContinue{"InsideAContour", &kPlungeLater, true, 7.5, Before::Nothing, {2000, 2000, 200}, "V400",
                         {"M-1000,0,0,0", "M0,-400,0,0", "M3000,0,0,0"}, {4000, 2000, -200}},
        StopThenContinue{"InsideAContourWithoutContouring", &kPlungeLater, false, 7.5, Before::Nothing,
                         {2000, 2000, 200}, "V400", {"M-1000,0,0,0", "M0,-400,0,0", "M3000,0,0,0"},
                         {4000, 2000, -200}},
        // Along Y at the feed, not at rapid to the rise read ahead.
        StopThenContinue{"BeforeARapidReadAhead", &kRapidLater, true, 7.5, Before::Nothing, {2000, 2000, 800}, "V400",
                         {"M0,800,0,0", "M4000,0,0,0"}, {6000, 2000, 1600}},
        // Three legs left, not "No Lines left to execute.".
        StopThenContinue{"ASquareReadToItsEnd", &kSquare, true, 7.5, Before::Nothing, {2000, 2000, 0}, "V400",
                         {"M-2000,0,0,0", "M0,0,-2000,0"}, {0, 0, 0}},
        // Back to X 0 at depth: the whole of G01 X1 is cut again, not a
        // diagonal across the square.
        StopThenContinue{"AfterARetract", &kPocket, true, 3.9, Before::Retract, {2000, 0, -100}, "V333",
                         {"M0,0,2000,0", "M-2000,0,0,0", "M0,0,-2000,0", "M0,300,0,0"}, {0, 0, 200}},
        StopThenContinue{"AfterARetractWithoutContouring", &kPocket, false, 3.9, Before::Retract, {2000, 0, -100},
                         "V333", {"M0,0,2000,0", "M-2000,0,0,0", "M0,0,-2000,0", "M0,300,0,0"}, {0, 0, 200}},
        // The block's path is the whole of G01 X2, wherever the stopped
        // Continue began its finishing move: back at its start, all of it.
        StopThenContinue{"AfterAStoppedContinueAndARetract", &kTwoInchSquare, true, 1.5,
                         Before::StoppedContinueThenRetract, {4000, 0, 200}, "V1000",
                         {"M0,0,4000,0", "M-4000,0,0,0", "M0,0,-4000,0", "M0,800,0,0"}, {0, 0, 1000}},
        StopThenContinue{"AfterAStoppedContinueAndARetractWithoutContouring", &kTwoInchSquare, false, 1.5,
                         Before::StoppedContinueThenRetract, {4000, 0, 200}, "V1000",
                         {"M0,0,4000,0", "M-4000,0,0,0", "M0,0,-4000,0", "M0,800,0,0"}, {0, 0, 1000}},
        StopThenContinue{"AfterAReturnToStart", &kSquare, true, 7.5, Before::ReturnToStart, {}, "", {}, {}},
        StopThenContinue{"AfterAMoveToPoint", &kSquare, true, 7.5, Before::MoveToPoint, {}, "", {}, {}},
        StopThenContinue{"AfterAMoveToPointWithoutContouring", &kSquare, false, 7.5, Before::MoveToPoint, {}, "", {},
                         {}},
        StopThenContinue{"AfterAJogWindowsMove", &kSquare, true, 7.5, Before::JogWindow, {}, "", {}, {}}),
    [](const ::testing::TestParamInfo<StopThenContinue>& info) { return std::string(info.param.name); });

// A pocket's passes at Z -0.1, a tenth of an inch a second; stopped 3 s
// into the motion, part of the way along its passes.
const std::vector<std::string> kPocketPasses = {"G90", "G00 X0 Y0 Z0.1", "G77 X1 I0.25 Y0.5 Z-0.1 F60", "G00 Z1",
                                                "M02"};

struct Refusal {
    const char* name;
    const std::vector<std::string>* program;
    double seconds;
    std::string text;
};

void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class ContinueRefused : public MachineWindow, public ::testing::WithParamInterface<std::tuple<Refusal, bool>> {};

// Where Continue cannot tell how to go on, its box names why, and nothing
// moves however long the board runs on.
TEST_P(ContinueRefused, NamesWhyAndMovesNothing) {
    const auto& [c, contouring] = GetParam();
    RunAndStopAfter(*c.program, contouring, c.seconds);
    if (HasFatalFailure()) return;
    ExpectContinueRefused(c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Stops, ContinueRefused,
    ::testing::Combine(
        ::testing::Values(Refusal{"InAMultiPassCycle", &kPocketPasses, 3, kInCycle}),
        ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<Refusal, bool>>& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "" : "WithoutContouring");
    });

// The hole drilled, then the program's own stop (M00), where Stop Program
// ends the run: the cycle is done, and Continue goes on after it, at the
// M00 again, then the rise.
class ContinueAfterACycle : public MachineWindow {};

TEST_F(ContinueAfterACycle, GoesOnAfterItOnceItWasDone) {
    for (const bool contouring : {true, false}) {
        SCOPED_TRACE(contouring ? "contouring" : "without contouring");
        PlaceAt(0, 0, 0);
        gParams.UseContinuousContouring = contouring ? -1 : 0;
        Program({"G90", "G00 X1 Y1 Z0.1", "G81 X1 Y1 Z-0.5 F60", "M00", "G00 Z1", "M02"});
        screen.stopDialog.Script({StopAct::Stop, StopAct::Continue});
        Choose("mnuRunAutoRun");
        ASSERT_FALSE(Texts().empty());
        EXPECT_EQ(Texts().back().rfind("Program stopped.", 0), 0u) << Texts().back();
        EXPECT_EQ(XYZ(), (std::vector<int32_t>{2000, 2000, 200}));
        dialogs.Clear();
        const size_t from = wire.size();
        Choose("mnuRunCont");
        EXPECT_EQ(MovesSince(from), std::vector<std::string>{"M0,1800,0,0"});
        EXPECT_EQ(screen.stopDialog.shown.size(), 2u) << "the M00 again";
        ExpectEndOfProgram();
        EXPECT_EQ(XYZ(), (std::vector<int32_t>{2000, 2000, 2000}));
        ExpectBoardStaysPut();
        screen.stopDialog.shown.clear();
    }
}

// A quarter circle of an inch's radius about X1 Y1 (15.7 s at F60, 200
// steps a second), the decoder read on to G01 Y2 at twice the feed.
const std::vector<std::string> kArc = {"G90", "G01 X1 F60", "G03 X2 Y1 R1", "G01 Y2 F120", "M02"};
constexpr int32_t kArcCentre[2] = {2000, 2000};
constexpr int32_t kArcEnd[2] = {4000, 2000};

struct ArcStop {
    const char* name;
    bool contouring;
    bool chords;       // chords asked for (else the board cuts the arc itself without contouring)
    int32_t capacity;  // the board's contour buffer
    double seconds;
    bool retracted = false;  // Run > Retract Last Move before Continue
};

void PrintTo(const ArcStop& c, std::ostream* os) { *os << c.name; }

class ContinueInAnArc : public MachineWindow, public ::testing::WithParamInterface<ArcStop> {};

// Stopped on the arc, wherever its later moves were: the rest of it from
// where the tool stands, round the arc (chord ends on its circle, or the
// board's arc about its centre) at the arc's feed, then G01 Y2.
TEST_P(ContinueInAnArc, CutsTheRestOfTheArcFromWhereTheToolStands) {
    const ArcStop& c = GetParam();
    gLink.ContourCapacity = c.capacity;
    gParams.UseChords = c.chords ? -1 : 0;
    RunAndStopAfter(kArc, c.contouring, c.seconds);
    if (HasFatalFailure()) return;
    if (c.retracted) Choose("mnuRetractLastMove");
    std::vector<int32_t> at = XYZ();
    const bool onTheArc = at[0] != kArcEnd[0] || at[1] < kArcEnd[1];
    dialogs.Clear();
    const size_t from = wire.size();
    Choose("mnuRunCont");
    bool pastTheArc = !onTheArc;
    for (size_t i = from; i < wire.size() && !pastTheArc; ++i) {
        const std::string& command = wire[i];
        int32_t v[5] = {};
        if (command.size() > 1 && command[0] == 'V') {
            const int rate = std::stoi(command.substr(1));
            EXPECT_LE(rate, 200) << command << ": the arc's feed";
            EXPECT_GE(rate, c.chords || c.contouring ? 141 : 200) << command << ": the arc's feed";
        } else if (command.size() > 1 && command[0] == 'M') {
            ASSERT_EQ(std::sscanf(command.c_str(), "M%d,%d,%d,%d", &v[0], &v[1], &v[2], &v[3]), 4) << command;
            at = {at[0] + v[0], at[1] + v[2], at[2] + v[1]};
            EXPECT_NEAR(std::hypot(at[0] - kArcCentre[0], at[1] - kArcCentre[1]), 2000, 3) << command << " off the arc";
        } else if (command.size() > 1 && command[0] == 'A') {
            ASSERT_EQ(std::sscanf(command.c_str(), "A%d,%d,%d,%d,%d", &v[0], &v[1], &v[2], &v[3], &v[4]), 5)
                << command;
            EXPECT_EQ(command, "A" + std::to_string(kArcCentre[0] - at[0]) + "," +
                                   std::to_string(kArcCentre[1] - at[1]) + "," + std::to_string(kArcEnd[0] - at[0]) +
                                   "," + std::to_string(kArcEnd[1] - at[1]) + ",-1")
                << "the board's arc from the tool";
            at = {kArcEnd[0], kArcEnd[1], at[2]};
        }
        pastTheArc = at[0] == kArcEnd[0] && at[1] == kArcEnd[1];
    }
    EXPECT_TRUE(pastTheArc) << "round to the arc's end";
    ExpectEndOfProgram();
    EXPECT_EQ(XYZ(), (std::vector<int32_t>{4000, 4000, 0}));
    ExpectBoardStaysPut();
}

INSTANTIATE_TEST_SUITE_P(
    Stops, ContinueInAnArc,
    ::testing::Values(
        // Every chord in the buffer: the rest of them, each watched.
        ArcStop{"ItsChordsAllBuffered", true, false, 20000, 18},
        // The buffer was full half-way round: the later chords never went
        // out; the arc's path gives them.
        ArcStop{"ItsLaterChordsNotYetBuffered", true, false, 1000, 18},
        // Without contouring the board cuts the arc by itself: its arc again
        // from where the tool stands.
        ArcStop{"WithoutContouring", false, false, 1000, 13},
        // Taken back to where the board began it: the whole arc again.
        ArcStop{"WithoutContouringBackAtItsStart", false, false, 1000, 13, true},
        // The board's arc cut to its end, stopped on G01 Y2: the rest of it.
        ArcStop{"AfterTheBoardsArcWithoutContouring", false, false, 1000, 27},
        // Chords asked for, without contouring: only the chord the tool is
        // on went out.
        ArcStop{"InChordsWithoutContouring", false, true, 1000, 13}),
    [](const ::testing::TestParamInfo<ArcStop>& info) { return std::string(info.param.name); });

// Half circles of half an inch's radius in the XZ and YZ planes, from the
// bottom to the top (31 s at F60), in chords of a degree: about their
// vertical tangent a chord or two move Z alone, each of which goes out on
// its own, between the contour buffers before and after them.
const std::vector<std::string> kXZHalfCircle = {
    "G90", "G75", "G00 X0.5 Y0 Z0.1", "G01 Z-0.5 F600", "G18", "G02 X0.5 Z0.5 I0 K0.5 F60", "G17",
    "G01 X1 F600", "G00 Z0.8", "M02"};
const std::vector<std::string> kYZHalfCircle = {
    "G90", "G75", "G00 X0 Y0.5 Z0.1", "G01 Z-0.5 F600", "G19", "G02 Y0.5 Z0.5 J0 K0.5 F60", "G17",
    "G01 Y1 F600", "G00 Z0.8", "M02"};

struct LoneStepStop {
    const char* name;
    const std::vector<std::string>* program;
    bool contouring;
    // The circle's centre (X, Y, Z counters) and radius, the arc's end, and
    // where the program ends.
    std::vector<int32_t> centre;
    double radius;
    std::vector<int32_t> arcEnd;
    std::vector<int32_t> end;
};

void PrintTo(const LoneStepStop& c, std::ostream* os) { *os << c.name; }

class ContinueAfterALoneStep : public MachineWindow, public ::testing::WithParamInterface<LoneStepStop> {};

// The arc's Z-only chords go out on their own. The velocity of the second has
// been sent: the stop comes as it goes out (where a buffer opened for it
// alone would be watched), before the rest of the arc.
bool SecondZStepUnderWay(const std::vector<std::string>& wire) {
    bool zStep = false;
    for (const std::string& c : wire) {
        if (zStep && c[0] == 'V') return true;
        if (c.rfind("M0,", 0) != 0 || c.size() < 8 || c.compare(c.size() - 4, 4, ",0,0") != 0) continue;
        const long z = std::stol(c.substr(3));
        zStep = zStep || (z > 0 && z < 100);
    }
    return false;
}

// Stopped on the arc's lone Z step: Continue cuts the rest of the arc round
// its circle to its end, then every later block, to the program's end.
TEST_P(ContinueAfterALoneStep, CutsTheRestOfItsBlock) {
    const LoneStepStop& c = GetParam();
    gParams.UseChords = -1;
    RunAndStopWhen(*c.program, c.contouring, [this] { return SecondZStepUnderWay(wire); });
    if (HasFatalFailure()) return;
    std::vector<int32_t> at = XYZ();
    const auto onTheCircle = [&](const std::vector<int32_t>& p) {
        const double d = std::hypot(p[0] - c.centre[0], p[1] - c.centre[1], p[2] - c.centre[2]);
        return std::fabs(d - c.radius) <= 3;
    };
    ASSERT_TRUE(onTheCircle(at)) << ::testing::PrintToString(at);
    ASSERT_LT(at[2], c.arcEnd[2] - 100) << "stopped well short of the arc's end";
    dialogs.Clear();
    const size_t from = wire.size();
    Choose("mnuRunCont");
    // Each move from where the tool stood: round the circle to the arc's
    // end, then on.
    bool arcEnded = false;
    int chords = 0;
    for (const std::string& move : MovesSince(from)) {
        int32_t f[4] = {};
        ASSERT_EQ(std::sscanf(move.c_str(), "M%d,%d,%d,%d", &f[0], &f[1], &f[2], &f[3]), 4) << move;
        at = {at[0] + f[0], at[1] + f[2], at[2] + f[1]};
        if (arcEnded) continue;
        EXPECT_TRUE(onTheCircle(at)) << move << " leaves the arc";
        ++chords;
        arcEnded = std::abs(at[0] - c.arcEnd[0]) <= 2 && std::abs(at[1] - c.arcEnd[1]) <= 2 &&
                   std::abs(at[2] - c.arcEnd[2]) <= 2;
    }
    EXPECT_TRUE(arcEnded) << "the arc cut to its end";
    EXPECT_GT(chords, 3) << "round the arc, not across it";
    ASSERT_FALSE(Texts().empty());
    EXPECT_EQ(Texts(), std::vector<std::string>{Texts().back()}) << "no refusal, no warning";
    EXPECT_EQ(Texts().back().rfind("End of Program.", 0), 0u) << Texts().back();
    EXPECT_EQ(XYZ(), c.end);
    ExpectBoardStaysPut();
}

INSTANTIATE_TEST_SUITE_P(
    Stops, ContinueAfterALoneStep,
    ::testing::Values(
        LoneStepStop{"AnXZArc", &kXZHalfCircle, true, {1000, 0, 0}, 1000, {1000, 0, 1000}, {2000, 0, 1600}},
        LoneStepStop{"AnXZArcWithoutContouring", &kXZHalfCircle, false, {1000, 0, 0}, 1000, {1000, 0, 1000},
                     {2000, 0, 1600}},
        LoneStepStop{"AYZArc", &kYZHalfCircle, true, {0, 1000, 0}, 1000, {0, 1000, 1000}, {0, 2000, 1600}},
        LoneStepStop{"AYZArcWithoutContouring", &kYZHalfCircle, false, {0, 1000, 0}, 1000, {0, 1000, 1000},
                     {0, 2000, 1600}}),
    [](const ::testing::TestParamInfo<LoneStepStop>& info) { return std::string(info.param.name); });

// A subroutine of the program called from line 3; the run is stepped.
const std::vector<std::string> kSubroutineCall = {"G90", "G00 X0 Y0 Z0.1", "G25 #SUB", "G01 X0 Y0 F300", "M02",
                                                  "#SUB", "G01 X1 F300",    "G01 Y1",   "M17"};

using PauseAct = RecordingKeyPauseView::Act;

struct PauseStop {
    const char* name;
    std::vector<PauseAct> pauses;     // the step pauses' answers, the last one Stop Program
    std::vector<std::string> moves;   // what Continue sends
    std::vector<int32_t> xyz;         // where the board ends
};

void PrintTo(const PauseStop& c, std::ostream* os) { *os << c.name; }

class ContinueAtAStepPause : public MachineWindow,
                             public ::testing::WithParamInterface<std::tuple<PauseStop, bool>> {};

// Stopped at a step pause on the way into or out of a subroutine of the
// program's own: the tool stands at the end of the last move, on the
// program's path, and Continue goes on to the program's end.
TEST_P(ContinueAtAStepPause, GoesOnIntoAndOutOfASubroutine) {
    const auto& [c, contouring] = GetParam();
    gParams.UseContinuousContouring = contouring ? -1 : 0;
    Menu(MenuId::mnuRunFromFirstLine).Checked = -1;
    Program(kSubroutineCall);
    for (const PauseAct act : c.pauses) screen.keyPause.Script({act});
    Choose("mnuRunStep");
    ASSERT_FALSE(Texts().empty());
    EXPECT_EQ(Texts().back().rfind("Program stopped.", 0), 0u) << Texts().back();
    ExpectBoardStaysPut();
    dialogs.Clear();
    const size_t from = wire.size();
    Choose("mnuRunCont");
    EXPECT_EQ(MovesSince(from), c.moves);
    ASSERT_EQ(Texts().size(), 1u) << (Texts().empty() ? std::string() : Texts().front());
    EXPECT_EQ(Texts().back().rfind("End of Program.", 0), 0u) << Texts().back();
    EXPECT_EQ(XYZ(), c.xyz);
    ExpectBoardStaysPut();
}

INSTANTIATE_TEST_SUITE_P(
    Stops, ContinueAtAStepPause,
    ::testing::Combine(
        ::testing::Values(
            // The pause offering the subroutine's first line (line 7).
            PauseStop{"OfferingTheSubroutinesFirstLine",
                      {PauseAct::Step, PauseAct::Step, PauseAct::Stop},
                      {"M2000,0,0,0", "M0,0,2000,0", "M-2000,0,-2000,0"},
                      {0, 0, 200}},
            // The pause right after its M17, offering line 4.
            PauseStop{"RightAfterItsM17",
                      {PauseAct::Step, PauseAct::Step, PauseAct::Step, PauseAct::Step, PauseAct::Step, PauseAct::Stop},
                      {"M-2000,0,-2000,0"},
                      {0, 0, 200}}),
        ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<PauseStop, bool>>& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "" : "WithoutContouring");
    });

// A call or chain that fails enters nothing: Continue goes on after the
// block the tool stands on, with contouring as without, and meets the call or
// chain again. A file the loader refuses fails it as a missing one does: the
// run is stopped, not ended as if it had reached its end.
struct FailedCall {
    const char* name;
    const char* block;  // the G25 or G95
    const char* says;   // what the first box says
};

void PrintTo(const FailedCall& c, std::ostream* os) { *os << c.name; }

class ContinueAfterAFailedCall : public MachineWindow,
                                 public ::testing::WithParamInterface<std::tuple<FailedCall, bool>> {};

TEST_P(ContinueAfterAFailedCall, GoesOnAsIfTheCallWasNeverMade) {
    const auto& [c, contouring] = GetParam();
    folder.Write("SUBF.CNC", "(SUBF)\r\nG01 X3\r\nM17\r\n");
    // A NUL byte: binary data, which the loader refuses.
    folder.Write("BAD.CNC", std::string("(BAD)\r\nG01 X3") + '\0' + "\r\nM17\r\n");
    gParams.UseContinuousContouring = contouring ? -1 : 0;
    Program({"G90", "G00 X0 Y0 Z0.1", "G01 X1 F300", c.block, "G01 Y1", "M02"});
    Choose("mnuRunAutoRun");
    ASSERT_EQ(Texts().size(), 2u) << Texts().back();
    const std::string failed = Texts().front();
    EXPECT_NE(failed.find(c.says), std::string::npos) << failed;
    EXPECT_EQ(Texts().back().rfind("Program stopped.", 0), 0u) << Texts().back();
    const std::string log = folder.Read("PART.TIM");
    EXPECT_NE(log.find("Program terminated abnormally."), std::string::npos) << log;
    ExpectBoardStaysPut();
    // Continue: the tool at X1, where G01 X1 ends (with contouring the
    // board had not begun it when the call stopped the run: Continue cuts it
    // first), and the call met again, not a refusal.
    const auto continueMeetsItAgain = [&](const char* after) {
        SCOPED_TRACE(after);
        dialogs.Clear();
        Choose("mnuRunCont");
        EXPECT_EQ(XYZ(), (std::vector<int32_t>{2000, 0, 200}));
        ASSERT_EQ(Texts().size(), 2u);
        EXPECT_EQ(Texts().front(), failed);
        EXPECT_EQ(Texts().back().rfind("Program stopped.", 0), 0u) << Texts().back();
        ExpectBoardStaysPut();
    };
    continueMeetsItAgain("after the stop");
    // Typed in Run > Interactive Command, it fails the same way and leaves
    // nothing behind once the window is closed.
    dialogs.Clear();
    screen.interactiveCommand.Script(
        {{InteractiveAct::Type, c.block}, {InteractiveAct::Accept}, {InteractiveAct::Cancel}});
    Choose("mnuRunInterCmd");
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts().front(), failed) << "typed";
    continueMeetsItAgain("after the typed one");
}

INSTANTIATE_TEST_SUITE_P(
    Calls, ContinueAfterAFailedCall,
    ::testing::Combine(::testing::Values(FailedCall{"NoSuchSubroutine", "G25 #NOSUCH", "not found"},
                                         FailedCall{"NoSuchLabelInItsFile", "G25 #SUBF.NOLABEL", "not found"},
                                         FailedCall{"AFileTheLoaderRefuses", "G25 #BAD",
                                                    "It holds binary data, not program text."},
                                         FailedCall{"AChainedFileTheLoaderRefuses", "G95 #BAD",
                                                    "It holds binary data, not program text."}),
                       ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<FailedCall, bool>>& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "" : "WithoutContouring");
    });

// How the change lifts the tool for its prompt: to the tool change height
// (Z 2.5), or by the clearance (2.5 inches) for a tool half an inch shorter
// or longer than tool 1.
enum class ChangeLift { ToItsHeight, ByTheClearanceForAShorterTool, ByTheClearanceForALongerTool };

const char* LiftName(ChangeLift lift) {
    switch (lift) {
        case ChangeLift::ToItsHeight: return "ToItsHeight";
        case ChangeLift::ByTheClearanceForAShorterTool: return "ByTheClearanceForAShorterTool";
        case ChangeLift::ByTheClearanceForALongerTool: return "ByTheClearanceForALongerTool";
    }
    return "";
}

// A tool change that moves the machine: the tool stands where the change
// left it, on the program's path by the program's own doing.
class ContinueAfterAToolChange : public MachineWindow,
                                 public ::testing::WithParamInterface<std::tuple<ChangeLift, bool>> {
protected:
    void SetUp() override {
        MachineWindow::SetUp();
        const ChangeLift lift = std::get<0>(GetParam());
        gParams.ToolChangePause = -1;
        gParams.ToolChgUseZ = lift == ChangeLift::ToItsHeight ? -1 : 0;
        gParams.ToolChgClearance = 2.5f;
        gParams.ZLimitDir = 1;  // up: the change height lies above the work
        gParams.ToolNumberKey = 2;
        gParams.ToolLength[1] = 0;
        gParams.ToolLength[2] = lift == ChangeLift::ByTheClearanceForAShorterTool ? -0.5f : 0.5f;
        gMachine.CurrentTool = 1;
        gParams.UseContinuousContouring = std::get<1>(GetParam()) ? -1 : 0;
        Program({"G90", "G00 X0 Y0 Z0.1", "G01 X1 F300", "M06 T2", "G01 Y1", "M02"});
    }
    // Continue: nothing refused, the change's prompt `prompts` times more,
    // G01 Y1 cut where the change brought the tool back to (Z 0.1, which the
    // new tool's counters read), the run to its end.
    void ContinueToTheEnd(size_t prompts) {
        const size_t shown = screen.yesNoDialog.shown.size();
        dialogs.Clear();
        Choose("mnuRunCont");
        EXPECT_EQ(screen.yesNoDialog.shown.size() - shown, prompts);
        ASSERT_EQ(Texts().size(), 1u) << (Texts().empty() ? std::string() : Texts().front());
        EXPECT_EQ(Texts().back().rfind("End of Program.", 0), 0u) << Texts().back();
        EXPECT_EQ(gMachine.CurrentTool, 2);
        EXPECT_EQ(Counter(sim::kX), 2000);
        EXPECT_EQ(Counter(sim::kY), 2000);
        EXPECT_EQ(Counter(sim::kZ), 200) << "the cut at the height the program gave";
        ExpectBoardStaysPut();
    }
};

// No at the prompt: the change was not made, and Continue makes it, from
// where the tool was left for the prompt: no higher.
TEST_P(ContinueAfterAToolChange, RefusedAtItsPromptIsMadeAgain) {
    screen.yesNoDialog.Script({YesNoAct::No});
    Choose("mnuRunAutoRun");
    ASSERT_EQ(screen.yesNoDialog.shown.size(), 1u);
    EXPECT_EQ(gMachine.CurrentTool, 1);
    ExpectBoardStaysPut();
    EXPECT_GE(Counter(sim::kZ), 5000) << "lifted for the prompt";
    wire.clear();
    screen.yesNoDialog.Script({YesNoAct::Yes});
    ContinueToTheEnd(1);
    for (const std::string& move : Moves()) {
        const size_t z = move.find(',') + 1;
        EXPECT_LE(std::stol(move.substr(z)), 0) << move << ": lifted again for the second prompt";
    }
}

// Yes, then Stop Program at the step pause after it: the change is done,
// and Continue goes on with G01 Y1. Retract Last Move has nothing to go
// back along meanwhile: the change's moves are its own, made in full.
TEST_P(ContinueAfterAToolChange, MadeThenStoppedAtTheNextPauseGoesOn) {
    Menu(MenuId::mnuRunFromFirstLine).Checked = -1;
    screen.yesNoDialog.Script({YesNoAct::Yes});
    screen.keyPause.Script({PauseAct::Step, PauseAct::Step, PauseAct::Step, PauseAct::Stop});
    Choose("mnuRunStep");
    ASSERT_EQ(screen.yesNoDialog.shown.size(), 1u);
    EXPECT_EQ(gMachine.CurrentTool, 2);
    ExpectBoardStaysPut();
    dialogs.Clear();
    const size_t from = wire.size();
    Choose("mnuRetractLastMove");
    EXPECT_EQ(Texts(), std::vector<std::string>{"Unable to retract last move, XYZA coordinates = 0"});
    EXPECT_TRUE(MovesSince(from).empty()) << ::testing::PrintToString(MovesSince(from));
    ContinueToTheEnd(0);
}

INSTANTIATE_TEST_SUITE_P(
    Lifts, ContinueAfterAToolChange,
    ::testing::Combine(::testing::Values(ChangeLift::ToItsHeight, ChangeLift::ByTheClearanceForAShorterTool,
                                         ChangeLift::ByTheClearanceForALongerTool),
                       ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<ChangeLift, bool>>& info) {
        return std::string(LiftName(std::get<0>(info.param))) + (std::get<1>(info.param) ? "" : "WithoutContouring");
    });

// 2000 steps an inch: F300 reads as half an inch a second (V1000). A stop
// before any move of the run, from Z 0.5: the first pause offers line 2.
const std::vector<std::string> kLineOfMoves = {"G90",     "G00 X0 Y0 Z0.1", "G01 X2 F300", "G01 Y2",
                                               "G01 X0",  "G01 Y0",         "G00 Z0.5",    "M02"};
const std::vector<std::string> kOutputFirst = {"G90", "M08", "G01 X1 F300", "G01 Y1", "M02"};
const std::vector<std::string> kG92First = {"G90", "G92 X0 Y0", "G01 X1 F300", "G01 Y1", "M02"};
const std::vector<std::string> kSpindleFirst = {"G90", "M03", "G01 X1 F300", "G01 Y1", "M02"};
const std::vector<std::string> kDwellFirst = {"G04 D4", "G90", "G01 X1 F300", "G01 Y1", "M02"};
// A block that moves nothing after the first cut, line 4.
std::vector<std::string> AfterACut(const char* block) {
    return {"G90", "G00 X0 Y0 Z0.1", "G01 X1 F300", block, "G01 Y1", "M02"};
}
const std::vector<std::string> kDwellAfterACut = AfterACut("G04 D3");
const std::vector<std::string> kM00AfterACut = AfterACut("M00");
const std::vector<std::string> kOutputAfterACut = AfterACut("M08");
const std::vector<std::string> kToolChangeAfterACut = AfterACut("M06 T2");

constexpr int32_t kHigh = 1000;  // Z 0.5, where the first program starts

// Where in the run the operator stops it.
enum class StopIn {
    Pauses,   // Run > Step: at each step pause `pauses` in turn; the last, Stop Program
    Dwell,    // F5; the toolbar's Stop a second into the dwell
    SpinUp,   // F5; a key, then Stop Program, while M03 waits for the spindle to come up to speed
    ItsBox,   // F5; M00's or M06's box ends the run (Stop, No)
};

struct NotCarriedOut {
    const char* name;
    const std::vector<std::string>* program;
    int32_t z;  // where the tool starts
    StopIn stop;
    std::vector<PauseAct> pauses;
    // What the boxes are answered, in the run and then in Continue's.
    std::vector<StopAct> stopBoxes;
    std::vector<YesNoAct> toolBoxes;
    // What Continue does: the moves, the velocity of the first, the dwells
    // it waits and for how long at least, the boxes it shows, whether it
    // switches the coolant on (C2,0) and whether the spindle runs while the
    // board moves.
    std::vector<std::string> moves;
    std::string rate;
    int dwells;
    double dwellSeconds;
    size_t stopBoxesShown;
    size_t toolBoxesShown;
    bool coolant;
    bool spindle;
};

void PrintTo(const NotCarriedOut& c, std::ostream* os) { *os << c.name; }

class ContinueFromTheFirstBlockNotCarriedOut
    : public MachineWindow,
      public ::testing::WithParamInterface<std::tuple<NotCarriedOut, bool>> {
protected:
    static bool Dwelling() { return gDisplay.sbStatusBarPanels[1] == "Waiting for dwell expiration !"; }
    // The dwells waited while `act` runs, and how long they took together.
    void WatchDwells() {
        dwells = 0;
        dwellSeconds = 0;
        dwellSince = -1;
        spinning = true;
        clock.OnPump([this] { SeeDwell(); });
    }
    void SeeDwell() {
        const bool now = Dwelling();
        if (now && dwellSince < 0) {
            ++dwells;
            dwellSince = clock.Elapsed();
        } else if (!now && dwellSince >= 0) {
            dwellSeconds += clock.Elapsed() - dwellSince;
            dwellSince = -1;
        }
        // The QB710 takes the inverted level: 0 switches output 1 on.
        if (board.Machine().Moving()) spinning = spinning && board.Machine().Output(1) == 0;
    }
    int dwells = 0;
    double dwellSeconds = 0, dwellSince = -1;
    bool spinning = true;
};

// The run stopped between blocks or inside one that waits: Continue goes on
// from the first block not carried out, skipping none and doing none again
// that was carried out in full; contouring on and off send the same moves.
TEST_P(ContinueFromTheFirstBlockNotCarriedOut, SkipsNothingAndRepeatsNothingDone) {
    const NotCarriedOut& c = std::get<0>(GetParam());
    const bool contouring = std::get<1>(GetParam());
    PlaceAt(0, 0, c.z);
    gParams.UseContinuousContouring = contouring ? -1 : 0;
    // M06 T2 asks before it changes tool 1 for tool 2 (of the same length).
    gParams.ToolChangePause = -1;
    gParams.ToolNumberKey = 10;
    gMachine.CurrentTool = 1;
    Program(*c.program);
    for (const StopAct act : c.stopBoxes) screen.stopDialog.Script({act});
    for (const YesNoAct act : c.toolBoxes) screen.yesNoDialog.Script({act});
    Menu(MenuId::mnuRunFromFirstLine).Checked = -1;
    if (c.stop == StopIn::Pauses) {
        for (const PauseAct act : c.pauses) screen.keyPause.Script({act});
        Choose("mnuRunStep");
        EXPECT_EQ(screen.keyPause.PendingActs(), 0u) << "a pause for each act";
    } else {
        bool stopped = false;
        double dwellFrom = -1;
        clock.OnPump([&] {
            if (stopped) return;
            bool now = false;
            if (c.stop == StopIn::Dwell) {
                if (Dwelling() && dwellFrom < 0) dwellFrom = clock.Elapsed();
                now = dwellFrom >= 0 && clock.Elapsed() - dwellFrom >= 1;
            } else if (c.stop == StopIn::SpinUp) {
                now = std::find(wire.begin(), wire.end(), "C1,0") != wire.end();
            }
            if (!now) return;
            stopped = true;
            if (c.stop == StopIn::Dwell) return Choose("Toolbar1.Buttons(15)");
            // A key opens the pause window, whose Stop Program ends the run.
            screen.keyPause.Script({PauseAct::Stop});
            QTest::keyClick(Focused(), Qt::Key_Space);
        });
        Choose("mnuRunAutoRun");
        clock.OnPump(nullptr);
        EXPECT_EQ(stopped, c.stop != StopIn::ItsBox) << "the stop came where it was meant to";
    }
    ASSERT_FALSE(Texts().empty());
    ASSERT_EQ(Texts().back().rfind("Program stopped.", 0), 0u) << Texts().back() << ::testing::PrintToString(wire);
    ExpectBoardStaysPut();
    const size_t stopBoxes = screen.stopDialog.shown.size();
    const size_t toolBoxes = screen.yesNoDialog.shown.size();

    dialogs.Clear();
    const size_t from = wire.size();
    WatchDwells();
    Choose("mnuRunCont");
    clock.OnPump(nullptr);
    EXPECT_EQ(MovesSince(from), c.moves);
    std::string rate;
    for (size_t i = from; i < wire.size() && wire[i][0] != 'M'; ++i)
        if (wire[i][0] == 'V') rate = wire[i];
    EXPECT_EQ(rate, c.rate) << "the velocity of the first move";
    EXPECT_EQ(dwells, c.dwells) << "dwells waited";
    EXPECT_GE(dwellSeconds, c.dwellSeconds) << "each dwell waited out in full";
    EXPECT_EQ(screen.stopDialog.shown.size() - stopBoxes, c.stopBoxesShown) << "M00's box";
    EXPECT_EQ(screen.yesNoDialog.shown.size() - toolBoxes, c.toolBoxesShown) << "M06's box";
    const bool coolant = std::find(wire.begin() + static_cast<std::ptrdiff_t>(from), wire.end(), "C2,0") != wire.end();
    EXPECT_EQ(coolant, c.coolant) << "the coolant switched on";
    if (c.spindle) { EXPECT_TRUE(spinning) << "the spindle ran while the board moved"; }
    ExpectEndOfProgram();
    ExpectBoardStaysPut();
}

INSTANTIATE_TEST_SUITE_P(
    Stops, ContinueFromTheFirstBlockNotCarriedOut,
    ::testing::Combine(
        ::testing::Values(
            // Line 2 was offered, not carried out: down to Z 0.1 first, not
            // the first cut at Z 0.5.
            NotCarriedOut{"AtTheFirstPause", &kLineOfMoves, kHigh, StopIn::Pauses, {PauseAct::Stop}, {}, {},
                          {"M0,-800,0,0", "M4000,0,0,0", "M0,0,4000,0", "M-4000,0,0,0", "M0,0,-4000,0",
                           "M0,800,0,0"},
                          "V20000", 0, 0, 0, 0, false, false},
            // The M08 carried out, G01 X1 offered: X1 at F300, then Y1; the
            // coolant is not switched on again.
            NotCarriedOut{"AfterAnOutput", &kOutputFirst, 0, StopIn::Pauses, {PauseAct::Step, PauseAct::Stop}, {},
                          {}, {"M2000,0,0,0", "M0,0,2000,0"}, "V1000", 0, 0, 0, 0, false, false},
            NotCarriedOut{"AfterAG92", &kG92First, 0, StopIn::Pauses, {PauseAct::Step, PauseAct::Stop}, {}, {},
                          {"M2000,0,0,0", "M0,0,2000,0"}, "V1000", 0, 0, 0, 0, false, false},
            // M03 stopped before the spindle was up to speed: M03 again, and
            // both cuts with the spindle on.
            NotCarriedOut{"InM03sSpinUp", &kSpindleFirst, 0, StopIn::SpinUp, {}, {}, {},
                          {"M2000,0,0,0", "M0,0,2000,0"}, "V1000", 0, 0, 0, 0, false, true},
            // The whole dwell again, not what was left of it.
            NotCarriedOut{"InAFirstDwell", &kDwellFirst, 0, StopIn::Dwell, {}, {}, {}, {"M2000,0,0,0", "M0,0,2000,0"},
                          "V1000", 1, 4, 0, 0, false, false},
            // Carried out in full before the stop at the pause offering
            // line 5: none of them again.
            NotCarriedOut{"AfterADwell", &kDwellAfterACut, 0, StopIn::Pauses,
                          {PauseAct::Step, PauseAct::Step, PauseAct::Step, PauseAct::Stop}, {}, {}, {"M0,0,2000,0"},
                          "V1000", 0, 0, 0, 0, false, false},
            NotCarriedOut{"AfterM00AnsweredWithContinue", &kM00AfterACut, 0, StopIn::Pauses,
                          {PauseAct::Step, PauseAct::Step, PauseAct::Step, PauseAct::Stop}, {StopAct::Continue}, {},
                          {"M0,0,2000,0"}, "V1000", 0, 0, 0, 0, false, false},
            NotCarriedOut{"AfterAnOutputAfterACut", &kOutputAfterACut, 0, StopIn::Pauses,
                          {PauseAct::Step, PauseAct::Step, PauseAct::Step, PauseAct::Stop}, {}, {}, {"M0,0,2000,0"},
                          "V1000", 0, 0, 0, 0, false, false},
            // Stopped part of the way: done again in full (guards of the
            // rule: each was done again before it as well).
            NotCarriedOut{"InADwellAfterACut", &kDwellAfterACut, 0, StopIn::Dwell, {}, {}, {}, {"M0,0,2000,0"},
                          "V1000", 1, 3, 0, 0, false, false},
            NotCarriedOut{"AtM00AnsweredWithStop", &kM00AfterACut, 0, StopIn::ItsBox, {},
                          {StopAct::Stop, StopAct::Continue}, {}, {"M0,0,2000,0"}, "V1000", 0, 0, 1, 0, false, false},
            NotCarriedOut{"AtM06AnsweredWithNo", &kToolChangeAfterACut, 0, StopIn::ItsBox, {}, {},
                          {YesNoAct::No, YesNoAct::Yes}, {"M0,0,2000,0"}, "V1000", 0, 0, 0, 1, false, false}),
        ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<NotCarriedOut, bool>>& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "" : "WithoutContouring");
    });

}  // namespace
}  // namespace qv::test
