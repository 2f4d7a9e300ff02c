// After a move given up on in the real main window (the in-process board fell
// silent during it, ran on while it did not answer, and listens again while
// the operator reads that it was lost), its counters are read and believed
// before the next move is worked out: Move To Point, the retract, a run's
// first move and its start question, the jog window's moves. Each ends where
// the operator sent it, whatever the board did while it was silent. Nor is a
// counter load made from the position it last reported: it is made from
// where the board stands once it answers, or, while it stays silent, not at
// all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/display/readout.h"
#include "app/display/status_bar.h"
#include "app/link/state.h"
#include "app/manual/jog_motion.h"
#include "app/mainwin/new_tool_position.h"
#include "app/machine/state.h"
#include "tests/ui/machine_window_fixture.h"

namespace qv::test {
namespace {

const std::string kBoardLost = "No usable counter reply from the QB710 while watching the move.\r\rThe run is stopped.";
const std::string kStartQuestion = "Tool not at start. Auto return to start?";

// The move given up on, from X 0.3 where the run below left the tool, and
// where the board has got when it answers again.
enum class Lost {
    Retract,      // the run's move taken back to X 0.2: the board finishes it
    SlowMove,     // Move To Point, relative X 1 at 1 inch a minute: stopped on the way
    FarMove,      // Move To Point, relative X 6 at the rapid rate: the board finishes it
    BackToStart,  // Move To Point, absolute X 0 at 10 inches a minute: the board finishes it
    Rise,         // Move To Point, relative Z 1 at 10 inches a minute: the board finishes it
    Aside,        // Move To Point, relative Y 1 at 10 inches a minute: the board finishes it
    RunMove,      // a run's G01 X2 (a sixth of an inch a second), G01 Y1 after it: the board finishes it
    RunMoveCut,   // a run's G01 X5, G01 Y1 after it: stopped on the way
    ContourMove,  // a run's G01 X2 in a contour, G00 Y1 after it: the board finishes it
    // A run's G01 X2 Y2, on its own or in a contour (G00 X3 Y0.5 read after
    // it): the board finishes it.
    DiagonalRunMove,
    DiagonalContourMove,
};

// What the operator does next.
enum class Next {
    MoveToHalf,      // Move To Point, absolute X 0.5
    Retract,         // Run > Retract Last Move: back to X 0.2
    Run,             // F5 on G00 X1, with the start question on
    ToolChangeRise,  // the jog window's Z to Tool Change Pos, 2 inches up
    TypedBlock,      // Run > Interactive Command, G00 X0.5
    ReturnToStart,   // Control > Return Tool to Start
    Exit,            // File > Exit, with the program unsaved: Cancel
    Continue,        // Run > Continue
};

struct AfterLoss {
    const char* name;
    Lost lost;
    Next next;
    std::vector<int32_t> xyz;  // where the board ends
    bool startQuestion;        // the run asks whether to return to the start (No)
};

void PrintTo(const AfterLoss& c, std::ostream* os) { *os << c.name; }

class BoardLost : public MachineWindow {
protected:
    // From when `motor` has gone `after` steps on, the board stops answering;
    // once the operator is told it was lost, it has run on for another
    // `lateSeconds` and, when `back`, listens again.
    void SilenceBoardAfter(int motor, int32_t after, double lateSeconds, bool back) {
        const int32_t from = Counter(motor);
        silenced = false;
        clock.OnPump([this, motor, after, from] {
            if (silenced || std::abs(Counter(motor) - from) < after) return;
            silenced = true;
            port.Pause();
        });
        dialogs.onMessage = [this, lateSeconds, back](const RecordedBox& box) {
            if (box.text != kBoardLost) return;
            clock.Advance(lateSeconds);
            board.Advance(clock.MonotonicSeconds());
            if (back) port.Resume();
        };
    }
    // The board listens again (if it did not), long after the move it was
    // lost on has ended.
    void BoardBack() {
        clock.OnPump(nullptr);
        dialogs.onMessage = nullptr;
        port.Resume();
        clock.Advance(10);
        board.Advance(clock.MonotonicSeconds());
    }
    // `command` moves `motor`: once it has gone `after` steps the board stops
    // answering; once the operator is told it was lost, it has run on for
    // another `lateSeconds` and listens again.
    // A run given up on also ends with its report.
    void LoseBoardDuring(int motor, int32_t after, double lateSeconds, const std::function<void()>& command,
                         bool run = false) {
        SilenceBoardAfter(motor, after, lateSeconds, true);
        command();
        clock.OnPump(nullptr);
        dialogs.onMessage = nullptr;
        port.Resume();
        ASSERT_TRUE(silenced);
        std::vector<std::string> texts = Texts();
        if (run && texts.size() == 2 && texts[1].rfind("Program stopped.", 0) == 0) texts.pop_back();
        EXPECT_EQ(texts, std::vector<std::string>{kBoardLost}) << "the move was given up on, nothing asked";
        dialogs.Clear();
    }
    bool silenced = false;

