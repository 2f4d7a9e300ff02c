// A termination signal that comes as a move, an arc, a rate or a release is
// about to go out, in every act that moves the machine: the act is made once
// to learn its commands, then made again with the signal raised for real just
// as the board has taken the command before the one of that kind. Whether the
// program takes the signal at its next window event (as the window system
// hands it over) or at the command itself, the board hears nothing after it
// but the questions it is asked, the signal's stop (before anything else
// that acts), every output off, and the release of a hold after that stop;
// the act returns, and the board moves no more.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/link/state.h"
#include "app/mainwin/machine_commands.h"
#include "app/mainwin/shutdown.h"
#include "app/mainwin/state.h"
#include "app/mainwin/toolbar_commands.h"
#include "app/manual/jog_motion.h"
#include "app/manual/move_to_point.h"
#include "app/manual/state.h"
#include "app/probe/state.h"
#include "platform/end_signals.h"
#include "tests/probe/probe_fixture.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_key_pause_view.h"

namespace qv::test {
namespace {

bool Asks(const std::string& c) { return std::string("E$/[>?%S").find(c[0]) != std::string::npos; }
bool SwitchesOff(const std::string& c) { return c.size() >= 4 && c[0] == 'C' && c.substr(c.size() - 2) == ",1"; }
// Anything but a question, jogging off or an output switched off.
bool ActsOnTheMotion(const std::string& c) { return !Asks(c) && c != "J0" && !SwitchesOff(c); }

// Where in an act the signal lands: once the board has taken this many
// commands that act on the motion, and this many questions after the last
// of them (the number of counter polls before, which a move's timing
// decides, does not count).
struct Landing {
    size_t acts = 0;
    size_t asksAfter = 0;
};

class SignalAsAMoveGoesOut;

struct Row {
    const char* act;
    char kind;  // the first letter, as the board takes it, of the command about to go out
    int nth;    // the act's command of that kind, counted from 1
    void (*make)(SignalAsAMoveGoesOut&);
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.act << ", before its " << row.kind << " #" << row.nth; }

class SignalAsAMoveGoesOut : public ProbeFixture, public ::testing::WithParamInterface<Row> {
public:
    using ProbeFixture::board;
    using ProbeFixture::clock;
    using ProbeFixture::Part;
    using ProbeFixture::PlaceAt;
    using ProbeFixture::PlacePart;
    using ProbeFixture::screen;
    void SetUp() override {
        ProbeFixture::SetUp();
        Arrange();
    }
    void TearDown() override {
        clock.OnPump(nullptr);
        ProbeFixture::TearDown();
    }
    // The program as started again, on a board as it powers up.
    void Afresh() {
        TearDown();
        port.Close();
        board = sim::Qb710Board(115200);
        SetUp();
    }
    void Arrange() {
        gInterp.ProgramTested = 1;
        gParams.MachineType = "MILL";
        gLink.ControllerStatus = 4;
        gLink.ContourCapacity = 1000;
        gParams.ReturnToStartPrompt = 0;
        gProbe.ProbeDelayTime = 0;
        board.SetCommandSink([this, run = board.CommandSink()](const std::string& c) {
            if (run) run(c);
            got.push_back(c);
            if (ActsOnTheMotion(c)) {
                ++acts_;
                asks_ = 0;
            } else {
                ++asks_;
            }
            const bool landed = landing_ && acts_ == landing_->acts && asks_ == landing_->asksAfter;
            // Once the act has sent what it is made for, the rest is of no
            // use: the act is ended there.
            const bool done = endAfter_ && c[0] == endAfter_->kind && --endAfter_->nth == 0;
            if (landed || done) {
                landing_.reset();
                endAfter_.reset();
                ASSERT_EQ(std::raise(SIGTERM), 0);
            }
        });
    }

    // The act made, with the signal raised where `landing` says (none: once
    // the act has sent the command of the row, to end it there), and taken
    // at the next window event as the window system would hand it over,
    // unless a command takes it first. The board's commands, in order.
    std::vector<std::string> Make(const Row& row, std::optional<Landing> landing) {
        got.clear();
        acts_ = asks_ = 0;
        landing_ = landing;
        if (!landing) endAfter_ = row;
        const int fd = WatchEndSignals();
        if (landing_ && landing_->acts == 0 && landing_->asksAfter == 0) {
            landing_.reset();
            EXPECT_EQ(std::raise(SIGTERM), 0);
        }
        clock.OnPump([this, fd] {
            if (EndSignalWaiting() && TakeEndSignal(fd) != 0) EndOnSignal();
            if (alsoOnPump) alsoOnPump();
        });
        row.make(*this);
        clock.OnPump(nullptr);
        alsoOnPump = nullptr;
        TakeEndSignal(fd);
        EndSignalsAtTheirDefaults();
        return got;
    }

