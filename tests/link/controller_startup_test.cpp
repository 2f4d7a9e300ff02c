/*
 * Runs the controller start-up code against a simulated board on a serial port or a simulated
 * card, and compares the exact command text that the device recorded. The fixture resets the
 * global state and fills in the machine parameters. A test then installs its simulated device in
 * gDevices before calling the start-up code, and afterwards checks the returned status, gLink, the
 * device's command log and the dialogs. The last two tests need no device, because their
 * conversions work from the arguments and the parameters alone.
 */
#include "app/link/controller_startup.h"

#include <gtest/gtest.h>

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/link/accumulated_errors.h"
#include "app/link/qb710_startup.h"
#include "app/link/state.h"
#include "app/mainwin/state.h"
#include "app/manual/state.h"
#include "sim/card_sim.h"
#include "sim/qb710_board.h"
#include "sim/sim_serial_port.h"
#include "app/machine/state.h"
#include "tests/support/recording_screen.h"
#include "tests/support/installed.h"
#include "tests/support/program_state.h"
#include "tests/support/test_clock.h"

namespace qv {
namespace {

// A QB710 machine with 2000 X steps per inch on serial port 1.
class ControllerStartupTest : public ::testing::Test {
protected:
    // The reset comes first because the tests share global state. The scale follows from 5 screw
    // turns per inch times 400 steps per turn = 2000 steps, so one step is 0.0005 inch.
    void SetUp() override {
        test::ResetProgramState();
        gParams.ControllerType = "qb710";
        gParams.ControllerComPort = 1;
        gParams.ControllerBaud = 115200;
        gParams.XScrewPitch = 5;
        gParams.XStepsPerRev = 400;
        gParams.maxspeed = 1200;
        gParams.maxrampedspeed = 6000;
        gParams.RampRate = 30000;
        gDisplay.MachineMode = 1;
    }
    // A test may leave gLink pointing at a port local to its body, so the link state is replaced
    // before the next test can use it.
    void TearDown() override { gLink = LinkState{}; }

