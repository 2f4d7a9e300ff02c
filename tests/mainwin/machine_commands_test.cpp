// The Control menu's machine commands against the in-process board: the
// special operation and the run flag around each, and what each moves.
#include "app/mainwin/machine_commands.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/config/product.h"
#include "app/config/setup_file.h"
#include "app/display/status_bar.h"
#include "app/link/start_position.h"
#include "app/machine/state.h"
#include "app/mainwin/shutdown.h"
#include "app/mainwin/idle_follow_up.h"
#include "app/mainwin/state.h"
#include "app/mainwin/toolbar_commands.h"
#include "app/manual/jog_motion.h"
#include "app/probe/probe_job.h"
#include "sim/limit_switches.h"
#include "tests/mainwin/board_fixture.h"

namespace qv::test {
namespace {

class MachineCommands : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // The special operation as the machine moves or a window is open.
        clock.OnPump([this] { Note(); });
        screen.plainWindows.onShow = [this](const PlainWindow&) { Note(); };
        screen.jogWindow.onShow = [this](JogWindowKind) { Note(); };
        screen.diagnostics.onShow = [this] { Note(); };
    }
    void Note() { seenSpecialOp.push_back(gMotion.SpecialOp); }
    // What every command leaves behind.
    void ExpectIdle() {
        EXPECT_EQ(gMotion.SpecialOp, 0);
        EXPECT_EQ(gInterp.ProgramRunning, 0);
        EXPECT_EQ(gMotion.SpecialMoveMode, 0);
        EXPECT_EQ(Menu(MenuId::mnuControl).Enabled, -1);
    }
    bool Seen(int32_t specialOp) const {
        return std::find(seenSpecialOp.begin(), seenSpecialOp.end(), specialOp) != seenSpecialOp.end();
    }
    std::vector<int32_t> seenSpecialOp;
};

