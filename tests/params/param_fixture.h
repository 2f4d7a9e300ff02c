#pragma once
// The machine-parameter editor's tests: a program folder holding the shipped
// QB710 setup, its pointer file and the TECO drive's default parameters, as
// run.sh copies them, the setup loaded as at start-up, with a work area
// to redraw and the QB710 board simulated on port 1 with its link open.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/link/controller_startup.h"
#include "app/link/state.h"
#include "app/params/setup_commands.h"
#include "platform/devices.h"
#include "sim/qb710_board.h"
#include "sim/sim_serial_port.h"
#include "tests/support/example_mill.h"
#include "tests/support/installed.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_clock.h"

namespace qv::test {

class ParamEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        UseExampleMill();
        WorkAreaGeometry& g = gDisplay.WorkArea;
        g.ViewXMax = 12;
        g.ViewYMax = 8;
        g.ViewPixWidth = 600;
        g.ViewPixHeight = 400;
        const std::string examples = std::string(QV_TEST_DATA_DIR) + "/../examples/";
        for (const char* name : {"quarv.def", "QB710-COM1.qvs", "QZ Mill.CV7"})
            std::filesystem::copy_file(examples + name, folder.File(name),
                                       std::filesystem::copy_options::overwrite_existing);
        ASSERT_TRUE(LoadDefaults());
    }
    void TearDown() override { gLink = LinkState{}; }

    // The board on port 1, its link opened as the start-up opens it.
    void ConnectBoard() {
        gDisplay.MachineMode = 1;
        gLink.ControllerStatus = InitControllerCard(gParams.ControllerType, gParams.CardAddress, 0);
        ASSERT_EQ(gLink.QB710InUse, 1);
        screen.dialogs.Clear();
    }
    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> t;
        for (const auto& b : screen.dialogs.Messages()) t.push_back(b.text);
        return t;
    }

    TempFolder folder;
    TestClock clock;
    RecordingScreen screen;
    sim::Qb710Board board{9600};
    sim::SimSerialPort port{board};
    Installed<SerialPort> installedPort{gDevices.MSComm1, port};
};

}  // namespace qv::test
