/*
 * Drives the spindle speed dialog as an operator would, against a simulated Brisano drive, a
 * simulated Teco drive and no drive. OkWith installs a callback that the recording screen runs
 * when the dialog opens, so typing and pressing OK happen inside ShowSpindleSpeedDialog. What was
 * sent is read from the simulated drive's registers, and what was remembered from gMachine and
 * gDrives.
 */
#include <gtest/gtest.h>

#include "app/machine/spindle_drives.h"
#include "app/machine/spindle_speed_dialog.h"
#include "sim/brisano_drive.h"
#include "sim/teco_drive.h"
#include "tests/machine/drive_fixture.h"

namespace qv::test {
namespace {

class SpindleSpeedDialogTest : public DriveFixture {
protected:
    // Opens the dialog, types `speed`, picks the direction and presses OK;
    // the text the dialog opened with.
    std::string OkWith(const std::string& speed, bool forward = true, bool* closed = nullptr) {
        std::string shown;
        // The callback refers to this call's locals, so it must be replaced before the dialog is
        // shown again without OkWith. It also checks that a reverse run is not remembered: Forward
        // is chosen at each opening.
        screen.spindleSpeedDialog.operate = [&](SpindleSpeedDialog& d) {
            shown = d.txtSpecRpm;
            EXPECT_TRUE(d.Forward) << "Forward is chosen when the window opens";
            d.txtSpecRpm = speed;
            d.Forward = forward;
            const bool ok = d.cmdOK_Click();
            if (closed) *closed = ok;
        };
        ShowSpindleSpeedDialog();
        return shown;
    }
};

TEST_F(SpindleSpeedDialogTest, OffersTheLastSpeedAndSendsTheNewOneToTheBrisanoDrive) {
    sim::BrisanoDrive drive;
    gParams.BrisanoSelected = 1;
    std::string baud = "9600", parity = "N";
    gMachine.BrisanoConnected = static_cast<int16_t>(brInitComm(Wire(drive), 2, baud, parity));
    ASSERT_EQ(gMachine.BrisanoConnected, 1);
    EXPECT_EQ(OkWith("1500"), "200") << "the first opening";
    // The speed goes out times five, right-aligned in six characters: 1500 gives 7500 after two
    // spaces.
    EXPECT_EQ(drive.Registers().at(25), "  7500");
    EXPECT_EQ(gMachine.SpindleState, 1);
    EXPECT_EQ(OkWith("900", false), "1500") << "the next opening offers the last speed";
    EXPECT_EQ(gMachine.SpindleState, 2);
    EXPECT_EQ(OkWith("abc"), "900");
    EXPECT_EQ(drive.Registers().at(25), "   200") << "no number: the least speed, no crash";
}

TEST_F(SpindleSpeedDialogTest, TheTecoSpeedMustFitSixteenBits) {
    sim::TecoDrive drive;
    gParams.TecoSelected = -1;
    std::string baud = "9600", settings = "N";
    gMachine.TecoConnected = Teco7300_InitComm(Wire(drive), 2, baud, settings);
    ASSERT_EQ(gMachine.TecoConnected, -1);
    const struct {
        const char* text;
        bool closes;
        uint16_t sent;
        const char* why;
    } cases[] = {
        {"40000", false, 0, "too fast: the box, the window stays"},
        {"-40000", false, 0, "as far out the other way"},
        {"32767", true, 65535, "the largest accepted (above the limit: capped there)"},
        {"600 rpm", true, 3002, "the leading number"},
    };
    for (const auto& c : cases) {
        screen.dialogs.Clear();
        // Zeroed before each case, so a refused speed must leave 0 here and in SpindleState.
        drive.SetRegister(0x0102, 0);
        gMachine.SpindleState = 0;
        bool closed = true;
        OkWith(c.text, true, &closed);
        EXPECT_EQ(closed, c.closes) << c.why;
        EXPECT_EQ(gMachine.SpindleState, c.closes ? 1 : 0) << c.why;
        // 65535 marks the capped case, where the register depends on the drive's limit and is not
        // compared. For 600 the drive gets (600 + 0.5) * 5 = 3002.5, rounded down to 3002.
        if (c.sent != 65535) { EXPECT_EQ(drive.Register(0x0102), c.sent) << c.why; }
        EXPECT_EQ(screen.dialogs.Messages().size(), c.closes ? 0u : 1u) << c.why;
    }
    screen.dialogs.Clear();
    OkWith("40000");
    const auto box = screen.dialogs.Messages().at(0);
    EXPECT_EQ(box.text, "Spindle Speed must be less than 32,768 RPM");
    EXPECT_EQ(box.title, "Spindle Speed Error");
    EXPECT_EQ(box.style, vbExclamation);
}

TEST_F(SpindleSpeedDialogTest, WithoutADriveOkOnlyRecordsTheDirectionAndCancelNothing) {
    OkWith("1500", false);
    EXPECT_EQ(gMachine.SpindleState, 2);
    EXPECT_EQ(gDrives.LastSpindleRPM, 200) << "no drive took the speed";
    gMachine.SpindleState = 0;
    // With no callback nobody presses OK, so the state set to 0 above must stay 0.
    screen.spindleSpeedDialog.operate = nullptr;  // closed without OK
    ShowSpindleSpeedDialog();
    EXPECT_EQ(gMachine.SpindleState, 0);
}

}  // namespace
}  // namespace qv::test
