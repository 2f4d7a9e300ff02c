#pragma once
// The QB710 board on USB, played by the fake HID device: the link open on it
// in machine mode, 2000 steps per unit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/link/command_set.h"
#include "app/link/state.h"
#include "app/link/usb_transport.h"
#include "tests/link/axis_scale.h"
#include "tests/support/fake_hid_device.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"
#include "tests/support/test_clock.h"

namespace qv::test {

// A board on USB with its four counters (motor order X, Z, Y, A). Commands
// the board does not answer on USB get no report.
struct UsbBoard {
    int32_t counters[4] = {0, 0, 0, 0};
    std::vector<std::string> commands;

    std::string Answer(const std::string& command) {
        commands.push_back(command);
        if (command.empty()) return "";
        if (command[0] == 'L') {
            const std::string args = command.substr(1);
            size_t start = 0;
            for (int i = 0; i < 4; ++i) {
                size_t comma = args.find(',', start);
                counters[i] = std::atoi(args.substr(start, comma - start).c_str());
                start = comma == std::string::npos ? args.size() : comma + 1;
            }
        }
        if (!UsbCommandHasReply(command)) return "";
        if (command[0] == 'E')
            return "E" + std::to_string(counters[0]) + "," + std::to_string(counters[1]) + "," +
                   std::to_string(counters[2]) + "," + std::to_string(counters[3]);
        if (command == "?") return "?QB710 V3.1";
        if (command == "%") return "%4096";
        return command.substr(0, 1);
    }
};

class UsbLinkFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        gParams.ControllerType = "QB710";
        gParams.ControllerComPort = 0;
        Use2000StepsPerUnit(100);
        gParams.MaxStepRate = 150000;
        gParams.maxspeed = 1000;
        gParams.maxrampedspeed = 5000;
        gParams.RampRate = 20000;
        gParams.XBacklashDir = gParams.YBacklashDir = gParams.ZBacklashDir = gParams.ABacklashDir = 1;
        gDisplay.MachineMode = 1;
        device_.responder = [this](const std::string& c) { return board_.Answer(c); };
        ASSERT_TRUE(FindControllerHid(false));
        gLink.QB710InUse = 1;
        gLink.qbport = 0;
    }

    void TearDown() override {
        SetUsbDeviceLostHandler(nullptr);
        ResetProgramState();
    }

    // Pulls the cable and plugs it back in: the open handle is dead, a new
    // search finds the board.
    void PullAndReplug() {
        device_.Unplug();
        device_.Plug();
    }

    std::vector<std::string> CommandsSince(size_t from) const {
        return std::vector<std::string>(device_.commands.begin() + static_cast<long>(from), device_.commands.end());
    }

    TestClock clock_;
    RecordingScreen screen_;
    ScriptedDialogs& dialogs_ = screen_.dialogs;
    UsbBoard board_;
    FakeHidDevice device_;
};

}  // namespace qv::test
