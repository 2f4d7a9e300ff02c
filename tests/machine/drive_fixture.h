#pragma once
// The spindle links' tests: a drive simulator wired to MSComm2 in-process, a
// test clock, a recording screen and a program folder of their own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/config/state.h"
#include "app/machine/drive_state.h"
#include "app/machine/state.h"
#include "platform/devices.h"
#include "sim/device_serial_port.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_clock.h"

namespace qv::test {

class DriveFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        previous_ = gDevices.MSComm2;
        gParams.GearRPM = 1200;
        gParams.SpindleComPort = 2;
    }
    void TearDown() override {
        gDevices.MSComm2 = previous_;
        ResetProgramState();
    }
    // Puts `device` behind MSComm2.
    sim::DeviceSerialPort& Wire(sim::SerialDevice& device) {
        // A new cable: no link holds the old port any more.
        gDrives.SpindleCommCtl = nullptr;
        gDrives.TecoPortHeld = 0;
        port_ = std::make_unique<sim::DeviceSerialPort>(device);
        gDevices.MSComm2 = port_.get();
        return *port_;
    }
    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> out;
        for (const auto& box : screen.dialogs.Messages()) out.push_back(box.text);
        return out;
    }

    TempFolder folder;
    TestClock clock;
    RecordingScreen screen;

private:
    SerialPort* previous_ = nullptr;
    std::unique_ptr<sim::DeviceSerialPort> port_;
};

}  // namespace qv::test
