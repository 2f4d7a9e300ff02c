/*
 * Checks that traffic passed to a link tap lands in the trace ring under the tap's tag, and in
 * CommLog.txt only while that link's switch is set. The first test calls TapSent and TapReceived
 * directly; the second sends a counter read through DriverSend and DriverGet over three transports
 * and compares the recorded lines. Both loop over a table inside one test body, so the loop itself
 * repeats the reset, the trace set-up and the removal of the log file.
 */
#include "app/link/link_tap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/config/state.h"
#include "app/config/trace.h"
#include "app/link/command_channel.h"
#include "app/link/state.h"
#include "app/link/usb_transport.h"
#include "app/manual/state.h"
#include "sim/card_sim.h"
#include "sim/qb710_board.h"
#include "sim/sim_serial_port.h"
#include "tests/support/fake_hid_device.h"
#include "tests/support/recording_screen.h"
#include "tests/support/installed.h"
#include "platform/devices.h"
#include "tests/support/program_state.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_clock.h"

namespace qv::test {
namespace {

class LinkTapTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        gConfig.TraceOn = -1;
        SizeTraceRings(20);
    }
    void TearDown() override { ResetProgramState(); }

    // The text ring's entries so far, without their leading id.
    std::vector<std::string> Traced() const {
        std::vector<std::string> out;
        // Slots are read from 0 up to the index, so the result is in recording order as long as
        // the ring has not wrapped.
        for (int32_t i = 0; i < gConfig.TraceTextIndex; ++i) {
            const std::string& entry = gConfig.TraceTexts[static_cast<size_t>(i)];
            // The search starts at 1 so that a blank in front of the id is not taken for the one
            // behind it: " 3 QB.E" gives "QB.E". If no blank is found, npos + 1 is 0 and the whole
            // entry stays.
            out.push_back(entry.substr(entry.find(' ', 1) + 1));
        }
        return out;
    }

    TempFolder folder;
    TestClock clock;
    RecordingScreen screen;
};

TEST_F(LinkTapTest, TraceAlwaysTheLogOnlyWhileItsSwitchIsOn) {
    struct Case {
        const LinkTap& tap;
        // Selects the field of gManual that switches this tap's log; the loop sets it through the
        // member pointer.
        int16_t ManualState::*logSwitch;
        int16_t value;
        const char* log;
    } cases[] = {
        {kBoardTap, &ManualState::CommLogBoard, 1, "< E\r\n> E5\r\n"},
        {kBoardTap, &ManualState::CommLogBoard, 0, nullptr},
        {kCardTap, &ManualState::CommLogDriver, 1, "< E\r\n> E5\r\n"},
        {kCardTap, &ManualState::CommLogDriver, 0, nullptr},
    };
    for (const Case& c : cases) {
        ResetProgramState();
        gConfig.TraceOn = -1;
        SizeTraceRings(20);
        // A log left by the case before would fail the cases that expect no file.
        std::filesystem::remove(folder.File("CommLog.txt"));
        gManual.*c.logSwitch = c.value;
        // Another link's switch does not open this one's log.
        gManual.CommLogSpindle = 1;
        TapSent(c.tap, "E");
        // A receive buffer keeps its NUL padding in the trace; the log ends at the first NUL.
        TapReceived(c.tap, std::string("E5\0\0", 4));
        const std::string tag = c.tap.tag;
        // The length 4 keeps the two NULs in the expected text; built from the literal alone it
        // would end at E5.
        EXPECT_EQ(Traced(), (std::vector<std::string>{tag + ".E", tag + ">" + std::string("E5\0\0", 4)})) << tag;
        if (c.log) {
            EXPECT_EQ(folder.Read("CommLog.txt"), c.log) << tag;
        } else {
            EXPECT_FALSE(std::filesystem::exists(folder.File("CommLog.txt"))) << tag;
        }
    }
}

// Each transport records through the tap: the same lines for one counter
// read on the serial board, the USB board and a card.
TEST_F(LinkTapTest, EveryTransportRecordsItsTraffic) {
    sim::Qb710Board board(115200);
    sim::SimSerialPort port(board);
    port.SetSettingsText("115200,N,8,1");
    FakeHidDevice device;
    // The three expected replies start with E0, E7 and E1, so an answer from the wrong transport
    // fails its case.
    device.responder = [](const std::string&) { return std::string("E7,0,0,0"); };
    sim::CardSim card;
    Installed installed(gDevices.deviceChannel, card);

    struct Case {
        const char* name;
        const char* type;
        int32_t qbport;
        std::vector<std::string> trace;
        const char* log;
    } cases[] = {
        {"serial", "QB710", 1, {"QB.E", "QB>E0,0,0,0,0"}, "< E\r\n> E0,0,0,0,0\r\n"},
        {"usb", "QB710", 0, {"QB.E", "QB>E7,0,0,0"}, "< E\r\n> E7,0,0,0\r\n"},
        {"card", "MARIVO", 0, {"MV.e", "MV>E1,0,0,0,0"}, "< e\r\n> E1,0,0,0,0\r\n"},
    };
    for (const Case& c : cases) {
        ResetProgramState();
        gConfig.TraceOn = -1;
        SizeTraceRings(20);
        std::filesystem::remove(folder.File("CommLog.txt"));
        gManual.CommLogBoard = gManual.CommLogDriver = 1;
        gParams.ControllerType = c.type;
        gLink.qbport = c.qbport;
        gLink.QB710InUse = 1;
        // The serial case needs an open port in CommPortControl, and the USB case needs its HID
        // device found first; the card case needs neither.
        if (c.qbport == 1) {
            ASSERT_EQ(port.Open(1), 0);
            gLink.CommPortControl = &port;
        } else if (std::string(c.type) == "QB710") {
            ASSERT_TRUE(FindControllerHid(true));
        }
        gConfig.TraceTextIndex = 0;  // only the exchange itself
        DriverSend(std::string(c.type) == "QB710" ? "E" : "e");
        DriverGet("", "E", false, true);
        std::vector<std::string> traffic;  // the USB calls trace their results beside it
        for (const std::string& line : Traced())
            if (line.rfind("QB", 0) == 0 || line.rfind("MV", 0) == 0) traffic.push_back(line);
        EXPECT_EQ(traffic, c.trace) << c.name;
        EXPECT_EQ(folder.Read("CommLog.txt"), c.log) << c.name;
    }
}

}  // namespace
}  // namespace qv::test
