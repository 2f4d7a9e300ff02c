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

// The tests put a simulated card in place of the device channel, open the jog dialog on it, send
// it key presses and check the dialog's labels against the card's counter and command log.
// Settings and window state live in globals, so each test resets them at its start and end. The
// order is settings first, then the dialog, LoadCardJog, Sync and show, and only then keys. The
// card is declared before the object that installs it and so outlives it.
TEST(CardJogDialog, KeysJogZeroAndClose) {
    ResetProgramState();
    TestClock clock;
    RecordingScreen screen;
    sim::CardSim card;
    Installed<DeviceChannel> installed{gDevices.deviceChannel, card};
    gParams.ControllerType = "marivo plus";
    gDisplay.MachineMode = 1;
    gLink.ControllerStatus = 1;
    // 400 steps a turn and 5 turns a unit make 2000 steps a unit, so the counter of 3000 set below
    // reads as 3000 / 2000 = 1.5000.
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
    // Were the two pictures the same, the checks above would pass even with the caps mixed up.
    EXPECT_NE(KeyCapPicture(75).toImage(), KeyCapPicture(1).toImage());
    // In Qt a child of a hidden window is never visible, so this says something only after show().
    EXPECT_FALSE(dialog.findChild<QLabel*>("imgAP")->isVisible());

    QTest::keyClick(&dialog, Qt::Key_J);
    EXPECT_EQ(dialog.findChild<QLabel*>("lblX")->text().toStdString(), "1.5000");
    QTest::keyClick(&dialog, Qt::Key_X);
    // X zeroes the counter in the card itself, not just the label.
    EXPECT_EQ(card.Counter(0), 0);
    EXPECT_EQ(dialog.findChild<QLabel*>("lblX")->text().toStdString(), "0.0000");
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    // Closing must also clear the window's flag in the global state, which outlives the dialog.
    EXPECT_FALSE(gManual.frmJogTool2.Loaded);
    ResetProgramState();
}

// Every key but Enter and Esc jogs, and the card is told which key by its
// scan code: keypad keys by the keypad's own codes (the default jog keys and
// the fast and slow jog), any key without a code as 0.
TEST(CardJogDialog, EveryKeyButEnterAndEscJogsWithItsScanCode) {
    ResetProgramState();
    TestClock clock;
    RecordingScreen screen;
    sim::CardSim card;
    Installed<DeviceChannel> installed{gDevices.deviceChannel, card};
    gParams.ControllerType = "marivo plus";
    gDisplay.MachineMode = 1;
    gLink.ControllerStatus = 1;
    // Two different speeds are set, yet the jog command expected below is the same for all keys
    // but for its last number, fast and slow jog included.
    gParams.FastJogSpeed = 2000;
    gParams.SlowJogSpeed = 200;
    CardJogDialog dialog(nullptr);
    LoadCardJog();
    dialog.Sync();
    dialog.show();
    const struct {
        Qt::Key key;
        // The modifier alone tells the two 6 keys apart: Qt::Key_6 gives 77 with it and 7 without.
        Qt::KeyboardModifiers modifiers;
        const char* scan;
        const char* why;
    } cases[] = {
        {Qt::Key_6, Qt::KeypadModifier, "77", "keypad 6, X- by default"},
        {Qt::Key_8, Qt::KeypadModifier, "72", "keypad 8"},
        {Qt::Key_9, Qt::KeypadModifier, "73", "keypad 9"},
        {Qt::Key_Plus, Qt::KeypadModifier, "78", "keypad +: fast jog"},
        {Qt::Key_Minus, Qt::KeypadModifier, "74", "keypad -: slow jog"},
        {Qt::Key_Asterisk, Qt::KeypadModifier, "55", "keypad *"},
        {Qt::Key_Slash, Qt::KeypadModifier, "53", "keypad /"},
        {Qt::Key_6, Qt::NoModifier, "7", "the digit 6 of the main keys"},
        {Qt::Key_Q, Qt::NoModifier, "16", "a letter"},
        {Qt::Key_Semicolon, Qt::NoModifier, "0", "punctuation has no code here"},
        {Qt::Key_Right, Qt::NoModifier, "0", "an arrow has no code"},
        {Qt::Key_VolumeUp, Qt::NoModifier, "0", "a key the program does not know"},
    };
    for (const auto& c : cases) {
        // The card's log grows over the whole test, so the cases look only at what was added after
        // this count.
        const size_t before = card.Commands().size();
        QTest::keyClick(&dialog, c.key, c.modifiers);
        std::vector<std::string> jog;
        for (size_t i = before; i < card.Commands().size(); ++i)
            if (card.Commands()[i][0] == 'j') jog.push_back(card.Commands()[i]);
        // The list must hold exactly one jog, so a key that sends none or two fails; commands that
        // begin with another letter are left out.
        EXPECT_EQ(jog, std::vector<std::string>{std::string("j1000,10000,") + c.scan}) << c.why;
        EXPECT_TRUE(dialog.isVisible()) << c.why;
    }
    const size_t before = card.Commands().size();
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible()) << "Enter closes";
    // Here the whole log is counted, so Enter may send no command of any kind.
    EXPECT_EQ(card.Commands().size(), before) << "and sends nothing";
    ResetProgramState();
}

}  // namespace
}  // namespace qv::test