    void SetUp() override {
        MachineWindow::SetUp();
        // A run from X 0.2 to X 0.3, at 20 inches a minute as the program
        // reads it (a thirtieth of an inch a second).
        PlaceAt(400, 0, 0);
        Program({"G90", "G01 X0.3 F20", "M02"});
        Choose("mnuRunAutoRun");
        ASSERT_EQ(Counter(sim::kX), 600);
        dialogs.Clear();
    }
    void LoseA(Lost lost) {
        switch (lost) {
            case Lost::Retract:
                return LoseBoardDuring(sim::kX, 50, 0, [this] { Choose("mnuRetractLastMove"); });
            case Lost::SlowMove:
                return LoseBoardDuring(sim::kX, 100, 10,
                                       [this] { MoveToPoint({{.x = "1", .feed = "1"}}); });
            case Lost::FarMove:
                return LoseBoardDuring(sim::kX, 1000, 0, [this] { MoveToPoint({{.x = "6"}}); });
            case Lost::BackToStart:
                return LoseBoardDuring(sim::kX, 200, 0, [this] {
                    MoveToPoint({{.absolute = true, .x = "0", .feed = "10"}});
                });
            case Lost::Rise:
                return LoseBoardDuring(sim::kZ, 500, 0,
                                       [this] { MoveToPoint({{.z = "1", .feed = "10"}}); });
            case Lost::Aside:
                return LoseBoardDuring(sim::kY, 500, 0,
                                       [this] { MoveToPoint({{.y = "1", .feed = "10"}}); });
            case Lost::RunMove: return LoseARun(false, {"G90", "G01 X2 F100", "G01 Y1", "M02"}, 30);
            case Lost::RunMoveCut: return LoseARun(false, {"G90", "G01 X5 F100", "G01 Y1", "M02"}, 10);
            case Lost::ContourMove: return LoseARun(true, {"G90", "G01 X2 F100", "G00 Y1", "M02"}, 30);
            case Lost::DiagonalRunMove:
                return LoseARun(false, {"G90", "G01 X2 Y2 F100", "G00 X3 Y0.5", "M02"}, 30);
            case Lost::DiagonalContourMove:
                return LoseARun(true, {"G90", "G01 X2 Y2 F100", "G00 X3 Y0.5", "M02"}, 30);
        }
    }
    // The run's first move given up on 200 steps in.
    void LoseARun(bool contouring, const std::vector<std::string>& program, double lateSeconds) {
        gParams.UseContinuousContouring = contouring ? -1 : 0;
        Program(program);
        LoseBoardDuring(sim::kX, 200, lateSeconds, [this] { Choose("mnuRunAutoRun"); }, true);
    }
    void Then(Next next, bool startQuestion) {
        switch (next) {
            case Next::MoveToHalf: return MoveToPoint({{.absolute = true, .x = "0.5"}});
            case Next::Retract: return Choose("mnuRetractLastMove");
            case Next::Run:
                gParams.ReturnToStartPrompt = -1;
                if (startQuestion) dialogs.Answer(vbNo);
                Program({"G90", "G00 X1", "M02"});
                return Choose("mnuRunAutoRun");
            case Next::ToolChangeRise:
                gParams.ToolChgUseZ = -1;
                gParams.ToolChgClearance = 2;
                return InJogWindow(JogZToolChgPos_Click);
            case Next::TypedBlock:
                screen.interactiveCommand.Script(
                    {{InteractiveAct::Type, "G00 X0.5"}, {InteractiveAct::Accept}, {InteractiveAct::Cancel}});
                return Choose("mnuRunInterCmd");
            case Next::ReturnToStart: return Choose("mnuCtrlRetToStrt");
            case Next::Exit:
                gInterp.ProgSaved = 0;
                dialogs.Answer(vbCancel);
                Choose("mnuFileExit");
                EXPECT_FALSE(gMainWin.QuitRequested);
                return;
            case Next::Continue:
                Choose("mnuRunCont");
                ExpectEndOfProgram();
                return;
        }
    }
};

class PositionAfterLoss : public BoardLost, public ::testing::WithParamInterface<AfterLoss> {};

TEST_P(PositionAfterLoss, TheNextMoveEndsWhereTheOperatorSentIt) {
    const AfterLoss& c = GetParam();
    LoseA(c.lost);
    if (HasFatalFailure()) return;
    ExpectBoardStaysPut();
    Then(c.next, c.startQuestion);
    EXPECT_EQ(XYZ(), c.xyz);
    const std::vector<std::string> texts = Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), kStartQuestion), c.startQuestion ? 1 : 0);
    EXPECT_EQ(gLink.QB710InUse, 1);
    ExpectBoardStaysPut();
}

