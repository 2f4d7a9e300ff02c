#include "app/link/usb_reconnect.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/display/status_bar.h"
#include "app/interp/state.h"
#include "app/link/accumulated_errors.h"
#include "app/link/command_channel.h"
#include "app/link/controller_startup.h"
#include "app/link/state.h"
#include "platform/mouse_pointer.h"
#include "tests/link/usb_board.h"

namespace qv::test {
namespace {

// The link on USB with the reconnect armed, as the controller start-up leaves it.
class UsbReconnectTest : public UsbLinkFixture {
protected:
    void SetUp() override {
        UsbLinkFixture::SetUp();
        ArmUsbReconnect();
    }
};

TEST_F(UsbReconnectTest, PulledCableWithCountersUnchanged) {
    board_.counters[0] = 2000;  // X 1 inch
    board_.counters[2] = -1000;  // Y -0.5
    gLink.mxpos = 1;
    gLink.mypos = -0.5f;
    SetStatusText(2, "STATUS: Idle");
    PullAndReplug();
    const size_t from = device_.commands.size();
    DriverSend("E", true);  // the write fails with 1167 and the reconnect runs
    EXPECT_EQ(screen_.mousePointer.shown, (std::vector<int>{vbHourglass, vbDefault}));

    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    const RecordedBox box = dialogs_.Messages()[0];
    EXPECT_EQ(box.title, "QB710 Reconnected");
    EXPECT_EQ(box.style, vbOKOnly + vbInformation);
    EXPECT_EQ(box.text, ReconnectedMessage());
    EXPECT_EQ(gMotion.UsbReconnected, -1);
    EXPECT_FLOAT_EQ(gLink.mxpos, 1);
    EXPECT_FLOAT_EQ(gLink.mypos, -0.5f);
    EXPECT_EQ(StatusText(2), "STATUS: Idle");
    // The start-up sequence, the counter read, then drives and speed limits again.
    const std::vector<std::string> sent = CommandsSince(from);
    const std::vector<std::string> expected = {"Q", "?", "%", "J0", "I1", "F1000,5000,20000", "G640,3200,6400,32000,64000",
                                               ";0", "E", "D1,1,1,1", "B0,0,0,0", "F1000,5000,20000"};
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(gLink.FirmwareVersion, "?QB710 V3.1");
}

TEST_F(UsbReconnectTest, BoardSwitchedOffAndOnIsReloadedWhenTheOperatorAgrees) {
    gLink.mxpos = 1;
    gLink.mypos = 0.25f;
    gLink.mzpos = -0.5f;
    gLink.mapos = 0;
    SetAccumulatedError(AccumulatedErrors::X, 0.3);
    dialogs_.Answer(vbYes);
    PullAndReplug();  // the board lost its counters: all read 0
    DriverSend("E", true);

    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(dialogs_.Messages()[0].text, ReconnectedAfterPowerMessage());
    EXPECT_EQ(dialogs_.Messages()[0].style, vbYesNo + vbQuestion);
    EXPECT_EQ(gMotion.UsbReconnected, -1);
    // X 2000, Z -1000, Y 500, A 0 in motor order.
    EXPECT_EQ(board_.counters[0], 2000);
    EXPECT_EQ(board_.counters[1], -1000);
    EXPECT_EQ(board_.counters[2], 500);
    EXPECT_FLOAT_EQ(gLink.mxpos, 1);
    EXPECT_FLOAT_EQ(gLink.mzpos, -0.5f);
    EXPECT_EQ(GetAccumulatedError(AccumulatedErrors::X), 0);
    EXPECT_NE(std::find(device_.commands.begin(), device_.commands.end(), "L2000,-1000,500,0"),
              device_.commands.end());
}

// The board was lost during a move and then switched off and on: the
// position the program kept is only the last one it reported before the
// loss, which is never loaded back. The operator is offered the board's own
// counters (0) as after any move the reconnect interrupted, and no answer
// loads a counter.
TEST_F(UsbReconnectTest, BoardSwitchedOffAndOnAfterAMoveGivenUpOnIsOfferedOnlyItsOwnCounters) {
    const struct {
        int answer;
        int16_t reconnected;
    } cases[] = {{vbYes, -1}, {vbNo, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer == vbYes ? "Yes" : "No");
        dialogs_.Clear();
        gInterp.ProgramRunning = -1;
        gLink.QB710InUse = 1;
        gLink.mxpos = 1;
        gLink.mypos = 0.25f;
        gLink.mzpos = -0.5f;
        gLink.PositionUnconfirmed = -1;
        dialogs_.Answer(c.answer);
        PullAndReplug();  // the board lost its counters: all read 0
        const size_t from = device_.commands.size();
        DriverSend("E", true);

        ASSERT_EQ(dialogs_.Messages().size(), 1u);
        EXPECT_EQ(dialogs_.Messages()[0].text, ReconnectedDuringMoveMessage(0, 0, 0, 0));
        EXPECT_EQ(dialogs_.Messages()[0].style, vbYesNo + vbQuestion);
        EXPECT_EQ(gMotion.UsbReconnected, c.reconnected);
        for (const std::string& command : CommandsSince(from)) EXPECT_NE(command[0], 'L') << command;
        EXPECT_EQ(board_.counters[0], 0);
        EXPECT_EQ(board_.counters[1], 0);
        EXPECT_FLOAT_EQ(gLink.mxpos, 0);
        EXPECT_FLOAT_EQ(gLink.mzpos, 0);
        EXPECT_EQ(gLink.PositionUnconfirmed, 0) << "the board has told where it stands";
    }
}

TEST_F(UsbReconnectTest, OperatorRefusingTheReconnectStopsTheRun) {
    struct Case {
        const char* name;
        int32_t boardX;  // 0 = switched off and on, else moved
        std::string message;
    };
    const Case cases[] = {
        {"switched off and on", 0, ReconnectedAfterPowerMessage()},
        {"pulled during a move", 3000, ReconnectedDuringMoveMessage(1.5f, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        dialogs_.Clear();
        gInterp.ProgramRunning = -1;
        gLink.QB710InUse = 1;
        gLink.mxpos = 1;
        board_.counters[0] = c.boardX;
        dialogs_.Answer(vbNo);
        PullAndReplug();
        DriverSend("E", true);
        ASSERT_EQ(dialogs_.Messages().size(), 1u) << c.name;
        EXPECT_EQ(dialogs_.Messages()[0].text, c.message) << c.name;
        EXPECT_EQ(gInterp.ProgramRunning, 0) << c.name;
        EXPECT_EQ(gMotion.UsbReconnected, 0) << c.name;
    }
}

TEST_F(UsbReconnectTest, PulledDuringAMoveTakesTheBoardCounters) {
    board_.counters[0] = 3000;
    board_.counters[2] = 200;
    gLink.mxpos = 1;
    dialogs_.Answer(vbYes);
    PullAndReplug();
    DriverSend("E", true);
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    const std::string text = dialogs_.Messages()[0].text;
    EXPECT_NE(text.find("\tX    \t1.5000\r\n\tY    \t0.1000\r\n\tZ    \t0.0000\r\n\tA    \t0.0000\r\n"),
              std::string::npos);
    EXPECT_EQ(gMotion.UsbReconnected, -1);
    EXPECT_FLOAT_EQ(gLink.mxpos, 1.5f);
    EXPECT_FLOAT_EQ(gLink.mypos, 0.1f);
}

TEST_F(UsbReconnectTest, BoardNotFoundAgainGoesOffLineQuietlyWhenTheOperatorContinues) {
    gInterp.ProgramRunning = -1;
    gLink.CommErrorAnswer = 99;  // "skip checking": continue off line without asking
    device_.Unplug();
    DriverSend("E", true);
    EXPECT_TRUE(dialogs_.Messages().empty());
    EXPECT_EQ(gMotion.UsbReconnected, 0);
    EXPECT_EQ(device_.searches, 2);  // the first open and one search
    EXPECT_EQ(gLink.QB710InUse, 0);
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    // Off line, later commands are dropped instead of going to the dead device.
    const size_t written = device_.reports.size();
    DriverSend("E", true);
    DriverGet("", "E", false, true);
    EXPECT_EQ(device_.reports.size(), written);
    EXPECT_EQ(device_.searches, 2);
}

TEST(UsbMessagesTest, ReconnectMessagesWordForWord) {
    const std::string a = ReconnectedMessage();
    EXPECT_EQ(a.substr(0, 81), "It appears that the Controller's USB cable was disconnected, then reconnected.\r\nT");
    EXPECT_NE(a.find("\r\n\r\nIf the counters are correct, click <OK> and no further action is required.\r\n\r\n"),
              std::string::npos);
    EXPECT_EQ(a.substr(a.size() - 42), "\r\n      to reestablish the start position.");
    const std::string b = ReconnectedAfterPowerMessage();
    EXPECT_EQ(b.substr(0, 64), "It appears that the Controller was turned OFF, then back ON.  \r\n");
    EXPECT_NE(b.find("click <Yes> and this software will reset the \r\nController's counters"), std::string::npos);
    EXPECT_EQ(b.substr(b.size() - 36), "\r\n\r\nAre the screen counters correct?");
    const std::string c = ReconnectedDuringMoveMessage(-1.25f, 0, 0, 90);
    EXPECT_NE(c.find("you have  reconnected the \r\ncable, then you may continue by using the Controller's counters "
                     "with no ill effects. \r\n  \r\n\r\nClicking <Yes>"),
              std::string::npos);
    EXPECT_NE(c.find("  Controller Counter Values:\r\n\r\n\tX    \t-1.2500\r\n"), std::string::npos);
    EXPECT_NE(c.find("\tA    \t90.0000\r\n\r\nReset screen counters"), std::string::npos);
}

// The board drops off again while the reconnect restarts it: the failing
// calls inside the reconnect start no second one.
TEST_F(UsbReconnectTest, LossDuringTheReconnectStartsNoOther) {
    PullAndReplug();
    // The reconnect's search opens the board, the start-up opens it again;
    // right after that it is gone for good.
    device_.onOpen = [this](bool found) {
        if (found && device_.searches == 3) device_.Unplug();
    };
    DriverSend("E", true);
    EXPECT_EQ(device_.searches, 3);
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(dialogs_.Messages()[0].text, ReconnectedMessage());
    EXPECT_EQ(gMotion.Reconnecting, 0);
}

// The start-up of the QB710 arms the reconnect: after InitControllerCard a
// pulled cable is reconnected without anything installed by hand.
TEST_F(UsbLinkFixture, ControllerStartUpArmsTheReconnect) {
    SetUsbDeviceLostHandler(nullptr);
    gLink.QB710InUse = 0;
    ASSERT_EQ(InitControllerCard("QB710", 0), 4);
    PullAndReplug();
    DriverSend("E", true);
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(dialogs_.Messages()[0].text, ReconnectedMessage());
    EXPECT_EQ(gMotion.UsbReconnected, -1);
    EXPECT_EQ(gMotion.Reconnecting, 0);
}

}  // namespace
}  // namespace qv::test