TEST_F(MachineCommands, EachCommandMarksItsOperationAndClearsItAfterwards) {
    struct Case {
        const char* name;
        void (*command)();
        int32_t specialOp;
        const char* window;
    };
    const Case cases[] = {
        {"jog", mnuCtrlJog_Click, 1, nullptr},
        {"move to point", cmdMoveTool_Click, 2, nullptr},
        {"return to start", mnuCtrlRetToStrt_Click, 3, nullptr},
        {"home", mnuCtrlHomeLmts_Click, 4, nullptr},
        {"reposition", mnuCtrlRepoFrmLmts_Click, 5, nullptr},
        {"reprogram", mnuCtrlReproLmts_Click, 6, nullptr},
        {"diagnostics", mnuCtrlDiag_Click, 6, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seenSpecialOp.clear();
        screen.plainWindows.shown.clear();
        gParams.XStartPos = 0.5f;  // something for the return to move
        c.command();
        if (c.window != nullptr) {
            EXPECT_EQ(screen.plainWindows.shown, std::vector<std::string>{c.window});
        }
        EXPECT_TRUE(Seen(c.specialOp)) << "special operation " << c.specialOp;
        ExpectIdle();
        if (c.specialOp >= 3) { EXPECT_EQ(StatusText(2), "STATUS: Idle"); }
    }
    EXPECT_EQ(std::count(screen.jogWindow.shown.begin(), screen.jogWindow.shown.end(), JogWindowKind::MoveToPoint), 1);
    EXPECT_EQ(screen.diagnostics.shown, 1);
}

TEST_F(MachineCommands, ARefusedMachineModeLeavesEverythingAsItWas) {
    GraphicMode();
    for (void (*command)() : {mnuCtrlJog_Click, cmdMoveTool_Click, mnuCtrlHomeLmts_Click, mnuCtrlRepoFrmLmts_Click,
                              mnuCtrlReproLmts_Click, mnuRetractLastMove_Click, mnuCtrlDiag_Click,
                              mnuFindPartEdges_Click, mnuCollectPartGeometry_Click}) {
        dialogs.Answer(vbCancel);
        command();
    }
    EXPECT_TRUE(screen.plainWindows.shown.empty());
    EXPECT_TRUE(screen.jogWindow.shown.empty());
    EXPECT_EQ(screen.diagnostics.shown, 0);
    EXPECT_TRUE(seenSpecialOp.empty());
    EXPECT_TRUE(wire.empty());
    ExpectIdle();
    EXPECT_EQ(gDisplay.MachineMode, 0);
}

TEST_F(MachineCommands, AJogWithTheBoardsLinkClosedOpensNothingAndShowsIdle) {
    mnuCtrlJog_Click();
    EXPECT_EQ(screen.jogWindow.shown, std::vector<JogWindowKind>{JogWindowKind::QB710Jog});
    gLink.QB710InUse = 0;
    mnuCtrlJog_Click();
    EXPECT_EQ(screen.jogWindow.shown.size(), 1u);
    EXPECT_EQ(StatusText(2), "STATUS: Idle");
    ExpectIdle();
}

// The jog window's Return To Start is a Control menu command of its own, run
// inside Control > Jog's: it gives the jog's operation back, not none, so
// while the window stays open after it nothing else of the main window
// starts on the machine: the toolbar's Start, the idle follow-up's counter
// reads, a probe window's search. Once the window closes, the jog's own end
// leaves none.
TEST_F(MachineCommands, AReturnToStartInsideTheJogLeavesTheJogOwningTheMachine) {
    gParams.TrackExternalControls = -1;  // the idle follow-up would read the counters
    screen.editor.SetText("G01 X1 F10\r\nM02\r\n");  // a program for Start to run
    const struct {
        const char* what;
        std::function<bool()> startsSomething;
    } tries[] = {
        {"the toolbar's Start",
         [this] {
             const size_t before = wire.size();
             Toolbar1_ButtonClick(15);
             return gInterp.ProgramRunning != 0 ||
                    std::any_of(wire.begin() + static_cast<long>(before), wire.end(),
                                [](const std::string& c) { return c[0] == 'M'; });
         }},
        {"the idle follow-up",
         [this] {
             const size_t before = wire.size();
             Timer1_Timer();
             return wire.size() != before;
         }},
        {"a probe window's search", [] { return MachineFreeForSearch(); }},
    };
    for (const auto& t : tries) {
        SCOPED_TRACE(t.what);
        // Away from the start (0, 0, 0), for the return to move.
        board.Machine().SetCounter(sim::kX, 2000);
        board.Machine().SetCounter(sim::kY, 1000);
        gLink.mxpos = 1;
        gLink.mypos = 0.5f;
        int32_t afterTheReturn = -1;
        bool started = true;
        screen.jogWindow.onShow = [&](JogWindowKind) {
            JogReturnToStart_Click();
            afterTheReturn = gMotion.SpecialOp;
            started = t.startsSomething();
        };
        mnuCtrlJog_Click();
        screen.jogWindow.onShow = nullptr;
        EXPECT_EQ(Counter(sim::kX), 0) << "the return went to the start";
        EXPECT_EQ(Counter(sim::kY), 0);
        EXPECT_EQ(afterTheReturn, 1) << "Control > Jog's operation";
        EXPECT_FALSE(started);
        ExpectIdle();
    }
}

TEST_F(MachineCommands, HomingTakesTheOffsetsIntoTheMachinePosition) {
    gLink.mxpos = 1;
    gLink.XOffset = 0.25f;
    mnuCtrlHomeLmts_Click();
    EXPECT_EQ(gLink.XOffset, 0);
    EXPECT_EQ(gLink.mxpos, 1.25f);
}

// A sensor on the minus side of X, Y and Z, `steps` from where each stands.
void SensorsAt(sim::Qb710Board& board, int32_t x, int32_t y, int32_t z) {
    board.Machine().SetTravel(sim::kX, x, 1000000);
    board.Machine().SetTravel(sim::kY, y, 1000000);
    board.Machine().SetTravel(sim::kZ, z, 1000000);
    gParams.XLimitDir = gParams.YLimitDir = gParams.ZLimitDir = -1;
}

constexpr const char* kSaveQuestion = "  System parameters have changed!  Save as default? ";

bool Asked(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST_F(MachineCommands, ReprogrammingStoresWhereTheSensorsClosed) {
    SensorsAt(board, -3000, -2000, -1000);
    gParams.ToolXOffset[0] = 0.25f;
    dialogs.Answer(vbNo);
    mnuCtrlReproLmts_Click();
    EXPECT_FLOAT_EQ(gParams.XLimitPos, -1.25f);
    EXPECT_FLOAT_EQ(gParams.YLimitPos, -1.0f);
    EXPECT_FLOAT_EQ(gParams.ZLimitPos, -0.5f);
    EXPECT_EQ(gParams.SetupChanged, -1);
    EXPECT_TRUE(Asked(Texts(), kSaveQuestion));
    EXPECT_EQ(StatusText(2), "STATUS: Idle");
    ExpectIdle();
}

TEST_F(MachineCommands, ReprogrammingStoresNothingAfterAnIncompleteSeek) {
    gParams.XLimitPos = 7;
    // No sensor at all: the seek says so.
    mnuCtrlReproLmts_Click();
    EXPECT_EQ(gParams.XLimitPos, 7);
    EXPECT_FALSE(Asked(Texts(), kSaveQuestion));
    ExpectIdle();

    // The operator stops the seek.
    SensorsAt(board, -300000, -2000, -1000);
    const int stopAt = clock.PumpCount() + 20;
    clock.OnPump([this, stopAt] {
        if (clock.PumpCount() != stopAt) return;
        gInterp.ProgramRunning = 0;
        board.Machine().Execute("Q", clock.MonotonicSeconds());
    });
    mnuCtrlReproLmts_Click();
    EXPECT_EQ(gParams.XLimitPos, 7);
    EXPECT_EQ(gParams.SetupChanged, 0);
    EXPECT_FALSE(Asked(Texts(), kSaveQuestion));
    ExpectIdle();

    // Only Z has a sensor: Y's seek runs its whole way while the query names
    // Z's switch, still closed under Z.
    gParams.maxspeed = 40000;
    board = sim::Qb710Board(115200);
    board.Machine().SetTravel(sim::kZ, -1000, 1000000);
    mnuCtrlReproLmts_Click();
    EXPECT_EQ(Counter(sim::kZ), -1000);
    EXPECT_EQ(Counter(sim::kY), -200000);
    EXPECT_EQ(gParams.XLimitPos, 7);
    EXPECT_EQ(gParams.YLimitPos, 0);
    EXPECT_FALSE(Asked(Texts(), kSaveQuestion));
    EXPECT_TRUE(Asked(Texts(), " Limit sensor not reached on the Y axis!\r The homing is stopped."));
    ExpectIdle();
}

// The board simulator's switches where qb710sim puts them unless told
// otherwise, and the example setup it is started with: homing from the start
// position ends on the switches, at the positions the setup has for them.
TEST_F(MachineCommands, HomingEndsOnTheSimulatorsSwitchesWhereTheExampleSetupHasItsSensors) {
    ASSERT_TRUE(LoadSetupFile(std::string(QV_TEST_DATA_DIR) + "/../examples/QB710-COM1.qvs"));
    std::vector<sim::SwitchPlace> places;
    std::string error;
    ASSERT_TRUE(sim::ParseSwitchPlaces(sim::kExampleSetupSwitches, places, error)) << error;
    sim::PlaceSwitches(board.Machine(), places);
    InitStartPosition();
    // Seeks at ten times the setup's rate: the same switches, sooner.
    gParams.maxspeed *= 10;
    mnuCtrlHomeLmts_Click();
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(Moves(), (std::vector<std::string>{"M0,1592000,0,0", "M0,0,800000,0", "M800000,0,0,0"}));
    EXPECT_FLOAT_EQ(gLink.mxpos, gParams.XLimitPos);
    EXPECT_FLOAT_EQ(gLink.mypos, gParams.YLimitPos);
    EXPECT_FLOAT_EQ(gLink.mzpos, gParams.ZLimitPos - gParams.ToolLength[gMachine.CurrentTool]);
    EXPECT_EQ(board.Machine().StatusWord(), 2 | 8 | 32);  // X, Z and Y stand on their plus switches
    ExpectIdle();
}

TEST_F(MachineCommands, AStoppedHomingLeavesTheBlockWordsAndClearsItsFlags) {
    SensorsAt(board, -300000, -2000, -1000);
    gInterp.XParam = 9;
    clock.OnPump([this] {
        if (clock.PumpCount() != 20) return;
        gInterp.ProgramRunning = 0;
        board.Machine().Execute("Q", clock.MonotonicSeconds());
    });
    mnuCtrlHomeLmts_Click();
    EXPECT_EQ(gInterp.XParam, 9);
    ExpectIdle();
}

TEST_F(MachineCommands, RetractGoesBackToThePreviousBlock) {
    mnuRetractLastMove_Click();
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].text, "Unable to retract last move, XYZA coordinates = 0");
    EXPECT_EQ(dialogs.Messages()[0].style, vbOKOnly);
    EXPECT_EQ(dialogs.Messages()[0].title, kAppTitle);
    EXPECT_TRUE(Moves().empty());

    gInterp.LastXParam = 1;
    gInterp.LastYParam = 0.5f;
    mnuRetractLastMove_Click();
    EXPECT_EQ(Counter(sim::kX), 2000);
    EXPECT_EQ(Counter(sim::kY), 1000);
    EXPECT_EQ(StatusText(2), "STATUS: Idle");
    ExpectIdle();
}

