// The Serial Spindle page: its enabling and the detection over the drive links.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "app/machine/spindle_drives.h"
#include "app/machine/state.h"
#include "app/params/param_dialog.h"
#include "platform/devices.h"
#include "sim/brisano_drive.h"
#include "sim/device_serial_port.h"
#include "sim/teco_drive.h"
#include "tests/params/param_fixture.h"
#include "tests/support/spindle_port_drive.h"

namespace qv {
namespace {

class SpindleDetection : public test::ParamEditorTest {
protected:
    void TearDown() override {
        ::unsetenv("QVKWN_COM3");
        ParamEditorTest::TearDown();
    }
};

// With no drive answering, every baud rate and framing is tried and the
// failure is reported; the dialog is disabled and waits meanwhile, and is
// whole again afterwards. A port that cannot be opened at all stops the scan
// at its first try, after the link's own error box.
TEST_F(SpindleDetection, NoDriveAnswers) {
    ::setenv("QVKWN_COM3", "/dev/null", 1);
    const struct {
        const char* reason;
        bool openable;
        int opens;
        size_t boxes;
    } cases[] = {
        {"a drive on other settings stays silent through all twelve tries", true, 12, 1},
        {"a port that is no serial port stops the scan", false, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        screen.dialogs.Clear();
        gMachine.TecoConnected = 0;
        sim::TecoDrive drive(SerialSettings{115200, 'N', 8, 2});
        sim::DeviceSerialPort port(drive);
        SerialPort* const before = gDevices.MSComm2;
        if (c.openable) gDevices.MSComm2 = &port;
        MachParamDialog dialog;
        dialog.Form_Load();
        dialog.SetCheck("ChkSerialSpindle", 1);
        dialog.Select("opt7300CV");
        dialog.ChooseItem("lst2COMPort", "3");
        std::vector<std::string> seen;
        screen.machParam.onChange = [&] { seen.push_back(dialog.enabled ? "enabled" : "disabled"); };
        bool disabledAtTheBox = false;
        screen.dialogs.onMessage = [&](const test::RecordedBox&) {
            disabledAtTheBox = !dialog.enabled && dialog.c("lblWait").visible;
        };
        dialog.cmdGetSpindleCommSettings_Click();
        gDevices.MSComm2 = before;
        screen.machParam.onChange = nullptr;
        screen.dialogs.onMessage = nullptr;
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.front(), "disabled");
        EXPECT_EQ(seen.back(), "enabled");
        EXPECT_TRUE(disabledAtTheBox);
        EXPECT_EQ(port.Opens(), c.opens);
        ASSERT_EQ(screen.dialogs.Messages().size(), c.boxes);
        if (c.boxes == 2) {
            EXPECT_NE(screen.dialogs.Messages()[0].text.find("Teco7300_InitComm Error #"), std::string::npos)
                << screen.dialogs.Messages()[0].text;
        }
        const test::RecordedBox last = screen.dialogs.Messages().back();
        EXPECT_EQ(last.text, "The detection could not determine the Serial Spindle settings.");
        EXPECT_EQ(last.title, "Detection Not Successful");
        EXPECT_EQ(last.style, vbInformation);
        EXPECT_TRUE(dialog.enabled);
        EXPECT_FALSE(dialog.c("lblWait").visible);
        EXPECT_EQ(gMachine.TecoConnected, 0);
        EXPECT_EQ(brSpindleErrorsQuiet(), 0);
        EXPECT_EQ(GetMousePointer(), vbDefault);
    }
}

// A drive that listens only at 19200,E,7,1 answers on the eighth try (the
// third baud rate, the second framing); the operator keeps it and the link
// stays up with those settings, the quiet switch put back.
TEST_F(SpindleDetection, FindsADriveOnItsEighthTry) {
    ::setenv("QVKWN_COM3", "/dev/null", 1);
    sim::BrisanoDrive drive(SerialSettings{19200, 'E', 7, 1});
    sim::DeviceSerialPort port(drive);
    SerialPort* const before = gDevices.MSComm2;
    gDevices.MSComm2 = &port;
    MachParamDialog dialog;
    dialog.Form_Load();
    dialog.SetCheck("ChkSerialSpindle", 1);
    dialog.Select("optBR100");
    dialog.ChooseItem("lst2COMPort", "3");
    bool disabledAtTheBox = false;
    screen.dialogs.onMessage = [&](const test::RecordedBox&) {
        disabledAtTheBox = !dialog.enabled && dialog.c("lblWait").visible;
    };
    screen.dialogs.Answer(vbYes);
    dialog.cmdGetSpindleCommSettings_Click();
    gDevices.MSComm2 = before;

    ASSERT_EQ(screen.dialogs.Messages().size(), 1u);
    EXPECT_EQ(screen.dialogs.Messages()[0].title, "Detection Successful");
    EXPECT_EQ(screen.dialogs.Messages()[0].text,
              "The detection process determined the Brisano 100 settings to be:\r\n\r\n       Baud Rate = 19200"
              "\r\n       Comm Settings = E,7,1\r\n\r\nWould you like to keep these settings ?");
    EXPECT_TRUE(disabledAtTheBox);
    EXPECT_EQ(port.Opens(), 8);
    EXPECT_TRUE(drive.Connected());
    EXPECT_EQ(gMachine.BrisanoConnected, 1);
    EXPECT_EQ(gParams.BrisanoSelected, 1);
    EXPECT_EQ(gParams.SpindleBaud, "19200");
    EXPECT_EQ(gParams.SpindleSettings, "E,7,1");
    EXPECT_EQ(brSpindleErrorsQuiet(), 0);
    EXPECT_TRUE(dialog.enabled);
}

// The dialog opens with the page's controls as its Enable box shows: greyed
// with no serial drive in the setup, where the box was clear already.
TEST_F(SpindleDetection, ThePageOpensAsItsBoxSays) {
    const struct {
        const char* reason;
        int16_t brisano, teco, tecoConnected;
        bool enabled, write;
    } cases[] = {
        {"no serial drive", 0, 0, 0, false, false},
        {"the Brisano", 1, 0, 0, true, false},
        {"the connected TECO", 0, -1, -1, true, true},
    };
    for (const auto& c : cases) {
        gParams.BrisanoSelected = c.brisano;
        gParams.TecoSelected = c.teco;
        gMachine.TecoConnected = c.tecoConnected;
        MachParamDialog dialog;
        dialog.Form_Load();
        EXPECT_EQ(dialog.c("ChkSerialSpindle").value != 0, c.enabled) << c.reason;
        for (const char* name : {"LblSpindleCom", "lst2COMPort", "lblacc", "lblgear", "txtAcc", "txtGear", "optBR100",
                                 "opt7300CV", "cmbSpindleBaud", "cmbSpindleSettings", "lblSpindleBaud",
                                 "lblSpindleCommSettings", "cmdGetSpindleCommSettings"})
            EXPECT_EQ(dialog.c(name).enabled, c.enabled) << c.reason << ": " << name;
        EXPECT_EQ(dialog.c("cmdWriteVFDSettings").enabled, c.write) << c.reason;
    }
}

// The enable box and the drive options switch the page's controls.
TEST_F(SpindleDetection, PageEnabling) {
    const struct {
        const char* reason;
        bool tecoUp;
        int16_t enable;
        const char* option;
        bool getSettings, write;
    } cases[] = {
        {"off greys everything", false, 0, "optBR100", false, false},
        {"on with the Brisano: no default write", false, 1, "optBR100", true, false},
        {"on with a TECO that is not connected: the write stays off", false, 1, "opt7300CV", true, false},
        {"on with the connected TECO: the write is offered", true, 1, "opt7300CV", true, true},
    };
    for (const auto& c : cases) {
        gParams.TecoSelected = c.tecoUp ? -1 : 0;
        gMachine.TecoConnected = c.tecoUp ? -1 : 0;
        gParams.BrisanoSelected = 0;
        MachParamDialog dialog;
        dialog.Form_Load();
        dialog.Select(c.option);
        dialog.SetCheck("ChkSerialSpindle", 1 - c.enable);
        dialog.SetCheck("ChkSerialSpindle", c.enable);
        EXPECT_EQ(dialog.c("cmdGetSpindleCommSettings").enabled, c.getSettings) << c.reason;
        EXPECT_EQ(dialog.c("cmdWriteVFDSettings").enabled, c.write) << c.reason;
        EXPECT_EQ(dialog.c("txtGear").enabled, c.enable != 0) << c.reason;
    }

    MachParamDialog dialog;
    dialog.Form_Load();
    gParams.TecoSelected = 0;
    gMachine.TecoConnected = 0;
    dialog.cmdWriteVFDSettings_Click();
    EXPECT_EQ(MessageTexts(),
              std::vector<std::string>{"Teco 7300 is not yet connected.\r\n\r\nPress \"Get Settings\" to connect."});
}

// Write Default VFD Settings with a TECO drive on the spindle port writes the
// shipped defaults into it, parameter by parameter (base frequency 60.0 Hz
// into register 5 in tenths of a hertz, the upper limit 120.00 Hz into
// register 24 in hundredths), without a box.
TEST_F(SpindleDetection, WriteDefaultVfdSettingsWritesTheShippedParameters) {
    sim::TecoDrive drive(SerialSettings{}, 40000, 500);
    gParams.TecoSelected = -1;
    gParams.GearRPM = 1200;
    test::SpindlePortDrive spindlePort;
    spindlePort.Wire(drive);
    ASSERT_EQ(gMachine.TecoConnected, -1);
    const size_t from = drive.Writes().size();
    MachParamDialog dialog;
    dialog.Form_Load();
    ASSERT_TRUE(dialog.c("cmdWriteVFDSettings").enabled);
    dialog.cmdWriteVFDSettings_Click();
    const std::vector<std::pair<uint16_t, uint16_t>> written(drive.Writes().begin() + from, drive.Writes().end());
    EXPECT_EQ(written, (std::vector<std::pair<uint16_t, uint16_t>>{{0x0005, 600}, {0x0018, 12000}}));
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{});
}

}  // namespace
}  // namespace qv
