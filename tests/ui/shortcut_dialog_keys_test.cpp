// A dialog the operator opens with a key shortcut takes every key typed once
// it shows, its first letter too: the main window's every Ctrl shortcut
// (from its own menu table), held a while as the dialog comes up, or only
// tapped, then let go, and the shortcut's own letter typed soon after, as a
// name that begins with it is typed. The keys come as the window system gives
// them: the shortcut offered to the focused control first, then to its
// action, and each with the keyboard's code and time.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QShortcutEvent>
#include <QTest>
#include <QTimer>
#include <optional>
#include <string>

#include "app/display/work_area_setup.h"
#include "app/mainwin/menus.h"
#include "app/mainwin/ui/find_replace_window.h"
#include "app/manual/ui/qt_jog_windows.h"
#include "app/ui/qt_dialogs.h"
#include "app/ui/qt_keys.h"
#include "tests/support/installed.h"
#include "tests/ui/machine_window_fixture.h"
#include "tests/ui/modal_guard.h"

namespace qv::test {
namespace {

// The X11 codes of the letter keys (US layout) and of the left Ctrl.
quint32 CodeOfLetter(char letter) {
    static const quint32 kCodes[26] = {38, 56, 54, 40, 26, 41, 42, 43, 31, 44, 45, 46, 58,
                                       57, 32, 33, 24, 27, 39, 28, 30, 55, 25, 53, 29, 52};
    return kCodes[letter - 'A'];
}
constexpr quint32 kCtrlCode = 37;

class ShortcutDialogs : public MachineWindow {
protected:
    void SetUp() override {
        MachineWindow::SetUp();
        gParams.PartDimX = gParams.PartDimY = 10;
        // The work area laid out, as the start-up lays it out.
        MillSetupScreen();
        qtDialogs.emplace(&*main);
        dialogs.emplace(gScreen.dialogs, *qtDialogs);
        findReplace.emplace(&*main);
        findReplaceView.emplace(gScreen.findReplace, *findReplace);
        jogWindows.emplace(&*main);
        jogWindowView.emplace(gScreen.jogWindow, *jogWindows);
        watch.mainWindow = &*main;
        qApp->installEventFilter(&watch);
    }
    void TearDown() override {
        qApp->removeEventFilter(&watch);
        jogWindowView.reset();
        jogWindows.reset();
        findReplaceView.reset();
        findReplace.reset();
        dialogs.reset();
        qtDialogs.reset();
        MachineWindow::TearDown();
    }

    quint64 KeyboardTime() const { return 1000000 + static_cast<quint64>(clock.Elapsed() * 1000); }
    void Send(QWidget* to, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, quint32 code,
              const QString& text = {}) {
        QKeyEvent e(type, key, modifiers, code, 0, 0, text);
        e.setTimestamp(KeyboardTime());
        QApplication::sendEvent(KeyReceiverOf(to), &e);
    }

    // Counts the presses of a key that reach a window, and notes every
    // modal window shown.
    struct Watch : QObject {
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->nativeScanCode() == counted) ++reached;
            if (e->type() == QEvent::Show && o->isWidgetType()) {
                auto* w = static_cast<QWidget*>(o);
                const bool ownWindow = w->isWindow() && w->windowType() != Qt::Popup &&
                                       w->windowType() != Qt::ToolTip && w != mainWindow;
                if (ownWindow && onModal) {
                    QPointer<QWidget> window = w;
                    QTimer::singleShot(0, w, [this, window] {
                        // Kept: the act may end the watch.
                        const std::function<void(QWidget*)> act = onModal;
                        if (window && act) act(window);
                    });
                }
            }
            return false;
        }
        quint32 counted = 0;
        int reached = 0;
        QWidget* mainWindow = nullptr;
        // What the operator does at the next window shown.
        std::function<void(QWidget*)> onModal;
    } watch;

    std::optional<QtDialogs> qtDialogs;
    std::optional<Installed<Dialogs>> dialogs;
    std::optional<FindReplaceWindow> findReplace;
    std::optional<Installed<FindReplaceView>> findReplaceView;
    std::optional<QtJogWindows> jogWindows;
    std::optional<Installed<JogWindowView>> jogWindowView;
};

