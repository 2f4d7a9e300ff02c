// The motor speed test's search on the in-process board.
#include "app/manual/motor_speed_test.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/mainwin/shutdown.h"
#include "app/mainwin/state.h"
#include "app/manual/diag_report.h"
#include "tests/manual/diag_fixture.h"
#include "tests/support/program_state.h"
#include "tests/support/wire_checks.h"

namespace qv::test {
namespace {

class MotorSpeedTest : public DiagFixture {
protected:
    bool Run() {
        MachineParameterSet& p = gParams;
        DiagTest& d = gManual.diag;
        return RunDiags('X', p.DiagStartSpeed, p.DiagSpeedIncrement, p.DiagAcceleration, 0.5f, 4.0f, p.XLimitDir,
                        d.XMaxUnramped, tolerance, d.XMaxRamped, gMotion.DiagMoveStatus);
    }
    int Sent(const std::string& command) const { return static_cast<int>(std::count(JogFixture::Sent().begin(), JogFixture::Sent().end(), command)); }
    int Logged(const std::string& line) const {
        const auto lines = LogLines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    // Stops the test as the pause dialog's Stop does, once `lines` log texts
    // have been written.
    void StopAfter(int lines) {
        clock.OnPump([=, this] {
            if (screen.diagnostics.changes < lines) return;
            gInterp.ProgramRunning = 0;
            gMotion.SpecialMoveMode = 0;
            gManual.DiagRunning = 0;
        });
    }
    void ExpectTestOver() {
        EXPECT_EQ(gManual.DiagSpeedTest, 0);
        EXPECT_EQ(gInterp.ProgramRunning, 0);
        EXPECT_EQ(gParams.DiagStartSpeed, 700) << "the start speed is the setting again";
    }
    float tolerance = 0.005f;
};

TEST_F(MotorSpeedTest, TheSearchNarratesEveryStepAndEndsWithTheResultTable) {
    EXPECT_TRUE(Run());
    std::vector<std::string> golden;
    ASSERT_TRUE(ReadTextLines(QV_TEST_DATA_DIR "/manual/diag/search.log", golden));
    EXPECT_EQ(LogLines(), golden);
    EXPECT_EQ(gManual.diag.XMaxUnramped, 1680) << "80 % of 2100, one increment below the failed 2300";
    EXPECT_EQ(gManual.diag.XMaxRamped, 2304) << "80 % of 2880, one increment below the failed 3080";
    EXPECT_EQ(gMotion.DiagMoveStatus, 0);
    ExpectTestOver();
    // The unramped limits go out twice per step (9 steps), the ramped once (7 steps).
    EXPECT_EQ(Sent("X1"), 1);
    EXPECT_EQ(Sent("F700,700,5000"), 2);
    EXPECT_EQ(Sent("F2300,2300,5000"), 2);
    EXPECT_EQ(Sent("F1480,1880,5000"), 1);
    EXPECT_EQ(Sent("F1480,3080,5000"), 1);
    EXPECT_EQ(Sent("M0,0,0,-1"), 32) << "one after each move away from the sensor and each fast approach (16 "
                                         "steps); the returns stopped on the sensor before their A step";
    EXPECT_EQ(gManual.frmDiags.txtDiagMsgs.rfind("Diagnostics Message Window\r\n Starting Diagnostics at ", 0), 0u)
        << "the message box shows every line too";
    ExpectBoardStaysPut();
}

// The executor gives every test move one step on A; the test takes back what
// A moved, so that a rotary table or spindle on A ends where it stood, also
// when the test is stopped, and when a return cut short by the sensor never
// made its step.
TEST_F(MotorSpeedTest, TheAAxisEndsWhereItStood) {
    const struct {
        int stopAfterLines;  // 0: the whole test
        const char* why;
    } cases[] = {
        {0, "the whole test"},
        {40, "stopped by the operator"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        gManual.diag = DiagTest{};
        gMotion.SpecialMoveMode = 1;
        gManual.DiagRunning = 1;
        screen.diagnostics.changes = 0;
        PlaceAt(0, 0, 0);
        board.Machine().SetCounter(sim::kA, 37);
        if (c.stopAfterLines != 0) StopAfter(c.stopAfterLines);
        Run();
        clock.OnPump({});
        EXPECT_EQ(Counter(sim::kA), 37);
        ExpectTestOver();
        ExpectBoardStaysPut();
    }
}

TEST_F(MotorSpeedTest, TheResultsFollowWhereTheMotorLosesSteps) {
    struct Case {
        int32_t pullIn, pullOut;
        int32_t unramped, ramped;
        const char* why;
    };
    const Case cases[] = {
        {2200, 3000, 1680, 2304, "first failures at 2300 unramped and 3080 ramped"},
        {800, 3000, 700, 2320, "560 computed, raised to the QB710's 700; the ramped pass starts at 900"},
        {2200, 2500, 1680, 1984, "the ramped pass fails at 2680"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        gManual.diag = DiagTest{};
        board.Machine().SetStepLoss(sim::kX, c.pullIn, c.pullOut, 40);
        EXPECT_TRUE(Run());
        EXPECT_EQ(gManual.diag.XMaxUnramped, c.unramped);
        EXPECT_EQ(gManual.diag.XMaxRamped, c.ramped);
        ExpectTestOver();
    }
}

TEST_F(MotorSpeedTest, ALaterTestHomesAtTheEarlierUnrampedResult) {
    gParams.DiagStartSpeed = 900;
    gManual.diag.XMaxUnramped = 800;  // from an earlier test, below the start speed
    EXPECT_TRUE(Run());
    const auto lines = LogLines();
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[2], " Completing Homing to X limit sensor.");
    EXPECT_EQ(lines[3], " Homing speed:  800 steps/sec");
    EXPECT_EQ(lines[8], " Speed:  800 steps/sec") << "the first move away runs at the homing speed";
    EXPECT_EQ(gParams.DiagStartSpeed, 900);
}

TEST_F(MotorSpeedTest, ASpeedChangeOfZeroRepeatsTheStartSpeedUntilStopped) {
    gParams.DiagSpeedIncrement = 0;
    StopAfter(60);
    EXPECT_TRUE(Run());
    EXPECT_GE(Logged(" Speed Profile: f700,700,5000"), 6) << "one move away and one approach per step, all at 700";
    EXPECT_EQ(Logged("---Completed Unramped Test---"), 0);
    EXPECT_EQ(gMotion.DiagMoveStatus, 1) << "cut short";
    EXPECT_EQ(gManual.diag.XMaxUnramped, 0);
    ExpectTestOver();
    ExpectBoardStaysPut();
}

TEST_F(MotorSpeedTest, TheQuitFlagEndsTheTest) {
    const int at = clock.PumpCount() + 300;
    clock.OnPump([=, this] {
        if (clock.PumpCount() >= at) gMainWin.QuitRequested = true;
    });
    gParams.DiagSpeedIncrement = 0;
    Run();
    ExpectTestOver();
    ExpectBoardStaysPut();
}

// A termination signal in the middle of a move that has already made its
// step on A: the board is stopped there, the fourth axis's step is not taken
// back and the return to the sensor is not prepared, as nothing moves after
// the signal.
TEST_F(MotorSpeedTest, ASignalMidMoveMovesNothingAfterIt) {
    board.Machine().SetCounter(sim::kA, 37);
    size_t atSignal = 0;
    clock.OnPump([&, this] {
        if (gMainWin.SignalEndRequested || !board.Machine().Moving() || Counter(sim::kA) == 37) return;
        atSignal = JogFixture::Sent().size();
        EndOnSignal();
    });
    Run();
    clock.OnPump({});
    ASSERT_TRUE(gMainWin.SignalEndRequested);
    ExpectNoMoveAndNothingSwitchedOn(JogFixture::Sent(), atSignal);
    // Nor is anything prepared for a move: the board gets its stop, every
    // output off and the questions that read it.
    for (const std::string& c : MovesSince(atSignal)) {
        ASSERT_FALSE(c.empty());
        const bool stopOrRead = c == "Q" || c == "}" || c[0] == 'E' || c[0] == '/';
        EXPECT_TRUE(stopOrRead || (c[0] == 'C' && c.back() == '1')) << c;
    }
    ExpectTestOver();
    ExpectBoardStaysPut();
    ForgetTheSignal();
}

TEST_F(MotorSpeedTest, AZeroMachiningScaleEndsTheTestThroughTheErrorRoutine) {
    gParams.MachiningScale = 0;
    dialogs.Answer(vbOK);
    dialogs.Answer(vbYes);  // try to recover
    EXPECT_FALSE(Run());
    const auto boxes = dialogs.Messages();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].text, "rundiags ( )\r\n\r\nError #11 :  Division by zero");
    EXPECT_EQ(gMotion.DiagMoveStatus, 1);
    EXPECT_EQ(Sent("M0,0,0,-1"), 0);
    EXPECT_EQ(Counter(sim::kX), 0) << "nothing moved";
    ExpectTestOver();
}

TEST_F(MotorSpeedTest, TheReportsFiguresAndCells) {
    gParams.YWillTest = gParams.ZWillTest = 0;
    gManual.diag.XMaxUnramped = 1680;
    gManual.diag.XMaxRamped = 2304;
    EXPECT_EQ(AxisSummaryText('X', 1680, 2304), "\r\nUnramped:\tX = 1,680\r\nRamped:   \tX = 2,304\r\nIPM:\t\tX = 69.1\r\n");
    gParams.XStepsPerRev = 0;
    EXPECT_EQ(AxisSummaryText('X', 1680, 2304), "\r\nUnramped:\tX = 1,680\r\nRamped:   \tX = 2,304\r\nIPM:\t\tX = 0\r\n")
        << "no steps per unit: the figure is 0";
    EXPECT_EQ(ResultsTableText(),
              "\r\n             X       Y       Z   \r\n          ======= ======= =======\r\n"
              "Unramped:   1,680   N/A     N/A   Steps/Sec\r\n"
              "Ramped:     2,304   N/A     N/A   Steps/Sec\r\n"
              "IPM:          0.0   N/A     N/A   Inch/Min");
    gParams.XStepsPerRev = 1;
    gParams.XScrewPitch = 1;
    gManual.diag.XMaxRamped = 150000;
    gManual.diag.XMaxUnramped = 12500;
    EXPECT_EQ(ResultsTableText(),
              "\r\n             X       Y       Z   \r\n          ======= ======= =======\r\n"
              "Unramped:  12,500   N/A     N/A   Steps/Sec\r\n"
              "Ramped:   150,000   N/A     N/A   Steps/Sec\r\n"
              "IPM:      9,000,000.0   N/A     N/A   Inch/Min")
        << "a cell wider than 7 characters is written whole";
}

}  // namespace
}  // namespace qv::test