// The retract goes at the rate of the modal motion whatever rate the last
// move left behind, never at none (a rate of 0 the board refuses).
TEST_F(MachineCommands, RetractGoesAtTheModalMotionsRate) {
    const struct {
        const char* what;
        int16_t modalMotion;
        float feed;        // units a second
        int32_t leftRate;  // the rate of the move before
        std::string velocity;
    } cases[] = {
        {"G00 before any move", 0, 0.5f, 0, "V20000"},
        {"G00 after a feed", 0, 0.5f, 700, "V20000"},
        {"G01 at the modal feed", 1, 0.5f, 0, "V1000"},
        {"G03 after a rapid", 3, 0.25f, 20000, "V500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        board.Machine().SetCounter(sim::kX, 0);
        gLink.mxpos = 0;
        gInterp.LastXParam = 1;
        gInterp.ModalMotionCode = c.modalMotion;
        gInterp.FeedRate = c.feed;
        gMotion.MoveRate = c.leftRate;
        wire.clear();
        dialogs.Clear();
        mnuRetractLastMove_Click();
        const auto move = std::find_if(wire.begin(), wire.end(), [](const std::string& w) { return w[0] == 'M'; });
        ASSERT_NE(move, wire.end());
        EXPECT_EQ(*move, "M2000,0,0,0");
        std::vector<std::string> velocities;
        std::copy_if(wire.begin(), move, std::back_inserter(velocities),
                     [](const std::string& w) { return w[0] == 'V'; });
        ASSERT_FALSE(velocities.empty());
        for (const std::string& v : velocities) EXPECT_EQ(v, c.velocity);
        EXPECT_EQ(board.Machine().Rate(), std::stoi(c.velocity.substr(1)));
        EXPECT_TRUE(dialogs.Messages().empty());
        EXPECT_EQ(Counter(sim::kX), 2000);
        ExpectIdle();
    }
}

// A feed retract whose rate cannot be set is reported and does not move: the
// board would otherwise go at the rate of whatever it did last.
TEST_F(MachineCommands, ARetractWithoutItsRateDoesNotMove) {
    const struct {
        const char* what;
        float lastX;
        float feed;
    } cases[] = {
        {"the retract's steps overflow", 2e6f, 0.5f},
        {"the feed gives no step rate", 1, -1e30f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wire.clear();
        dialogs.Clear();
        gLink.mxpos = 0;
        gInterp.LastXParam = c.lastX;
        gInterp.ModalMotionCode = 1;
        gInterp.FeedRate = c.feed;
        gMotion.MoveRate = 20000;
        dialogs.Answer(vbOK);
        dialogs.Answer(vbYes);  // go on after the error
        mnuRetractLastMove_Click();
        EXPECT_EQ(Moves(), std::vector<std::string>{});
        ASSERT_EQ(dialogs.Messages().size(), 2u);
        EXPECT_EQ(dialogs.Messages()[0].text, "mnuRetractLastMove_Click ( )\r\n\r\nError #6 :  Overflow");
        EXPECT_EQ(StatusText(2), "STATUS: Idle");
        ExpectIdle();
    }
}

// With continuous contouring on, a retract along a feed is one move watched
// to its end, as a rapid one is: nothing is buffered, the counters are read
// until the tool stands at the previous block's position, and only then do
// the read-out and the status bar say where it stands.
TEST_F(MachineCommands, AFeedRetractIsWatchedToItsEndWithContouringOn) {
    gLink.ContinuousContour = -1;
    board.Machine().SetCounter(sim::kX, 200);
    gLink.mxpos = 0.1f;
    gInterp.LastXParam = 2.1f;
    gInterp.ModalMotionCode = gInterp.GCode = 1;  // the run's last block was a G01
    gInterp.FeedRate = 0.1f;                      // 20 s for the 2 inches
    bool idleWhileMoving = false, targetShownWhileMoving = false;
    clock.OnPump([&] {
        if (!board.Machine().Moving()) return;
        idleWhileMoving |= StatusText(2) == "STATUS: Idle";
        targetShownWhileMoving |= gDisplay.lblCounterX == "2.1000";
    });
    mnuRetractLastMove_Click();
    clock.OnPump({});

    EXPECT_EQ(std::count_if(wire.begin(), wire.end(), [](const std::string& c) { return c[0] == '(' || c[0] == ')'; }),
              0)
        << "no contour buffer";
    EXPECT_EQ(Moves(), std::vector<std::string>{"M4000,0,0,0"});
    const auto move = std::find(wire.begin(), wire.end(), "M4000,0,0,0");
    EXPECT_GT(std::count(move, wire.end(), "E"), 100) << "the counters are read while it moves";
    EXPECT_EQ(Counter(sim::kX), 4200) << "the retract returns once the tool stands there";
    EXPECT_FALSE(board.Machine().Moving());
    EXPECT_FALSE(idleWhileMoving);
    EXPECT_FALSE(targetShownWhileMoving);
    EXPECT_EQ(gDisplay.lblCounterX, "2.1000");
    EXPECT_EQ(StatusText(2), "STATUS: Idle");
    ExpectIdle();
}

// An exit during the retract stops it first, as during any move of a
// machine command, and asks its questions once the retract has returned.
TEST_F(MachineCommands, AnExitDuringARetractStopsItFirstAndAsksOnceItHasEnded) {
    gLink.ContinuousContour = -1;
    gLink.mxpos = 0;
    gInterp.LastXParam = 2;
    gInterp.ModalMotionCode = gInterp.GCode = 1;
    gInterp.FeedRate = 0.1f;
    gInterp.ProgSaved = -1;
    size_t exitAt = 0;
    double movedFor = 0;
    clock.OnPump([&] {
        if (exitAt != 0 || Counter(sim::kX) < 600) return;  // 3 s into the retract
        exitAt = wire.size();
        EXPECT_TRUE(Form_QueryUnload());
    });
    const double start = clock.MonotonicSeconds();
    mnuRetractLastMove_Click();
    movedFor = clock.MonotonicSeconds() - start;
    clock.OnPump({});

    ASSERT_NE(exitAt, 0u) << "the retract was still moving 3 s in";
    ASSERT_LT(exitAt + 2, wire.size());
    EXPECT_EQ(wire[exitAt], "}") << "the stop is the first thing the board gets";
    EXPECT_EQ(wire[exitAt + 1], "Q");
    EXPECT_TRUE(Texts().empty()) << "nothing is asked while the retract runs";
    EXPECT_LT(movedFor, 10);
    const int32_t stoppedAt = Counter(sim::kX);
    clock.Advance(1000);
    board.Advance(clock.MonotonicSeconds());
    EXPECT_EQ(Counter(sim::kX), stoppedAt) << "the board went on after the stop";
    EXPECT_FALSE(board.Machine().Moving());
    EXPECT_FALSE(gMainWin.QuitRequested) << "the exit waits for the retract";
    EXPECT_EQ(gMainWin.ExitPending, -1);
    ExpectIdle();

    dialogs.Answer(vbNo);  // no return to start
    CarryOutPendingExit();
    EXPECT_EQ(Texts(), std::vector<std::string>{"Tool not at start. Auto return to start?"});
    EXPECT_TRUE(gMainWin.QuitRequested);
}

TEST_F(MachineCommands, TheToolReturnsFromTheLimitsAxisByAxisWhileTheOperationRuns) {
    gParams.XLimitDir = 1;
    gParams.YLimitDir = 0;
    gParams.ZLimitDir = -1;
    gParams.XStartPos = 1;
    gParams.YStartPos = 1;
    gParams.ZStartPos = 0.5f;
    gInterp.ProgramRunning = -1;
    RtnToolFromSpecialOP();
    EXPECT_EQ(Moves().size(), 2u);
    EXPECT_EQ(Counter(sim::kX), 2000);
    EXPECT_EQ(Counter(sim::kY), 0);
    EXPECT_EQ(Counter(sim::kZ), 1000);
    EXPECT_EQ(gInterp.XParam, 1);

    // A stop during the X move: no further move.
    board.Machine().SetCounter(sim::kX, 0);
    board.Machine().SetCounter(sim::kZ, 0);
    gLink.mxpos = gLink.mzpos = 0;
    wire.clear();
    clock.OnPump([] { gInterp.ProgramRunning = 0; });
    RtnToolFromSpecialOP();
    EXPECT_EQ(Moves().size(), 1u);
    EXPECT_EQ(Counter(sim::kZ), 0);
}

TEST_F(MachineCommands, SetNewPositionOpensItsWindowOnlyWithAController) {
    mnuCtrlSetNewPos_Click();
    EXPECT_EQ(screen.newToolPos.shown, 1);
}

}  // namespace
}  // namespace qv::test
