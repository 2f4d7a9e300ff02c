// A part program's S word and spindle codes drive the serial spindle drive
// on the spindle port while the board runs the moves.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/machine/spindle_drives.h"
#include "app/machine/state.h"
#include "platform/devices.h"
#include "sim/brisano_drive.h"
#include "sim/device_serial_port.h"
#include "sim/teco_drive.h"
#include "tests/interp/machine_run_fixture.h"

namespace qv::test {
namespace {

class SerialSpindleRun : public MachineRun {
protected:
    void SetUp() override {
        MachineRun::SetUp();
        previous_ = gDevices.MSComm2;
        gParams.GearRPM = 1200;
        gParams.SpindleComPort = 2;
        gParams.SpindleBaud = "9600";
        gParams.SpindleSettings = "N,8,1";
        gInterp.ProgramTested = 1;
    }
    void TearDown() override {
        gDevices.MSComm2 = previous_;
        MachineRun::TearDown();
    }
    void Wire(sim::SerialDevice& drive) {
        port_ = std::make_unique<sim::DeviceSerialPort>(drive);
        gDevices.MSComm2 = port_.get();
        ConnectSpindleDrive();
    }

private:
    SerialPort* previous_ = nullptr;
    std::unique_ptr<sim::DeviceSerialPort> port_;
};

// Where the first request holding `text` stands in the drive's requests.
size_t First(const std::vector<std::string>& requests, const std::string& text, size_t from = 0) {
    for (size_t i = from; i < requests.size(); ++i)
        if (requests[i].find(text) != std::string::npos) return i;
    return requests.size();
}

TEST_F(SerialSpindleRun, TheBrisanoDriveStartsAtTheProgramsSpeedAndStopsAtM05) {
    gParams.BrisanoSelected = 1;
    sim::BrisanoDrive drive;
    Wire(drive);
    ASSERT_EQ(gMachine.BrisanoConnected, 1);
    Program({"S1500 M03", "G00 X1", "M05", "G00 X0"});
    Run();
    EXPECT_EQ(drive.Registers().at(25), "  7500") << "75 Hz for 1500 RPM";
    const std::vector<std::string>& requests = drive.Requests();
    const size_t run = First(requests, "CLC10");
    ASSERT_LT(run, requests.size()) << "M03 ran the drive";
    EXPECT_LT(First(requests, "CLC11", run), requests.size()) << "M05 stopped it";
    EXPECT_FALSE(drive.Running());
}

TEST_F(SerialSpindleRun, TheTecoDriveStartsAtTheProgramsSpeedAndStopsAtM05) {
    gParams.TecoSelected = -1;
    sim::TecoDrive drive;
    Wire(drive);
    ASSERT_EQ(gMachine.TecoConnected, -1);
    const size_t connectWrites = drive.Writes().size();
    Program({"S1500 M03", "G00 X1", "M05", "G00 X0"});
    Run();
    std::vector<uint16_t> runCommands;
    for (size_t i = connectWrites; i < drive.Writes().size(); ++i)
        if (drive.Writes()[i].first == 0x0101) runCommands.push_back(drive.Writes()[i].second);
    // The run starts with the spindle stopped; then M03 runs it forward and M05 stops it.
    const auto forward = std::find(runCommands.begin(), runCommands.end(), 9);
    ASSERT_NE(forward, runCommands.end()) << "M03 ran the drive forward";
    EXPECT_NE(std::find(forward, runCommands.end(), 8), runCommands.end()) << "M05 stopped it";
    EXPECT_EQ(drive.Register(0x0102), 7502) << "75.02 Hz for 1500 RPM";
    EXPECT_FALSE(drive.Running());
}

// The drive chosen for the spindle is not on the line: the program's M03
// ends the run there with the reason, before the spindle's output and any
// move.
TEST_F(SerialSpindleRun, M03WithTheSelectedDriveDownEndsTheRunBeforeCutting) {
    const struct {
        const char* drive;
        int16_t brisano, teco;
    } drives[] = {{"Brisano", 1, 0}, {"TECO", 0, -1}};
    for (const auto& d : drives) {
        SCOPED_TRACE(d.drive);
        gParams.BrisanoSelected = d.brisano;
        gParams.TecoSelected = d.teco;
        gMachine.BrisanoConnected = 0;
        gMachine.TecoConnected = 0;
        dialogs.Clear();
        Program({"S1500 M03", "G01 X1 F10", "M05", "G00 X0"});
        Run();
        EXPECT_EQ(gInterp.ProgramRunning, 0);
        const std::vector<std::string> texts = Texts();
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0].rfind("The serial spindle drive is not connected: the spindle was not started.", 0), 0u)
            << texts[0];
        EXPECT_EQ(std::count(wire.begin(), wire.end(), "C1,0"), 0) << "output 1 never on";
        for (const std::string& c : wire) EXPECT_FALSE(!c.empty() && c[0] == 'M') << "moved: " << c;
        EXPECT_TRUE(Contains(AllOff()));
        EXPECT_EQ(texts.back().rfind("Program stopped.", 0), 0u) << "the run did not reach its end: " << texts.back();
    }
}

}  // namespace
}  // namespace qv::test