INSTANTIATE_TEST_SUITE_P(
    Moves, PositionAfterLoss,
    ::testing::Values(
        // The retract was lost on its way back to X 0.2 and the board
        // finished it: the half-inch move counts from X 0.2, not from where
        // the board last answered.
        AfterLoss{"MoveToPointAfterARetract", Lost::Retract, Next::MoveToHalf, {1000, 0, 0}, false},
        AfterLoss{"MoveToPointAfterAMoveToPoint", Lost::SlowMove, Next::MoveToHalf, {1000, 0, 0}, false},
        AfterLoss{"RetractAfterAMoveToPoint", Lost::FarMove, Next::Retract, {400, 0, 0}, false},
        // At X 6.3, not where it last answered: asked, No, and G00 X1 from
        // there.
        AfterLoss{"ARunAfterAMoveToPoint", Lost::FarMove, Next::Run, {2000, 0, 0}, true},
        // Back at the start when it answers again: nothing to ask.
        AfterLoss{"ARunStartedAtTheStart", Lost::BackToStart, Next::Run, {2000, 0, 0}, false},
        AfterLoss{"TheJogWindowsToolChangeHeight", Lost::Rise, Next::ToolChangeRise, {600, 0, 4000}, false},
        AfterLoss{"ATypedBlockAfterAMoveToPoint", Lost::SlowMove, Next::TypedBlock, {1000, 0, 0}, false},
        // Y goes back first, from where the board stands.
        AfterLoss{"ReturnToStartAfterAMoveToPoint", Lost::Aside, Next::ReturnToStart, {0, 0, 0}, false},
        // At the start: the exit has nothing to ask before its own questions.
        AfterLoss{"TheExitAfterAMoveToPoint", Lost::BackToStart, Next::Exit, {0, 0, 0}, false},
        // The stopped block finished from where the board stands (nothing
        // left of it, or the rest of X 5), not from the last X it reported;
        // then Y 1.
        AfterLoss{"ContinueAfterARunsMove", Lost::RunMove, Next::Continue, {4000, 2000, 0}, false},
        AfterLoss{"ContinueAfterARunsMoveStoppedOnItsWay", Lost::RunMoveCut, Next::Continue, {10000, 2000, 0}, false},
        AfterLoss{"ContinueAfterAContoursMove", Lost::ContourMove, Next::Continue, {4000, 2000, 0}, false},
        // The board answers again before the run's end: the typed block's
        // missing Y is where the board then stands (Y 2), not where it last
        // answered before the silence, nor the block read ahead. (In the
        // contour the board has finished the block the decoder is put back
        // to, so that row holds also without the counters followed: a guard.)
        AfterLoss{"ATypedBlockAfterARunsMove", Lost::DiagonalRunMove, Next::TypedBlock, {1000, 4000, 0}, false},
        AfterLoss{"ATypedBlockAfterAContoursMove", Lost::DiagonalContourMove, Next::TypedBlock, {1000, 4000, 0},
                  false}),
    [](const ::testing::TestParamInfo<AfterLoss>& info) { return std::string(info.param.name); });

