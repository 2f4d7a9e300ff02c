// The machine-parameter window offscreen: its eleven pages filled from the
// model, an edit and Accept, the close box, the access window and the key
// assignment with the keys as Qt delivers them.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "app/params/jog_key_assignment.h"
#include "app/params/param_dialog.h"
#include "app/params/state.h"
#include "app/params/ui/machine_param_window.h"
#include "app/ui/qt_keys.h"
#include "platform/keys.h"
#include "tests/params/param_fixture.h"

namespace qv {
namespace {

// Adds nothing to the parameter fixture; it gives these tests their own suite name and is the base
// of JogKeysPageTest.
class MachParamWindowTest : public test::ParamEditorTest {};

TEST_F(MachParamWindowTest, ShowsTheSetupAndAcceptsAnEdit) {
    MachParamWindow window;
    EXPECT_EQ(window.windowTitle(), "Machine Parameters");
    ASSERT_EQ(window.tabs()->count(), 11);
    EXPECT_EQ(window.tabs()->tabText(5), "Jog Keys");
    EXPECT_EQ(window.tabs()->tabText(10), "Password");
    MachParamDialog dialog;
    // The dialog is filled before ShowModal gets it, so the window has values to show as soon as
    // it opens.
    dialog.Form_Load();
    QString speed, page;
    bool qb710 = false, jogSpeedGreyed = false;
    int picture = 0;
    // Everything seen on the pages is copied out here, because the expectations after ShowModal
    // run when the window has already closed.
    QTimer::singleShot(0, &window, [&] {
        speed = static_cast<QLineEdit*>(window.control("txtRM"))->text();
        qb710 = static_cast<QRadioButton*>(window.control("optQB710"))->isChecked();
        window.tabs()->setCurrentIndex(2);
        jogSpeedGreyed = !window.control("txtFastJS")->isEnabled();
        window.tabs()->setCurrentIndex(5);
        // Page 5 is Jog Keys, as checked above. A null pixmap would mean that the X plus key has
        // no picture.
        picture = static_cast<QLabel*>(window.control("imgXP"))->pixmap().isNull() ? 0 : 1;
        auto* box = static_cast<QLineEdit*>(window.control("txtMU"));
        // The selection makes the typed digits replace the old speed; without it they would be
        // added to the text already there.
        box->selectAll();
        QTest::keyClicks(box, "1500");
        // Accept has to apply the edit and also close the window, as ShowModal would not return
        // otherwise.
        static_cast<QPushButton*>(window.control("cmdGlobalApply"))->click();
    });
    window.ShowModal(dialog);
    EXPECT_EQ(speed, "8000");
    EXPECT_TRUE(qb710);
    EXPECT_TRUE(jogSpeedGreyed);
    EXPECT_EQ(picture, 1);
    EXPECT_TRUE(dialog.unloaded);
    EXPECT_EQ(gParams.maxspeed, 1500);
    EXPECT_FALSE(window.isVisible());
}

// The close box neither applies nor restores, and still unloads.
TEST_F(MachParamWindowTest, CloseBoxUnloads) {
    MachParamWindow window;
    MachParamDialog dialog;
    dialog.Form_Load();
    QTimer::singleShot(0, &window, [&] {
        // The 9 changes the text only. The speed must still be 1200 afterwards, which shows that
        // leaving this way does not apply the boxes.
        QTest::keyClicks(static_cast<QLineEdit*>(window.control("txtMU")), "9");
        window.reject();
    });
    window.ShowModal(dialog);
    EXPECT_TRUE(dialog.unloaded);
    EXPECT_EQ(gParams.maxspeed, 1200);
}

// Another setup file loaded in the dialog, then the window left by Esc or by
// the close box: Esc is Cancel and puts back the setup the dialog found; the
// close box leaves the loaded one current.
TEST_F(MachParamWindowTest, EscCancelsButTheCloseBoxKeepsTheLoadedSetup) {
    // Builds a second setup that differs from the fixture's in one value: the new speed line goes
    // first, and the loop copies every line but the old speed line.
    std::string other = "maximum unramped speed = 700\r\n";
    {
        // Binary mode keeps the carriage return at the end of each line read, so adding the
        // newline restores the original line ending.
        std::ifstream in(folder.File("QB710-COM1.qvs"), std::ios::binary);
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("maximum unramped speed", 0) != 0) other += line + "\n";
    }
    folder.Write("OTHER.qvs", other);
    const struct {
        const char* exit;
        bool byEsc;
        int32_t maxspeed;
        const char* setupFile;
    } cases[] = {
        {"Esc: the snapshot is current again", true, 1200, "QB710-COM1.qvs"},
        {"close box: the loaded file stays current", false, 700, "OTHER.qvs"},
    };
    for (const auto& c : cases) {
        // Each case starts from the default setup again, so the file one exit leaves current
        // cannot carry over into the next case. Form_Load then finds the setup that Esc has to put
        // back.
        ASSERT_TRUE(LoadDefaults());
        MachParamWindow window;
        MachParamDialog dialog;
        dialog.Form_Load();
        int32_t loaded = 0;
        QTimer::singleShot(0, &window, [&] {
            const auto found = window.setupFiles()->findItems("OTHER.qvs", Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            window.setupFiles()->setCurrentItem(found.front());
            static_cast<QPushButton*>(window.control("cmdLoad"))->click();
            // Read before the window is left: 700 here proves that the load took effect at once,
            // so a final 1200 can only come from the restore and not from a load that failed.
            loaded = gParams.maxspeed;
            if (c.byEsc) {
                // From a text box, as the operator's key arrives.
                QWidget* box = window.control("txtMU");
                // Esc has to travel from the focused box up to the window to count as Cancel.
                box->setFocus();
                QTest::keyClick(box, Qt::Key_Escape);
            } else {
                window.close();
            }
        });
        window.ShowModal(dialog);
        EXPECT_EQ(loaded, 700) << c.exit;
        EXPECT_TRUE(dialog.unloaded) << c.exit;
        EXPECT_FALSE(window.isVisible()) << c.exit;
        EXPECT_EQ(gParams.maxspeed, c.maxspeed) << c.exit;
        EXPECT_EQ(gParams.CurrentSetupFile, c.setupFile) << c.exit;
    }
}

// Keys as Qt delivers them, looked up as the jog keys know them.
TEST(JogVirtualKeys, QtKeyEvents) {
    // A scan code of 0 means that the key has none to offer as a jog key. Where two keys share a
    // Qt code the keypad modifier tells them apart: Key_Minus gives 74 with it and 12 without.
    const struct {
        const char* key;
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        int16_t scanCode;
    } cases[] = {
        {"A", Qt::Key_A, Qt::NoModifier, "a", 30},
        {"comma", Qt::Key_Comma, Qt::NoModifier, ",", 51},
        {"shifted comma is the same key", Qt::Key_Less, Qt::ShiftModifier, "<", 51},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "", 28},
        {"Enter", Qt::Key_Return, Qt::NoModifier, "", 0},
        {"keypad 7", Qt::Key_7, Qt::KeypadModifier, "7", 71},
        {"keypad minus", Qt::Key_Minus, Qt::KeypadModifier, "-", 74},
        {"minus", Qt::Key_Minus, Qt::NoModifier, "-", 12},
        {"NumLock", Qt::Key_NumLock, Qt::NoModifier, "", 0},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, "", 0},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, "\t", 15},
    };
    for (const auto& c : cases) {
        QKeyEvent event(QEvent::KeyPress, c.qtKey, c.modifiers, c.text);
        EXPECT_EQ(ScanCodeOfKey(JogVirtualKeyOf(event)), c.scanCode) << c.key;
    }
    // A punctuation key by its place: the native code of the key right of M.
    QKeyEvent placed(QEvent::KeyPress, Qt::Key_Semicolon, Qt::NoModifier, 51 + 8, 0, 0, ";");
    // The place wins over the character. X11 keycodes are the kernel's plus 8, so 51 + 8 = 59 is
    // the place of scan code 51, the comma key in the table above, although the event itself says
    // semicolon.
    EXPECT_EQ(JogVirtualKeyOf(placed), VK_OEM_COMMA);
}