    test::TestClock clock_;
    test::RecordingScreen screen_;
    // Refers into screen_, so it has to stay declared after it.
    test::ScriptedDialogs& dialogs_ = screen_.dialogs;
};

TEST_F(ControllerStartupTest, StartUpSequenceGoesOutInOrder) {
    sim::Qb710Board board(115200);
    sim::SimSerialPort port(board);
    // Declared after the port and the board, so it is destroyed before them.
    test::Installed installedPort(gDevices.MSComm1, port);
    // This value comes back as the closing ";1" of the expected commands; the baud probe test
    // leaves it at its reset value and ends with ";0".
    gParams.FeedHoldMode = 1;

    EXPECT_EQ(InitControllerCard(gParams.ControllerType, 0), 4);
    EXPECT_EQ(gLink.QB710InUse, 1);
    EXPECT_EQ(gLink.qbport, 1);
    // The probe's "q" travels upper-cased like every command on the board link.
    const std::vector<std::string> expected = {"Q", "Q", "?", "%", "J0", "I1", "F1200,6000,30000",
                                               "G640,3200,6400,32000,64000", ";1"};
    // The F command carries maxspeed, maxrampedspeed and RampRate in that order. The whole list is
    // compared, so an extra, missing or reordered command fails the test.
    EXPECT_EQ(board.Commands(), expected);
    EXPECT_EQ(gLink.FirmwareVersion, "?QB710 Simulator 1.00");
    // The same result that ContourCapacityOf gives for "%4096": 4096 less 50.
    EXPECT_EQ(gLink.ContourCapacity, 4046);
    EXPECT_TRUE(dialogs_.Messages().empty());

    // Already open: the status is returned unchanged and nothing is sent.
    gLink.ControllerStatus = 4;
    EXPECT_EQ(InitControllerCard("QB710", 0), 4);
    EXPECT_EQ(board.Commands().size(), expected.size());

    CloseControllerPort();
    EXPECT_EQ(gLink.QB710InUse, 0);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_TRUE(dialogs_.Messages().empty());
}

TEST_F(ControllerStartupTest, BaudProbeFindsTheBoardAndSwitchesItToTheConfiguredRate) {
    sim::Qb710Board board(38400);
    sim::SimSerialPort port(board);
    test::Installed installedPort(gDevices.MSComm1, port);

    EXPECT_EQ(InitControllerCard("QB710", 0), 4);
    EXPECT_EQ(board.Baud(), 115200);
    EXPECT_EQ(port.Settings().baud, 115200);
    // Opened at 115200, then tried at 9600 and 19200, found at 38400 and
    // switched back to 115200 by "~4".
    EXPECT_EQ(std::vector<int>(port.BaudTrail().begin(), port.BaudTrail().end()),
              (std::vector<int>{9600, 19200, 38400, 115200}));
    const std::vector<std::string>& sent = board.Commands();
    // An assertion that ends the test here, since the lines below index the first three entries.
    ASSERT_GE(sent.size(), 3u);
    // The board records only what arrives at its own rate, so the attempts at 115200, 9600 and
    // 19200 leave no entry.
    EXPECT_EQ(sent[0], "Q");   // the probe at 38400
    // The digit is not the BaudCodeOf code, which is 9 for 115200.
    EXPECT_EQ(sent[1], "~4");
    EXPECT_EQ(sent[2], "Q");   // confirmed at 115200
    EXPECT_EQ(sent.back(), ";0");
}

TEST_F(ControllerStartupTest, UnlistedConfiguredRateOpensAt9600) {
    sim::Qb710Board board(9600);
    sim::SimSerialPort port(board);
    test::Installed installedPort(gDevices.MSComm1, port);
    gParams.ControllerBaud = 14400;
    EXPECT_EQ(InitControllerCard("QB710", 0), 4);
    EXPECT_EQ(port.Settings().baud, 9600);
    EXPECT_EQ(board.Commands().front(), "Q");
    EXPECT_EQ(board.Commands()[1], "Q");  // no baud switch
}

TEST_F(ControllerStartupTest, SilentBoardLeavesTheProgramOffLine) {
    sim::Qb710Board board(115200);
    // A count of -1 silences the board for good, yet it still records what it hears, so the probes
    // can be counted below.
    board.Faults().noAnswer = -1;
    sim::SimSerialPort port(board);
    test::Installed installedPort(gDevices.MSComm1, port);
    gLink.CommErrorAnswer = 99;  // stop asking: off line without a dialog
    EXPECT_EQ(InitControllerCard("QB710", 0), 0);
    EXPECT_EQ(gLink.QB710InUse, 0);
    // Six probes went out, 115200, 9600 .. 115200: the board heard the two
    // at its own rate and nothing else.
    EXPECT_EQ(board.Commands(), (std::vector<std::string>{"Q", "Q"}));
    EXPECT_TRUE(dialogs_.Messages().empty());
}

TEST_F(ControllerStartupTest, CardStartUp) {
    struct Case {
        const char* type;
        int16_t address;
        bool present;
        int16_t status;
        std::vector<std::string> sent;
        std::string message;
    };
    // The text is compared exactly, including the 26 leading spaces and the carriage returns.
    const std::string notFound = std::string(26, ' ') +
                                 "Card not found!\r\rCheck controller settings in Options-Machine Parameters\r";
    // The k command carries the address and the z command the same number as the returned status.
    // Address 99 is refused before anything is sent, while an absent card gets "k640" ten times
    // before the message appears.
    const Case cases[] = {
        {"MARIVO PLUS", 640, true, 3, {"k640", "z3"}, ""},
        {"Marivo", 640, true, 2, {"k640", "z2"}, ""},
        {"korveld", 640, true, 1, {"k640", "z1"}, ""},
        {"MARIVO", 99, true, 0, {}, "Invalid card address!"},
        {"MARIVO", 640, false, 0, std::vector<std::string>(10, "k640"), notFound},
    };
    for (const Case& c : cases) {
        // A new card for each row starts with an empty command log.
        sim::CardSim card(640);
        card.SetPresent(c.present);
        test::Installed installedCard(gDevices.deviceChannel, card);
        // The dialogs belong to the fixture and outlive a row, so an earlier row's message would
        // otherwise be counted again.
        dialogs_.Clear();
        gParams.ControllerType = c.type;
        EXPECT_EQ(InitControllerCard(c.type, c.address), c.status) << c.type << c.address;
        EXPECT_EQ(card.Commands(), c.sent) << c.type << c.address;
        if (c.message.empty()) {
            EXPECT_TRUE(dialogs_.Messages().empty()) << c.type;
        } else {
            // Guards the index below; a failure here also skips the remaining rows.
            ASSERT_EQ(dialogs_.Messages().size(), 1u) << c.type;
            EXPECT_EQ(dialogs_.Messages()[0].text, c.message);
            EXPECT_EQ(dialogs_.Messages()[0].style, vbExclamation);
            EXPECT_EQ(dialogs_.Messages()[0].title, "System Message");
        }
    }
}

TEST_F(ControllerStartupTest, ParametersAreResentToACard) {
    sim::CardSim card(640);
    test::Installed installedCard(gDevices.deviceChannel, card);
    gParams.ControllerType = "MARIVO";
    // The command therefore carries f40, although the parameter reads 62 once the call returns.
    gParams.maxspeed = 40;  // sent as set, clamped afterwards
    gMainWin.OSVersion = "WIN98";
    gParams.PelorinAddress = 768;
    gParams.EncoderTolerance = 4;
    gParams.XEncoderActive = 1;
    // Outputs count from 1 here, so element 2 appears as the second button in the list below.
    gMachine.OutputState[2] = 1;
    gParams.Units = "i";
    gDisplay.MachineMode = 1;
    gLink.mxpos = 1.5f;
    // The clock may already have counted pumps, so only the difference across the call is checked.
    const int pumpsBefore = clock_.PumpCount();
    ApplyMachineParams();
    EXPECT_EQ(card.Commands(), (std::vector<std::string>{"w4,1,0", "f40,6000,30000", "u10"}));
    EXPECT_EQ(gParams.maxspeed, 62);
    // The output buttons and the read-out show the state the card was given.
    EXPECT_EQ(screen_.outputButtons.shown, (std::vector<int16_t>{0, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(gDisplay.lblCounterX, "1.5000");
    EXPECT_GE(clock_.PumpCount() - pumpsBefore, 2);
}

TEST_F(ControllerStartupTest, JogOffOnlyOnAnOpenBoardInMachineMode) {
    sim::Qb710Board board(115200);
    sim::SimSerialPort port(board);
    // The port is opened by hand rather than through InitControllerCard, which keeps start-up
    // commands out of the board's log.
    port.SetSettingsText("115200,N,8,1");
    ASSERT_EQ(port.Open(1), 0);
    gLink.CommPortControl = &port;
    gLink.qbport = 1;
    // Everything else is ready for sending, so the machine mode alone holds back the first JogOff.
    gDisplay.MachineMode = 0;
    gLink.QB710InUse = 1;
    JogOff();
    EXPECT_TRUE(board.Commands().empty());
    gDisplay.MachineMode = 1;
    JogOff();
    EXPECT_EQ(board.Commands(), std::vector<std::string>{"J0"});
    SendUCommand(15);  // cards only
    EXPECT_EQ(board.Commands().size(), 1u);
}

TEST_F(ControllerStartupTest, SmallConversions) {
    struct BaudCase {
        int32_t baud, code;
    };
    // Rates without a code of their own, here 14400 and 0, fall back to 5, the code for 9600.
    for (const BaudCase& c : {BaudCase{9600, 5}, BaudCase{19200, 6}, BaudCase{38400, 7}, BaudCase{57600, 8},
                              BaudCase{115200, 9}, BaudCase{14400, 5}, BaudCase{0, 5}})
        EXPECT_EQ(BaudCodeOf(c.baud), c.code) << c.baud;

    // The capacity is the reported number less 50, but never below 1000: 900 would give 850 and is
    // raised.
    EXPECT_EQ(ContourCapacityOf("%900"), 1000);
    EXPECT_EQ(ContourCapacityOf("%4096"), 4046);
    EXPECT_EQ(ContourCapacityOf(""), 1000);
    EXPECT_EQ(ContourCapacityOf("%99999999999999"), 1000);  // no overflow, the floor holds

    // 0.0001 inch is 0.2 steps, which would round to zero without the one-step minimum.
    EXPECT_DOUBLE_EQ(SnapToXSteps(0.0001), 0.0005);  // less than a step becomes one step
    EXPECT_DOUBLE_EQ(SnapToXSteps(0.0012), 0.001);   // 2.4 steps -> 2
    EXPECT_DOUBLE_EQ(SnapToXSteps(0.00125), 0.001);  // 2.5 steps -> 2 (ties to even)
}

TEST_F(ControllerStartupTest, JogResolutionCommand) {
    // Each field is 64000 divided by a jog resolution in steps: 0.05 inch is 100 steps, giving
    // 640.
    EXPECT_EQ(JogResolutionCommand(), "G640,3200,6400,32000,64000");
    EXPECT_DOUBLE_EQ(gParams.JogResolution1, 0.05);  // defaults are kept
    gParams.JogResolution2 = 0.0001;                  // snaps to one step
    gParams.JogResolution3 = 0.0012;                  // 2 steps
    EXPECT_EQ(JogResolutionCommand(), "G640,64000,32000,32000,64000");
    // Building the command also writes the snapped resolution back to the parameter.
    EXPECT_DOUBLE_EQ(gParams.JogResolution2, 0.0005);
    // No X steps: no command rather than a division by zero.
    gParams.XScrewPitch = 0;
    EXPECT_EQ(JogResolutionCommand(), "");
}

}  // namespace
}  // namespace qv