// The board silent from a run's move on, Continue included: after the
// communication boxes of its counter read nothing moves, however long the
// board runs on once it listens again.
TEST_F(BoardLost, ContinueWhileTheBoardStaysSilentMovesNothing) {
    gParams.UseContinuousContouring = 0;
    Program({"G90", "G01 X5 F100", "G01 Y1", "M02"});
    const int32_t start = Counter(sim::kX);
    bool silent = false;
    clock.OnPump([&] {
        if (silent || std::abs(Counter(sim::kX) - start) < 200) return;
        silent = true;
        port.Pause();
    });
    Choose("mnuRunAutoRun");
    clock.OnPump(nullptr);
    ASSERT_TRUE(silent);
    ASSERT_FALSE(Texts().empty());
    EXPECT_EQ(Texts().front(), kBoardLost);
    dialogs.Clear();
    const size_t from = wire.size();
    Choose("mnuRunCont");
    // The counter read's own communication boxes, and nothing after them.
    ASSERT_FALSE(Texts().empty());
    for (const std::string& text : Texts()) EXPECT_EQ(text.rfind("QB710 Communication Error.", 0), 0u) << text;
    EXPECT_NE(gLink.PositionUnconfirmed, 0);
    port.Resume();
    clock.Advance(1000);
    board.Advance(clock.MonotonicSeconds());
    EXPECT_EQ(MovesSince(from), std::vector<std::string>{});
    EXPECT_EQ(Counter(sim::kY), 0) << "G01 Y1 was not cut";
    ExpectBoardStaysPut();
}

// When the board that went silent in Return Tool to Start listens again:
// after the whole return, every question answered Yes; or at the first
// question the return asks after its give-up box.
enum class BackAt { AfterTheReturn, AtTheFirstQuestion };

struct LostReturn {
    const char* name;
    BackAt back;
    std::vector<std::string> loads;  // the counter loads the board got
    const char* readoutX;            // what the read-out shows then
    const char* status;
    // The communication questions asked once the return has given up: its
    // counter reads after the move while the board is silent; its counter
    // checks ask a board not heard from since nothing (each would ask as
    // many again).
    size_t questionsAfterLoss;
};

void PrintTo(const LostReturn& c, std::ostream* os) { *os << c.name; }

class ReturnToStartLost : public BoardLost, public ::testing::WithParamInterface<LostReturn> {};