// The Jog Keys page with the key-assignment dialog on the screen.
class JogKeysPageTest : public MachParamWindowTest {
protected:
    // The base set-up goes first, as the rest needs its screen and parameters. The real assignment
    // window then takes the place of the recording one in gScreen.
    void SetUp() override {
        MachParamWindowTest::SetUp();
        window = std::make_unique<MachParamWindow>();
        assign = std::make_unique<AssignJogKeyWindow>(window.get());
        screen.assignJogKey.operate = nullptr;
        gScreen.assignJogKey = assign.get();
        dialog = std::make_unique<MachParamDialog>();
        dialog->Form_Load();
    }
    void TearDown() override {
        // gScreen holds a plain pointer, and TearDown runs before the fixture's members are
        // destroyed, so it is pointed back here while the window still exists.
        gScreen.assignJogKey = &screen.assignJogKey;
        MachParamWindowTest::TearDown();
    }
    // Clicks an assign button and, in the dialog it opens, presses `key` and OK.
    static void Assign(QPushButton* button, Qt::Key key) {
        // Queued before the click, because the click does not return while the assignment dialog
        // is open; the callback runs inside that dialog's event loop. The key is captured by value
        // since the timer may outlive this call.
        QTimer::singleShot(0, [key] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            QTest::keyClick(modal, key);
            modal->findChild<QPushButton*>("lblAccept")->click();
        });
        // Returns after the dialog has closed, so callers can read the new assignment on their
        // next line.
        button->click();
    }
    // Members are destroyed in reverse order, so the assignment window goes before the window it
    // was built on. The other way round, a Qt parent would delete its child and the unique_ptr
    // would delete it again.
    std::unique_ptr<MachParamWindow> window;
    std::unique_ptr<AssignJogKeyWindow> assign;
    std::unique_ptr<MachParamDialog> dialog;
};