    // A program run in machine mode.
    void RunProgram(const std::vector<std::string>& lines) {
        Program(lines);
        Run();
    }

    std::vector<std::string> got;
    // What an act does at each window event besides.
    std::function<void()> alsoOnPump;

private:
    std::optional<Landing> landing_;
    std::optional<Row> endAfter_;
    size_t acts_ = 0, asks_ = 0;
};

// What the board may hear once the signal has come: the questions it is
// asked, the stop and the hold, jogging off, an output switched off (the
// QB710's inverted level), and the release of the hold once the stop has
// dropped the move it held. Empty when it may; else why not.
std::string Forbidden(const std::vector<std::string>& commands, size_t i) {
    const std::string& c = commands[i];
    if (c.empty()) return "an empty command";
    if (!ActsOnTheMotion(c) || c == "Q" || c == "{") return "";
    if (c == "}") {
        for (size_t k = i; k-- > 0;) {
            if (commands[k] == "Q") return "";
            if (ActsOnTheMotion(commands[k])) break;
        }
        return "the hold released before the stop dropped the move";
    }
    return "it moves or sets the machine";
}

TEST_P(SignalAsAMoveGoesOut, NothingButTheStopAndTheOutputsOffGoesOutAfterIt) {
    const Row& row = GetParam();
    const std::vector<std::string> alone = Make(row, std::nullopt);
    // The act's commands that act on the motion, up to the one of the kind.
    std::vector<std::string> before;
    Landing landing;
    bool found = false;
    for (size_t i = 0, seen = 0; i < alone.size() && !found; ++i) {
        found = alone[i][0] == row.kind && ++seen == static_cast<size_t>(row.nth);
        if (found) break;
        if (ActsOnTheMotion(alone[i])) {
            before.push_back(alone[i]);
            landing = {before.size(), 0};
        } else {
            ++landing.asksAfter;
        }
    }
    ASSERT_TRUE(found) << "the act sends no such command: " << ::testing::PrintToString(alone);
    Afresh();

    const std::vector<std::string> ended = Make(row, landing);
    ASSERT_TRUE(gMainWin.SignalEndRequested) << "the signal was taken";
    // Where it landed: the act went as before up to there.
    size_t at = 0;
    for (size_t acts = 0, asks = 0; at < ended.size() && !(acts == landing.acts && asks == landing.asksAfter); ++at) {
        if (!ActsOnTheMotion(ended[at])) {
            ++asks;
            continue;
        }
        ASSERT_LT(acts, before.size());
        ASSERT_EQ(ended[at], before[acts]) << "the act went as before up to the signal";
        ++acts;
        asks = 0;
    }
    bool stopFirst = false;
    for (size_t i = at; i < ended.size(); ++i) {
        EXPECT_EQ(Forbidden(ended, i), "") << "after the signal: " << ended[i] << "\n"
                                           << ::testing::PrintToString(ended);
        if (!stopFirst && ActsOnTheMotion(ended[i])) {
            EXPECT_EQ(ended[i], "Q") << "the signal's stop goes out before anything else that acts";
            stopFirst = true;
        }
    }
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(board.Machine().Output(n), 1) << "output " << n;  // inverted: 1 is off
    ExpectBoardStaysPut();
    EXPECT_FALSE(board.Machine().Held()) << "the board is left holding";
}

void StraightMoves(SignalAsAMoveGoesOut& f) {
    f.RunProgram({"M03", "G01 X0.25 F30", "G01 Y0.25", "G00 X0", "M02"});
}

void BoardArc(SignalAsAMoveGoesOut& f) {
    // Both axes of the plane step alike and no chords are asked for: the
    // board cuts the arc.
    gParams.ChordsPerCircle = 4;
    gParams.UseChords = 0;
    gInterp.ArcCenterMode = 1;
    f.RunProgram({"G01 X0.5 F30", "G02 X0 Y0.5 I-0.5 J0", "M02"});
}

void Contour(SignalAsAMoveGoesOut& f) {
    gParams.UseContinuousContouring = -1;
    f.RunProgram({"G64", "G01 X0.25 F30", "G01 Y0.25", "G01 X0", "G00 Z0.1", "M02"});
}

// The plunge closes the contour's buffer and goes out on its own once the
// board has made the contour.
void ContourThenPlunge(SignalAsAMoveGoesOut& f) {
    gParams.UseContinuousContouring = -1;
    f.RunProgram({"G64", "G01 X0.25 F30", "G01 Y0.25", "G01 X0", "G01 Z-0.1", "G01 X0.1", "M02"});
}

void PauseThenContinue(SignalAsAMoveGoesOut& f) {
    bool paused = false;
    f.screen.keyPause.Script({RecordingKeyPauseView::Act::Continue});
    f.alsoOnPump = [&f, &paused] {
        if (paused || f.board.Machine().Counter(sim::kX) < 200) return;
        paused = true;
        Toolbar1_ButtonClick(16);
    };
    f.RunProgram({"G01 X0.25 F30", "G01 Y0.25", "M02"});
}

void MeasuredJog(SignalAsAMoveGoesOut&) {
    gInterp.ProgramRunning = 0;
    Qb710JogWindow& w = gManual.qb710Jog;
    w.optFreeForm = 0;
    for (int i = 1; i <= 6; ++i) w.optMM[i] = i == 1;
    w.txtMeasuredMove[1] = "0.1";
    w.txtM2P_feedrate = "5";
    ArrowMouseDown('X', '+', 1);
}

void MoveToPoint(SignalAsAMoveGoesOut&) {
    gInterp.ProgramRunning = 0;
    gMotion.SpecialOp = 2;
    LoadMove2Point();
    Move2PointActivate();
    gManual.move2Point.txtXdist = "0.5";
    gManual.move2Point.txtYdist = "0.25";
    Move2PointAccept();
}

void ReturnToStart(SignalAsAMoveGoesOut& f) {
    gInterp.ProgramRunning = 0;
    f.PlaceAt(1000, 1000, 1000);
    mnuCtrlRetToStrt_Click();
}

void Trace(SignalAsAMoveGoesOut& f) {
    sim::ProbePart part = SignalAsAMoveGoesOut::Part();
    part.tipDiameter = 0.25;
    f.PlacePart(part.Pocket(-1, -1, 1, 1));
    f.RunProgram({"G68 I1 D5 S1 B.1 W.1 C5 A10", "G00 X1", "M02"});
}

INSTANTIATE_TEST_SUITE_P(
    EveryKindOfMove, SignalAsAMoveGoesOut,
    ::testing::Values(Row{"a run's straight move", 'M', 2, StraightMoves},
                      Row{"a run's rate", 'V', 2, StraightMoves},
                      Row{"a run's rapid", 'M', 3, StraightMoves},
                      Row{"a run's arc plane", 'P', 1, BoardArc},
                      Row{"a run's arc", 'A', 1, BoardArc},
                      Row{"a run's contour buffer", '(', 1, Contour},
                      Row{"a run's contour, closed to go", ')', 1, Contour},
                      // The buffer writes these itself, past the gate of the
                      // command that set it going: the signal lands as the
                      // board takes "(30", and as it has made the contour.
                      Row{"a run's rate held for its contour buffer", 'V', 1, Contour},
                      Row{"a run's plunge after its contour", 'M', 4, ContourThenPlunge},
                      Row{"the pause's Continue", '}', 1, PauseThenContinue},
                      Row{"a jog's rate", 'V', 1, MeasuredJog},
                      Row{"a jog", 'M', 1, MeasuredJog},
                      Row{"a move to a point", 'M', 1, MoveToPoint},
                      Row{"a return to start's rate limits", 'F', 1, ReturnToStart},
                      Row{"a return to start's second axis", 'M', 2, ReturnToStart},
                      Row{"a trace's rate after a touch", 'V', 2, Trace},
                      Row{"a trace's move after a touch", 'M', 2, Trace}),
    [](const ::testing::TestParamInfo<Row>& info) {
        std::string name;
        bool upper = true;
        for (const char* c = info.param.act; *c; ++c) {
            if (std::isalnum(static_cast<unsigned char>(*c)) == 0) {
                upper = true;
                continue;
            }
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
            upper = false;
        }
        return name;
    });

}  // namespace
}  // namespace qv::test