// Move To Point 2 inches along X, then Return Tool to Start, the board silent
// a quarter of the way back; it finishes the return meanwhile. Its counters
// are loaded only with what it reports once it answers again: never with
// the position it last reported before the silence. The next Return Tool to
// Start finds the tool at the start and moves nothing, clear of the X-
// switch a fifth of an inch beyond it.
TEST_P(ReturnToStartLost, LoadsNoCounterThePositionTheBoardNeverConfirmed) {
    board.Machine().SetTravel(sim::kX, -400, 1000000);
    MoveToPoint({{.x = "2"}});
    ASSERT_EQ(Counter(sim::kX), 4600);
    dialogs.Clear();
    const size_t from = wire.size();
    bool silent = false;
    clock.OnPump([&] {
        if (silent || Counter(sim::kX) > 3600) return;
        silent = true;
        port.Pause();
    });
    bool lostTold = false;
    dialogs.onMessage = [&](const RecordedBox& box) {
        if (box.text == kBoardLost) {
            lostTold = true;
            clock.Advance(10);
            board.Advance(clock.MonotonicSeconds());
        } else if (lostTold && GetParam().back == BackAt::AtTheFirstQuestion) {
            port.Resume();
        }
    };
    Choose("mnuCtrlRetToStrt");
    clock.OnPump(nullptr);
    dialogs.onMessage = nullptr;
    ASSERT_TRUE(silent);
    ASSERT_TRUE(lostTold);
    const std::vector<std::string> texts = Texts();
    const auto lostBox = std::find(texts.begin(), texts.end(), kBoardLost);
    EXPECT_EQ(static_cast<size_t>(std::count_if(lostBox, texts.end(),
                                                [](const std::string& t) {
                                                    return t.rfind("QB710 Communication Error.", 0) == 0;
                                                })),
              GetParam().questionsAfterLoss)
        << ::testing::PrintToString(texts);
    port.Resume();
    clock.Advance(10);
    board.Advance(clock.MonotonicSeconds());
    EXPECT_EQ(XYZ(), (std::vector<int32_t>{0, 0, 0})) << "the board finished the return while silent";
    std::vector<std::string> loads;
    for (size_t i = from; i < wire.size(); ++i)
        if (!wire[i].empty() && wire[i][0] == 'L') loads.push_back(wire[i]);
    EXPECT_EQ(loads, GetParam().loads);
    ShowReadout();  // as the window shows it
    EXPECT_EQ(gDisplay.lblCounterX, GetParam().readoutX);
    EXPECT_EQ(StatusText(2), GetParam().status);
    ExpectBoardStaysPut();

    dialogs.Clear();
    Choose("mnuCtrlRetToStrt");
    EXPECT_EQ(XYZ(), (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(Texts(), std::vector<std::string>{});
    ShowReadout();  // as the window shows it
    EXPECT_EQ(gDisplay.lblCounterX, "0.0000");
    EXPECT_EQ(StatusText(2), "STATUS: Idle");
    EXPECT_EQ(gLink.PositionUnconfirmed, 0);
    ExpectBoardStaysPut();
}

INSTANTIATE_TEST_SUITE_P(Commands, ReturnToStartLost,
                         ::testing::Values(
                             // Nothing loaded: the read-out says it shows the
                             // last position reported, X 1.89.
                             LostReturn{"BackAfterTheReturn", BackAt::AfterTheReturn, {}, "1.8900",
                                        kLastReportedStatus, 24},
                             // The counters it reports then (at the start) are
                             // loaded, after the X step and at the end.
                             LostReturn{"BackAtTheFirstQuestion", BackAt::AtTheFirstQuestion,
                                        {"L0,0,0,0", "L0,0,0,0"}, "0.0000", "STATUS: Idle", 1}),
                         [](const ::testing::TestParamInfo<LostReturn>& info) { return std::string(info.param.name); });

// Return Tool to Start from X 2.3 at a slow rapid rate, the board silent a
// fifth of an inch into it and listening again (the stop sent when it went
// silent among what it reads) as the operator is told it was lost: it stands
// short of the start, where its counters confirm it. The program takes the
// tool to be there, not at the start: a typed G00 Y0.5 moves Y alone.
TEST_F(BoardLost, AReturnConfirmedShortOfTheStartLeavesTheToolWhereTheBoardStands) {
    gParams.maxspeed = gParams.maxrampedspeed = 200;
    MoveToPoint({{.x = "2"}});
    ASSERT_EQ(Counter(sim::kX), 4600);
    dialogs.Clear();
    SilenceBoardAfter(sim::kX, 400, 0, true);
    Choose("mnuCtrlRetToStrt");
    clock.OnPump(nullptr);
    dialogs.onMessage = nullptr;
    ASSERT_TRUE(silenced);
    const int32_t x = Counter(sim::kX);
    ASSERT_GT(x, 0) << "the return was meant to stop short of the start";
    ASSERT_LT(x, 4200);
    EXPECT_EQ(gLink.PositionUnconfirmed, 0);
    EXPECT_FLOAT_EQ(gInterp.XParam, x / 2000.0f);
    EXPECT_FLOAT_EQ(gLink.XTarget, x / 2000.0f);
    ExpectBoardStaysPut();

    dialogs.Clear();
    screen.interactiveCommand.Script(
        {{InteractiveAct::Type, "G00 Y0.5"}, {InteractiveAct::Accept}, {InteractiveAct::Cancel}});
    Choose("mnuRunInterCmd");
    EXPECT_EQ(XYZ(), (std::vector<int32_t>{x, 1000, 0}));
    ExpectBoardStaysPut();
}

// In the same window: an absolute move at 1 inch a minute given up on, the
// board stopped on its way, and an absolute X 0.75 accepted after it.
TEST_F(BoardLost, AMoveToPointAcceptedAgainInItsWindow) {
    LoseBoardDuring(sim::kX, 100, 10, [this] {
        MoveToPoint({{.absolute = true, .x = "1", .feed = "1"}, {.absolute = true, .x = "0.75"}});
    });
    EXPECT_EQ(XYZ(), (std::vector<int32_t>{1500, 0, 0}));
    ExpectBoardStaysPut();
}

// The commands that load the board's counters, each after a move given up
// on that the board finished while it was silent.
enum class Load {
    InitAsStart,   // Control > Init As Start Position, after a lost rise of Move To Point
    NewPosition,   // Control > Set New Position, X 0 typed, Accept, after the same
    Reposition,    // Control > Reposition From Limits (an X sensor), after the same
    ToolChange,    // a run's M06 T2 (a half-inch longer tool): its rise by the clearance lost, the run ended
    OperatorJog,   // a run's M66: in its jog window the rise to the change height lost, Exit
    ZeroInJog,     // Control > Jog: the rise to the change height lost, then X (the X counter to 0)
};

struct LoadAfterLoss {
    const char* name;
    Load load;
    bool back;                         // the board listens again when the operator is told it was lost
    std::vector<std::string> loads;    // the counter loads the board got
    std::vector<int32_t> xyz;          // its counters then, once it listens
    // The communication questions asked after the operator was told the
    // board was lost, where a row counts them (-1 where it does not).
    int questions = -1;
};

void PrintTo(const LoadAfterLoss& c, std::ostream* os) { *os << c.name; }

class CounterLoadAfterLoss : public BoardLost, public ::testing::WithParamInterface<LoadAfterLoss> {
protected:
    void LoseThenLoad(Load load, bool back) {
        gParams.ToolChgUseZ = -1;
        gParams.ToolChgClearance = 2;
        switch (load) {
            case Load::InitAsStart:
                LoseARise(back);
                return Choose("mnuCtrlInitStrtPos");
            case Load::NewPosition:
                LoseARise(back);
                screen.newToolPos.operate = [](NewToolPosDialog& dialog) {
                    dialog.txtNewToolXPos = "0";
                    dialog.cmdAccept_Click();
                };
                return Choose("mnuCtrlSetNewPos");
            case Load::Reposition: {
                LoseARise(back);
                // The sensor half an inch below where X stands, at X -0.2.
                sim::Qb710Machine& m = board.Machine();
                m.SetTravel(sim::kX, m.Position(sim::kX) - 1000, 1000000);
                gParams.XLimitDir = -1;
                gParams.XLimitPos = -0.2f;
                gParams.YLimitDir = gParams.ZLimitDir = 0;
                return Choose("mnuCtrlRepoFrmLmts");
            }
            case Load::ToolChange:
                // The counters take the longer tool before its rise; the run
                // ends with the rise, and they go back to the old tool's.
                gParams.ToolChgUseZ = 0;
                gParams.ToolChgClearance = 1;
                gParams.ToolChangePause = -1;
                gParams.ToolNumberKey = 10;
                gParams.MachiningScale = 1;
                gParams.ToolLength[1] = 0;
                gParams.ToolLength[2] = 0.5f;
                gMachine.CurrentTool = 1;
                Program({"G90", "M06 T2", "M02"});
                // Lost three quarters of the way up from Z -0.5.
                SilenceBoardAfter(sim::kZ, 1500, 10, back);
                return Choose("mnuRunAutoRun");
            case Load::OperatorJog:
                screen.jogWindow.onShow = [](JogWindowKind kind) {
                    ASSERT_EQ(kind, JogWindowKind::QB710Jog);
                    ASSERT_TRUE(LoadQb710Jog());
                    JogZToolChgPos_Click();
                    Qb710JogExit_Click();
                };
                Program({"G90", "M66", "M02"});
                SilenceBoardAfter(sim::kZ, 500, 10, back);
                return Choose("mnuRunAutoRun");
            case Load::ZeroInJog:
                SilenceBoardAfter(sim::kZ, 500, 10, back);
                screen.jogWindow.onShow = [](JogWindowKind kind) {
                    ASSERT_EQ(kind, JogWindowKind::QB710Jog);
                    ASSERT_TRUE(LoadQb710Jog());
                    JogZToolChgPos_Click();
                    Qb710JogKeyDown('X', 0);
                    Qb710JogExit_Click();
                };
                return Choose("mnuCtrlJog");
        }
    }
    // Move To Point, relative Z 1 at 10 inches a minute, given up on a
    // quarter of the way up: the board finishes it while silent.
    void LoseARise(bool back) {
        SilenceBoardAfter(sim::kZ, 500, 10, back);
        MoveToPoint({{.z = "1", .feed = "10"}});
        clock.OnPump(nullptr);
        dialogs.onMessage = nullptr;
    }
};

// A counter load is worked out from a position the board has confirmed since
// the move given up on, or not at all: a board that is back confirms where
// it stands first, and the load is made from there; one still silent is
// loaded with nothing (its counter read's communication boxes have told the
// operator). Either way, once it listens, the next move (Move To Point,
// relative X 0.2) goes from where its counters stand, and the read-out shows
// them.
TEST_P(CounterLoadAfterLoss, IsWorkedOutFromWhereTheBoardStandsOrNotMade) {
    const LoadAfterLoss& c = GetParam();
    const size_t from = wire.size();
    LoseThenLoad(c.load, c.back);
    screen.jogWindow.onShow = nullptr;
    ASSERT_TRUE(silenced) << "the board fell silent during the move";
    BoardBack();
    std::vector<std::string> loads;
    for (size_t i = from; i < wire.size(); ++i)
        if (!wire[i].empty() && wire[i][0] == 'L') loads.push_back(wire[i]);
    EXPECT_EQ(loads, c.loads);
    EXPECT_EQ(XYZ(), c.xyz);
    if (c.questions >= 0) {
        const std::vector<std::string> texts = Texts();
        const auto lost = std::find(texts.begin(), texts.end(), kBoardLost);
        EXPECT_EQ(std::count_if(lost, texts.end(),
                                [](const std::string& t) { return t.rfind("QB710 Communication Error.", 0) == 0; }),
                  c.questions)
            << ::testing::PrintToString(texts);
    }
    ExpectBoardStaysPut();

    dialogs.Clear();
    MoveToPoint({{.x = "0.2"}});
    const std::vector<int32_t> moved = {c.xyz[0] + 400, c.xyz[1], c.xyz[2]};
    EXPECT_EQ(XYZ(), moved);
    EXPECT_EQ(gLink.PositionUnconfirmed, 0);
    ShowReadout();  // as the window shows it
    const auto shown = [](int32_t steps) {
        char text[16];
        std::snprintf(text, sizeof text, "%.4f", steps / 2000.0);
        return std::string(text);
    };
    EXPECT_EQ(gDisplay.lblCounterX, shown(moved[0]));
    EXPECT_EQ(gDisplay.lblCounterZ, shown(moved[2]));
    ExpectBoardStaysPut();
}

INSTANTIATE_TEST_SUITE_P(
    Loads, CounterLoadAfterLoss,
    ::testing::Values(
        // The rise ended at Z 1: the start there. Silent, the counters stay
        // where the board's move took them.
        LoadAfterLoss{"InitAsStartBack", Load::InitAsStart, true, {"L0,0,0,0"}, {0, 0, 0}},
        LoadAfterLoss{"InitAsStartSilent", Load::InitAsStart, false, {}, {600, 0, 2000}},
        // The window's Z box holds where the board stands.
        LoadAfterLoss{"NewPositionBack", Load::NewPosition, true, {"L0,2000,0,0"}, {0, 0, 2000}},
        LoadAfterLoss{"NewPositionSilent", Load::NewPosition, false, {}, {600, 0, 2000}},
        // X at its sensor is -0.2, Z stays where the board stands; then back
        // to the start. Silent, no seek goes out either.
        LoadAfterLoss{"RepositionBack", Load::Reposition, true, {"L-400,2000,0,0"}, {0, 0, 0}},
        LoadAfterLoss{"RepositionSilent", Load::Reposition, false, {}, {600, 0, 2000}},
        // The longer tool's counters read Z -0.5 before its rise, Z 1 at the
        // change height (1.5 above, the clearance and the extra length); the
        // old tool's read Z 1.5 there. Silent, they stay the new tool's. The
        // stopped change reads the counters only as its load back to the old
        // tool's confirms where the board stands: silent, the operator is
        // asked about that read and the run's end's, and about no read of
        // the change's own before them.
        LoadAfterLoss{"ToolChangeBack", Load::ToolChange, true, {"L600,-1000,0,0", "L600,3000,0,0"}, {600, 0, 3000},
                      0},
        LoadAfterLoss{"ToolChangeSilent", Load::ToolChange, false, {"L600,-1000,0,0"}, {600, 0, 2000}, 150},
        // The jog does not count: where it ended reads as where it began.
        LoadAfterLoss{"OperatorJogBack", Load::OperatorJog, true, {"L600,0,0,0"}, {600, 0, 0}},
        LoadAfterLoss{"OperatorJogSilent", Load::OperatorJog, false, {}, {600, 0, 4000}},
        LoadAfterLoss{"ZeroInJogBack", Load::ZeroInJog, true, {"L0,4000,0,0"}, {0, 0, 4000}},
        LoadAfterLoss{"ZeroInJogSilent", Load::ZeroInJog, false, {}, {600, 0, 4000}}),
    [](const ::testing::TestParamInfo<LoadAfterLoss>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv::test
