#pragma once
// A QB710 link wired to an in-process board simulator on test time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/link/packet_link.h"
#include "app/link/state.h"
#include "app/manual/state.h"
#include "sim/qb710_board.h"
#include "sim/sim_serial_port.h"
#include "tests/support/recording_screen.h"
#include "tests/support/program_state.h"
#include "tests/support/test_clock.h"

namespace qv::test {

class LinkFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        gParams.ControllerType = "qb710";
        gDisplay.MachineMode = 1;
        port.SetSettingsText("115200,N,8,1");
        ASSERT_EQ(port.Open(1), 0);
        gLink.CommPortControl = &port;
        gLink.qbport = 1;
        gLink.QB710InUse = 1;
    }
    void TearDown() override {
        ResetProgramState();
    }

    // Sends one command and collects its answer.
    int32_t Exchange(const std::string& command, std::string& text, std::string& message, int32_t mode = 0) {
        qbXmitPacket(command, 1, 1);
        return qbProcessChar(text, 1, 1, message, mode);
    }

    // The frames of `commands`, in this order, among what the program wrote
    // to the port from its byte `from` on.
    bool WroteInOrder(size_t from, const std::vector<std::string>& commands) const {
        const std::string bytes = port.Written().substr(std::min(from, port.Written().size()));
        size_t at = 0;
        for (const std::string& c : commands) {
            at = bytes.find(FramePacket(c, 1), at);
            if (at == std::string::npos) return false;
            at += 1;
        }
        return true;
    }

    TestClock clock;
    RecordingScreen screen;
    ScriptedDialogs& dialogs = screen.dialogs;
    sim::Qb710Board board{115200};
    sim::SimSerialPort port{board};
};

inline std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

}  // namespace qv::test