TEST_F(JogKeysPageTest, AssignsAKeyPressedInTheDialog) {
    int16_t assigned = 0;
    QString shown;
    QTimer::singleShot(0, window.get(), [&] {
        window->tabs()->setCurrentIndex(5);
        Assign(static_cast<QPushButton*>(window->control("AssignAP")), Qt::Key_Comma);
        // Has to be read before the Cancel below, which turns the 51 back into 52.
        assigned = gParams.APlusKey;
        shown = static_cast<QLineEdit*>(window->control("txtJKAplus"))->text();
        static_cast<QPushButton*>(window->control("cmdGlobalCancel"))->click();
    });
    window->ShowModal(*dialog);
    EXPECT_EQ(shown, "51");
    EXPECT_EQ(assigned, 51) << "assigned at once, before Accept";
    EXPECT_EQ(gParams.APlusKey, 52) << "Cancel puts the set back";
    // Cancel restores the parameter set but not this entry, which still names the comma key.
    EXPECT_EQ(dialog->keyPictures["imgAP"], 51);
}

// The Jog Keys page: each assign button is captioned by the key it assigns
// (the button in the Z-up group assigns the Z plus key), and each axis name
// stands over its own column of buttons.
TEST_F(JogKeysPageTest, NamesWhatEachButtonAssigns) {
    using P = MachineParameterSet;
    // Pairs each caption with the setting it must change. Pointers to members let the loops below
    // clear and check all eight settings for every button.
    const struct {
        const char* caption;
        int16_t P::*setting;
    } buttons[] = {
        {"X -", &P::XMinusKey}, {"X +", &P::XPlusKey}, {"Y -", &P::YMinusKey}, {"Y +", &P::YPlusKey},
        {"Z +", &P::ZPlusKey},  {"Z -", &P::ZMinusKey}, {"A -", &P::AMinusKey}, {"A +", &P::APlusKey},
    };
    QTimer::singleShot(0, window.get(), [&] {
        window->tabs()->setCurrentIndex(5);
        QWidget* page = window->tabs()->currentWidget();
        // Lets the events of the page change run first, so that the positions measured below are
        // those of the laid-out page.
        QApplication::processEvents();
        for (const auto& b : buttons) {
            QPushButton* button = nullptr;
            for (QPushButton* p : page->findChildren<QPushButton*>())
                if (p->text() == b.caption) button = p;
            if (button == nullptr) {
                // Records the failure and goes on. An ASSERT would return from the callback before
                // the Cancel at its end, and nothing would then close the modal window.
                ADD_FAILURE() << "no button captioned " << b.caption;
                continue;
            }
            // Clears the 36 that the previous button left in its own setting; otherwise it would
            // look like a second assignment by this one.
            for (const auto& other : buttons) gParams.*other.setting = 0;
            Assign(button, Qt::Key_J);
            for (const auto& other : buttons)
                EXPECT_EQ(gParams.*other.setting, &other == &b ? 36 : 0)
                    << "the button captioned " << b.caption << " assigns J (36) to " << other.caption;
            QLabel* heading = nullptr;
            // Both buttons of an axis look for the same heading, "X -" and "X +" for "X-axis", so
            // it has to stand over the two of them.
            const QString axis = QString(b.caption[0]) + "-axis";
            for (QLabel* l : page->findChildren<QLabel*>())
                if (l->text() == axis) heading = l;
            if (heading == nullptr) {
                ADD_FAILURE() << "no heading " << axis.toStdString();
                continue;
            }
            // Both positions are mapped to the page, as either widget may sit in a group with its
            // own coordinates. The right edge is inclusive: a button at 100 that is 60 wide ends
            // at 159.
            const int left = button->mapTo(page, QPoint(0, 0)).x(), right = left + button->width() - 1;
            const int middle = heading->mapTo(page, heading->rect().center()).x();
            EXPECT_TRUE(middle >= left && middle <= right)
                << axis.toStdString() << " at " << middle << ", its button " << b.caption << " from " << left << " to "
                << right;
        }
        // Closes the window so that ShowModal returns, and puts back the settings the loop
        // overwrote.
        static_cast<QPushButton*>(window->control("cmdGlobalCancel"))->click();
    });
    window->ShowModal(*dialog);
}

}  // namespace
}  // namespace qv
