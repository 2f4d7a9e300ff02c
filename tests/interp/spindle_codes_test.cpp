// The spindle as the program and the run loop switch it: the M codes, the
// pulse-mode starter and the speed potentiometer's reset before a run.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/link/state.h"
#include "app/machine/spindle.h"
#include "app/machine/stop_spindle_before_run.h"
#include "platform/devices.h"
#include "sim/card_sim.h"
#include "tests/interp/mcode_fixture.h"
#include "tests/support/installed.h"

namespace qv::test {
namespace {

class SpindleCodes : public MCodeTest {
protected:
    void SetUp() override {
        MCodeTest::SetUp();
        board.SetCommandSink([this](const std::string& c) {
            if (!c.empty() && (c[0] == 'C' || c[0] == 'V' || c[0] == 'M'))
                log.emplace_back(c, clock.Elapsed());
        });
    }
    void TearDown() override {
        board.SetCommandSink(nullptr);
        MCodeTest::TearDown();
    }
    std::vector<std::string> Commands() const {
        std::vector<std::string> out;
        for (const auto& [c, t] : log) out.push_back(c);
        return out;
    }
    // Seconds between two logged commands.
    double Between(size_t a, size_t b) const { return log.at(b).second - log.at(a).second; }

    std::vector<std::pair<std::string, double>> log;
};

TEST_F(SpindleCodes, M03AfterAStopWaitsTheSpinUpAndM04RightAfterDoesNot) {
    double start = clock.Elapsed();
    Run(3, "M03");
    // QB710 levels: 1 off, 0 on.
    EXPECT_EQ(Commands(), (std::vector<std::string>{"C5,1", "C1,0"}));
    EXPECT_GE(clock.Elapsed() - start, 1.0);
    EXPECT_EQ(gMachine.SpindleButtonCaption, "ON");
    EXPECT_EQ(screen.outputButtons.buttons[kSpindleButton].ToolTip, "Spindle is ON");

    log.clear();
    start = clock.Elapsed();
    Run(4, "M04");
    EXPECT_EQ(Commands(), (std::vector<std::string>{"C1,1", "C5,0"}));
    EXPECT_LT(clock.Elapsed() - start, 0.5);
    EXPECT_EQ(gMachine.SpindleState, 2);

    // After M05 the next start waits again.
    Run(5, "M05");
    log.clear();
    start = clock.Elapsed();
    Run(3, "M03");
    EXPECT_GE(clock.Elapsed() - start, 1.0);
}

TEST_F(SpindleCodes, PulseModeGivesStartAndStopPulses) {
    gParams.SpindlePulseMode = 1;
    gMachine.SpindleState = 1;
    SetSpindleState(1);
    // Output 1 on for the spin-up wait, then off again.
    ASSERT_EQ(Commands(), (std::vector<std::string>{"C5,1", "C1,0", "C1,1"}));
    EXPECT_GE(Between(1, 2), 1.0);
    EXPECT_LT(Between(1, 2), 1.2);
    EXPECT_EQ(gMachine.SpindleButtonCaption, "OFF");

    // Reverse without a stop: the pulse lasts only the two commands.
    log.clear();
    SetSpindleState(2);
    ASSERT_EQ(Commands(), (std::vector<std::string>{"C1,1", "C5,0", "C5,1"}));
    EXPECT_LT(Between(1, 2), 0.5);

    // The stop: both run outputs off, output 4 pulsed for a quarter second.
    log.clear();
    SetSpindleState(0);
    ASSERT_EQ(Commands(), (std::vector<std::string>{"C1,1", "C5,1", "C4,0", "C4,1"}));
    EXPECT_GE(Between(2, 3), 0.25);
    EXPECT_LT(Between(2, 3), 0.45);
    EXPECT_EQ(gMachine.SpindleButtonCaption, "OFF");

    // Through the program's start the caption ends "ON".
    log.clear();
    Run(3, "M03");
    EXPECT_EQ(Commands(), (std::vector<std::string>{"C5,1", "C1,0", "C1,1"}));
    EXPECT_EQ(gMachine.SpindleButtonCaption, "ON");
}

// A selected drive whose link is down is told when the spindle is to start,
// never passed over while the program runs on as if the spindle turned: the
// run ends there, its outputs off, before the spindle's outputs are switched.
TEST_F(SpindleCodes, ADriveSelectedButNotConnectedIsReportedAtTheStart) {
    struct Case {
        const char* reason;
        int16_t brisano, teco, brisanoConnected, speedPause;
        bool reported, asked;
    } cases[] = {
        {"TECO selected, link down", 0, -1, 0, 1, true, false},
        {"Brisano selected, its connect failed", 1, 0, -1, 1, true, false},
        {"Brisano selected, never connected", 1, 0, 0, 0, true, false},
        {"no drive, speed pause on", 0, 0, 0, 1, false, true},
        {"no drive, speed pause off", 0, 0, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        gParams.BrisanoSelected = c.brisano;
        gParams.TecoSelected = c.teco;
        gParams.SpindleSpeedPause = c.speedPause;
        gMachine.TecoConnected = 0;
        gMachine.BrisanoConnected = c.brisanoConnected;
        gInterp.SWordValue = 1000;
        gInterp.ProgramRunning = -1;
        dialogs.Clear();
        log.clear();
        Run(5, "M05");
        EXPECT_TRUE(dialogs.Messages().empty()) << c.reason << ": a stop tells nothing";
        log.clear();
        Run(3, "M03");
        const std::vector<std::string> allOff = {"C1,1", "C2,1", "C3,1", "C4,1", "C5,1", "C6,1", "C7,1", "C8,1"};
        const std::vector<std::string> started = {"C5,1", "C1,0"};
        EXPECT_EQ(Commands(), c.reported ? allOff : started) << c.reason;
        bool reported = false;
        for (const auto& m : dialogs.Messages())
            reported = reported || m.text.find("spindle was not started") != std::string::npos;
        EXPECT_EQ(reported, c.reported) << c.reason;
        EXPECT_EQ(dialogs.Messages().size(), size_t{c.reported} + size_t{c.asked}) << c.reason;
        EXPECT_EQ(gInterp.ProgramRunning, c.reported ? 0 : -1) << c.reason;
    }
}

TEST_F(SpindleCodes, ThePotentiometerResetTurnsTheAMotorBackUnwatched) {
    gParams.Axis4Type = 2;
    gMotion.Axis4SpindleRate = 1200;
    int32_t steps = 4000;
    const char* const question = "Resetting spindle speed to zero.\rPress <OK> to continue or <CANCEL> to quit!";

    // QB710: the speed is the A axis's own rate; no "u" command.
    dialogs.Answer(vbOK);
    StopSpindleBeforeRun(steps);
    EXPECT_EQ(Commands(), (std::vector<std::string>{"V1200", "M0,0,0,4000"}));
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].text, question);
    EXPECT_EQ(dialogs.Messages()[0].style, vbOKCancel + vbInformation);
    EXPECT_EQ(dialogs.Messages()[0].title, "Quarvik Pro");

    // Cancel skips the reset and leaves the run alone.
    log.clear();
    dialogs.Answer(vbCancel);
    StopSpindleBeforeRun(steps);
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(gInterp.ProgramRunning, -1);

    // A step-motor card: a fixed divisor, the "u" command, then the move.
    sim::CardSim card;
    Installed installedCard(gDevices.deviceChannel, card);
    gParams.ControllerType = "KORVELD";
    dialogs.Answer(vbOK);
    StopSpindleBeforeRun(steps);
    EXPECT_EQ(card.Commands(), (std::vector<std::string>{"v5000", "u15", "m0,0,0,4000"}));

    // Graphic mode asks nothing and sends nothing.
    gDisplay.MachineMode = 0;
    dialogs.Clear();
    StopSpindleBeforeRun(steps);
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_EQ(card.Commands().size(), 3u);
}

}  // namespace
}  // namespace qv::test