#include "app/display/state.h"
#include "platform/devices.h"
#include "sim/card_sim.h"
#include "tests/support/installed.h"

namespace qv::test {
namespace {

// On the older cards a step fails when its return took no less time than the
// one before. The card simulator finishes every move at once, and the clock
// stands still but for the pauses, so each return takes as long as the last.
TEST(MotorSpeedTestOnACard, TheHomingReturnDoesNotFailTheFirstStep) {
    ResetProgramState();
    TestClock clock;
    clock.SetTickPerRead(0);
    RecordingScreen screen;
    TempFolder folder;
    sim::CardSim card;
    Installed<DeviceChannel> installed{gDevices.deviceChannel, card};
    MachineParameterSet& p = gParams;
    p.ControllerType = "marivo plus";
    gDisplay.MachineMode = 1;
    gLink.ControllerStatus = 1;
    Use2000StepsPerUnit(10);
    p.Units = "i";
    p.maxspeed = 2000;
    p.maxrampedspeed = 20000;
    p.MaxStepRate = 32760;
    p.DiagStartSpeed = 700;
    p.DiagSpeedIncrement = 200;
    p.DiagAcceleration = 5000;
    card.SetTravel(0, -1000000, 2000);
    gManual.DiagRunning = 1;
    gMotion.SpecialMoveMode = 1;
    gMotion.SpecialOp = 6;
    float tolerance = 0.005f;
    DiagTest& d = gManual.diag;
    EXPECT_TRUE(RunDiags('X', p.DiagStartSpeed, p.DiagSpeedIncrement, p.DiagAcceleration, 0.5f, 4.0f, 1,
                         d.XMaxUnramped, tolerance, d.XMaxRamped, gMotion.DiagMoveStatus));
    EXPECT_EQ(d.XMaxUnramped, 560) << "700 passed, 900 failed; not 400, as if 700 had failed";
    EXPECT_FLOAT_EQ(tolerance, 0.005f);
    std::vector<std::string> lines;
    ReadTextLines(DiagLogPath(), lines);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Elapsed time is not less than previous elapsed time."),
              lines.end());
    EXPECT_EQ(card.Position(0), 2000) << "back on the sensor";
    ResetProgramState();
}

}  // namespace
}  // namespace qv::test