TEST_F(ShortcutDialogs, ADialogAShortcutOpensTakesItsOwnLetterTypedFirst) {
    const struct {
        const char* what;
        double held, typedAfter;  // seconds the shortcut is held; the name is typed that long after its release
    } pacings[] = {{"held a while", 0.4, 0.2}, {"tapped, the name typed at once", 0.05, 0.1}};
    int opened = 0;
    for (const auto& pace : pacings) {
        for (const MenuDesign& d : MenuTable()) {
            if (!(d.shortcut & kCtrlKey)) continue;
            const char letter = static_cast<char>(d.shortcut & 0xFFFF);
            if (letter < 'A' || letter > 'Z') continue;
            SCOPED_TRACE(std::string("Ctrl+") + letter + ", " + d.name + ", " + pace.what);
            // An untitled program that is saved: Save asks for a name, nothing
            // asks to save first; every editing item enabled.
            Program({"G00 X1", "M02"});
            gMainWin.lblGcodeFile = "";
            gInterp.ProgSaved = -1;
            for (MenuItemState& item : gMainWin.Menus) item.Enabled = -1;
            main->MainWindowChanged();
            QApplication::setActiveWindow(&*main);
            // The keys go to the window, not to the editor, which takes some of
            // them for its own.
            main->setFocus();
            QAction* action = main->findChild<QAction*>(d.name);
            ASSERT_NE(action, nullptr);
            const quint32 code = CodeOfLetter(letter);
            const int key = Qt::Key_A + (letter - 'A');
            std::string dialogSays;
            bool letterReached = false, boxHasIt = true;
            watch.onModal = [&](QWidget* dialog) {
                watch.onModal = nullptr;
                EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
                QApplication::processEvents();
                dialogSays = dialog->windowTitle().toStdString();
                if (auto* box = qobject_cast<QMessageBox*>(dialog)) dialogSays += ": " + box->text().toStdString();
                // Held, then let go: the held key answers nothing.
                clock.Advance(pace.held);
                Send(dialog, QEvent::KeyRelease, key, Qt::ControlModifier, code);
                Send(dialog, QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier, kCtrlCode);
                // The name typed, its first letter the shortcut's.
                clock.Advance(pace.typedAfter);
                watch.counted = code;
                watch.reached = 0;
                const QString typed = QString(QChar(letter)).toLower();
                Send(dialog, QEvent::KeyPress, key, Qt::NoModifier, code, typed);
                letterReached = watch.reached > 0;
                watch.counted = 0;
                clock.Advance(0.05);
                Send(dialog, QEvent::KeyRelease, key, Qt::NoModifier, code, typed);
                if (auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                    box != nullptr && box->window() == dialog)
                    boxHasIt = box->text().startsWith(typed, Qt::CaseInsensitive);
                dialog->close();
                if (dialog->isVisible()) dialog->hide();
            };
            // Ctrl, then the letter: offered to the focused control, and, left
            // there, to the menu item's action.
            clock.Advance(1);
            Send(&*main, QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier, kCtrlCode);
            clock.Advance(0.05);
            QKeyEvent offer(QEvent::ShortcutOverride, key, Qt::ControlModifier, code, 0, 0, {});
            offer.setTimestamp(KeyboardTime());
            offer.ignore();
            QApplication::sendEvent(KeyReceiverOf(&*main), &offer);
            ASSERT_FALSE(offer.isAccepted()) << "the shortcut's press was kept from the shortcut";
            QShortcutEvent shortcut(action->shortcut(), 0);
            const ModalGuard guard(20000);
            QApplication::sendEvent(action, &shortcut);
            // A window that waits for nothing (Find) is up now.
            QApplication::processEvents();
            EXPECT_FALSE(guard.hung);
            if (watch.onModal) {
                // No dialog: the keys are let go.
                watch.onModal = nullptr;
                clock.Advance(0.4);
                Send(&*main, QEvent::KeyRelease, key, Qt::ControlModifier, code);
                Send(&*main, QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier, kCtrlCode);
                continue;
            }
            ++opened;
            EXPECT_TRUE(letterReached) << dialogSays << ": the letter typed first did not reach the dialog";
            EXPECT_TRUE(boxHasIt) << dialogSays << ": the name box lost the letter typed first";
        }
    }
    EXPECT_GE(opened, 2 * 5) << "Open, Save (untitled), Import .DXF, Find and Jog Tool open a window";
}

}  // namespace
}  // namespace qv::test
