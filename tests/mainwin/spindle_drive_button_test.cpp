// The spindle button with a serial drive on the spindle port: the speed
// dialog's 1500 Forward runs the drive at the commanded frequency and the
// next click stops it, with the traffic in the communication log.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/machine/drive_state.h"
#include "app/machine/spindle.h"
#include "app/machine/spindle_drives.h"
#include "app/machine/spindle_speed_dialog.h"
#include "app/machine/state.h"
#include "app/manual/state.h"
#include "app/mainwin/output_buttons.h"
#include "sim/brisano_drive.h"
#include "sim/teco_drive.h"
#include "tests/mainwin/board_fixture.h"
#include "tests/support/spindle_port_drive.h"

namespace qv::test {
namespace {

class SpindleDriveButton : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        spindlePort.emplace();
        gParams.GearRPM = 1200;
        gManual.CommLogSpindle = 1;
        screen.spindleSpeedDialog.operate = [](SpindleSpeedDialog& d) {
            d.txtSpecRpm = "1500";
            d.Forward = true;
            d.cmdOK_Click();
        };
    }
    void TearDown() override {
        spindlePort.reset();
        BoardFixture::TearDown();
    }
    void Wire(sim::SerialDevice& drive) { spindlePort->Wire(drive); }

    std::optional<SpindlePortDrive> spindlePort;
};

TEST_F(SpindleDriveButton, TheBrisanoDriveRunsAtTheDialogsSpeedAndStops) {
    gParams.BrisanoSelected = 1;
    sim::BrisanoDrive drive;
    Wire(drive);
    ASSERT_EQ(gMachine.BrisanoConnected, 1);
    cmdSpindleCtrl_Click();
    EXPECT_EQ(screen.spindleSpeedDialog.shown, 1);
    EXPECT_EQ(gMachine.SpindleState, 1);
    EXPECT_TRUE(drive.Running());
    EXPECT_FALSE(drive.Reverse());
    EXPECT_EQ(drive.Registers().at(25), "  7500") << "75 Hz for 1500 RPM";
    EXPECT_EQ(Outputs(), std::vector<std::string>{"C1,0"});
    cmdSpindleCtrl_Click();
    EXPECT_FALSE(drive.Running());
    EXPECT_EQ(gMachine.SpindleState, 0);
    EXPECT_NE(gManual.CommLog.dbgtxt[0].find("::01?1CLC11FB"), std::string::npos);
    EXPECT_NE(gManual.CommLog.dbgtxt[1].find("::01?1CLC11"), std::string::npos);
}

TEST_F(SpindleDriveButton, TheTecoDriveRunsAtTheDialogsSpeedAndStops) {
    gParams.TecoSelected = -1;
    sim::TecoDrive drive;
    Wire(drive);
    ASSERT_EQ(gMachine.TecoConnected, -1);
    cmdSpindleCtrl_Click();
    EXPECT_EQ(screen.spindleSpeedDialog.shown, 1);
    EXPECT_TRUE(drive.Running());
    EXPECT_EQ(drive.Register(0x0101), 9);
    EXPECT_EQ(drive.Register(0x0102), 7502) << "75.02 Hz for 1500 RPM";
    EXPECT_EQ(drive.Register(0x0124), 7502) << "came up to speed";
    EXPECT_EQ(gDrives.OutputsFrameCaption, "Outputs:");
    cmdSpindleCtrl_Click();
    EXPECT_EQ(drive.Register(0x0101), 8);
    EXPECT_FALSE(drive.Running());
    EXPECT_NE(gManual.CommLog.dbgtxt[0].find("01 06 01 01 00 08 D8 30"), std::string::npos);
}

// A program's M04 ran the drive in reverse and switched output 5 on: the
// button stops the drive and leaves neither run output on at the board.
TEST_F(SpindleDriveButton, AfterM04TheButtonLeavesNoRunOutputOn) {
    struct Case {
        const char* drive;
        std::function<void()> select;
        std::unique_ptr<sim::SerialDevice> device;
    };
    Case cases[] = {
        {"Brisano", [] { gParams.BrisanoSelected = 1; }, std::make_unique<sim::BrisanoDrive>()},
        {"TECO", [] { gParams.TecoSelected = -1; }, std::make_unique<sim::TecoDrive>()},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.drive);
        gParams.BrisanoSelected = 0;
        gParams.TecoSelected = 0;
        gMachine.BrisanoConnected = 0;
        gMachine.TecoConnected = 0;
        gDrives = SpindleDriveState{};
        c.select();
        Wire(*c.device);
        ASSERT_TRUE(BrisanoLinkUp() || TecoLinkUp());
        gMachine.SpindleState = 2;
        SetSpindleState(2);
        ASSERT_EQ(board.Machine().Output(5), 0) << "on at the board";
        wire.clear();

        cmdSpindleCtrl_Click();

        EXPECT_EQ(Outputs(), (std::vector<std::string>{"C1,1", "C5,1"}));
        EXPECT_EQ(board.Machine().Output(1), 1);
        EXPECT_EQ(board.Machine().Output(5), 1);
        EXPECT_EQ(gMachine.SpindleState, 0);
        EXPECT_EQ(gMachine.SpindleStarted, 0);
        if (auto* b = dynamic_cast<sim::BrisanoDrive*>(c.device.get())) {
            EXPECT_FALSE(b->Running());
        } else {
            EXPECT_FALSE(static_cast<sim::TecoDrive*>(c.device.get())->Running());
        }
    }
}

}  // namespace
}  // namespace qv::test
