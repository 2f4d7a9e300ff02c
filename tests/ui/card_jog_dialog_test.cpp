// The cards' keyboard jog window on the screen, offscreen, on the card simulator.
#include "app/manual/ui/card_jog_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/link/state.h"
#include "app/manual/card_jog_window.h"
#include "app/manual/state.h"
#include "app/ui/key_cap.h"
#include "platform/devices.h"
#include "sim/card_sim.h"
#include "tests/support/installed.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"
#include "tests/support/test_clock.h"

namespace qv::test {
namespace {

TEST(CardJogDialog, KeysJogZeroAndClose) {
    ResetProgramState();
    TestClock clock;
    RecordingScreen screen;
    sim::CardSim card;
    Installed<DeviceChannel> installed{gDevices.deviceChannel, card};
    gParams.ControllerType = "marivo plus";
    gDisplay.MachineMode = 1;
    gLink.ControllerStatus = 1;
    gParams.XStepsPerRev = 400, gParams.XScrewPitch = 5, gParams.XPolarity = 1;
    gParams.UnitsFactor = gParams.MachiningScale = 1;
    gParams.Units = "i";
    gParams.XPlusKey = 75;
    card.SetCounter(0, 3000);

    CardJogDialog dialog(nullptr);
    LoadCardJog();
    dialog.Sync();
    dialog.show();
    // The key caps show the keys' pictures: X+ is keypad 4 (75); X-, never
    // assigned, shows picture 1.
    EXPECT_EQ(dialog.findChild<QLabel*>("imgXP")->pixmap().toImage(), KeyCapPicture(75).toImage());
    EXPECT_EQ(dialog.findChild<QLabel*>("imgXM")->pixmap().toImage(), KeyCapPicture(1).toImage());
    EXPECT_NE(KeyCapPicture(75).toImage(), KeyCapPicture(1).toImage());
    EXPECT_FALSE(dialog.findChild<QLabel*>("imgAP")->isVisible());

    QTest::keyClick(&dialog, Qt::Key_J);
    EXPECT_EQ(dialog.findChild<QLabel*>("lblX")->text().toStdString(), "1.5000");
    QTest::keyClick(&dialog, Qt::Key_X);
    EXPECT_EQ(card.Counter(0), 0);
    EXPECT_EQ(dialog.findChild<QLabel*>("lblX")->text().toStdString(), "0.0000");
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(gManual.frmJogTool2.Loaded);
    ResetProgramState();
}

}  // namespace
}  // namespace qv::test
