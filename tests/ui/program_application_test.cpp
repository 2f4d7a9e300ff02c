// The application object keeps a key held back from the shortcuts too: the
// repeat of a key the windows take nothing from fires no menu's letter and
// no key shortcut of the real main window, which the same key pressed anew
// does fire. The window system offers every press to the shortcuts first
// (as Qt Test does here), before any window sees it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "app/mainwin/ui/program_editor_view.h"
#include "tests/support/installed.h"
#include "tests/ui/main_window_fixture.h"

namespace qv::test {
namespace {

class ProgramApplicationKeys : public MainWindowFixture {};

TEST_F(ProgramApplicationKeys, AHeldKeysRepeatFiresNoShortcut) {
    Install();
    window->show();
    QApplication::setActiveWindow(&*window);
    auto* fileMenu = window->findChild<QMenu*>("mnuFile");
    ASSERT_NE(fileMenu, nullptr);
    QSignalSpy help(window->findChild<QAction*>("mnuHelpContents"), &QAction::triggered);
    const struct {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::function<bool()> fired;
    } cases[] = {
        {"Alt+F, the File menu's letter", Qt::Key_F, Qt::AltModifier, [&] { return fileMenu->isVisible(); }},
        {"F1, Help's key", Qt::Key_F1, Qt::NoModifier, [&] { return help.count() > 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        help.clear();
        QWidget* focus = window->focusWidget() != nullptr ? window->focusWidget() : &*window;
        // The key goes down where no shortcut looks (no widget), and a window
        // is shown while it is held: the key is held back.
        QObject elsewhere;
        QKeyEvent down(QEvent::KeyPress, c.key, c.modifiers);
        QApplication::sendEvent(&elsewhere, &down);
        QDialog shown(&*window);
        shown.show();
        shown.hide();
        QApplication::setActiveWindow(&*window);
        ASSERT_FALSE(c.fired());

        for (int i = 0; i < 3; ++i) QTest::simulateEvent(focus, true, c.key, c.modifiers, QString(), true);
        EXPECT_FALSE(c.fired()) << "the held key's repeat fired the shortcut";

        // Let go and pressed anew, the key is the shortcut's again.
        QTest::simulateEvent(focus, false, c.key, c.modifiers, QString(), false);
        QTest::simulateEvent(focus, true, c.key, c.modifiers, QString(), false);
        EXPECT_TRUE(c.fired()) << "the key pressed anew did not fire the shortcut";
        QTest::simulateEvent(focus, false, c.key, c.modifiers, QString(), false);
        fileMenu->hide();
    }
}

// Two windows the operator opens, one after the other: they take every key
// pressed after they show. The second counts the presses of the key that
// reach it.
class ProgramApplicationRepeats : public ::testing::Test {
protected:
    // The key as the keyboard gives it: Qt's key, its X11 code, its text.
    struct OperatorKey {
        Qt::Key key;
        quint32 code;
        const char* text;
    };
    static constexpr OperatorKey kLetterQ{Qt::Key_Q, 24, "q"}, kReturn{Qt::Key_Return, 36, "\r"};

    void SetUp() override {
        first.setModal(true);
        first.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
        second.installEventFilter(&count);
    }
    void TearDown() override {
        second.hide();
        first.hide();
    }
    void ShowSecond() {
        second.setModal(true);
        second.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
    }
    // The event made at `time` on the keyboard's clock; whether anyone took
    // it (for the shortcuts' look at a press: claimed it).
    bool Send(const OperatorKey& k, QWidget* to, QEvent::Type type, quint64 time) {
        QKeyEvent e(type, k.key, Qt::NoModifier, k.code, 0, 0, k.text);
        e.setTimestamp(time);
        // The shortcuts ask whether anyone claims the press.
        if (type == QEvent::ShortcutOverride) e.ignore();
        QApplication::sendEvent(to, &e);
        return e.isAccepted();
    }
    // The shortcuts' look at a press, then the press; whether they were
    // kept from it.
    bool Press(const OperatorKey& k, QWidget* to, quint64 time) {
        const bool claimed = Send(k, to, QEvent::ShortcutOverride, time);
        Send(k, to, QEvent::KeyPress, time);
        return claimed;
    }
    // Counts the presses of `k` that reach the second window.
    void Watch(const OperatorKey& k) { count.code = k.code; }
    int Reached() const { return count.n; }

    QDialog first, second;

private:
    struct Count : QObject {
        quint32 code = 0;
        int n = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->nativeScanCode() == code) ++n;
            return false;
        }
    } count;
};

// A held key's repeat on a busy machine is a release and a press at one
// moment of the keyboard's clock, handed over apart. Its release may go to a
// window that keeps no record of keys (a box), and a window may come up before
// its press: that press is still the held key's repeat, and answers nothing.
TEST_F(ProgramApplicationRepeats, ARepeatsReleaseHeardByAnyWindowMakesItsLatePressARepeat) {
    Watch(kLetterQ);
    // Pressed in the first window and held: its repeat's release comes.
    Send(kLetterQ, &first, QEvent::KeyPress, 5000);
    Send(kLetterQ, &first, QEvent::KeyRelease, 5500);
    // A second window comes up before the repeat's press is handed over.
    ShowSecond();
    Send(kLetterQ, &second, QEvent::KeyPress, 5500);
    EXPECT_EQ(Reached(), 0) << "the held key's repeat reached the window that came up";
    // Let go, and pressed anew: the window's.
    Send(kLetterQ, &second, QEvent::KeyRelease, 5530);
    Send(kLetterQ, &second, QEvent::KeyPress, 5800);
    EXPECT_EQ(Reached(), 1) << "the new press did not reach it";
    Send(kLetterQ, &second, QEvent::KeyRelease, 5850);
}

// On a busy machine the window system may hand over a held key's repeat, a
// release and a press at one moment of the keyboard's clock, without marking
// it. The shortcuts look at the press first: to them it is the same repeat as
// to the windows, and it lets go of nothing the key is held back from.
TEST_F(ProgramApplicationRepeats, AnUnmarkedRepeatIsTheSameRepeatToTheShortcutsAsToTheWindows) {
    Watch(kReturn);
    Press(kReturn, &first, 5000);
    // Held: a window comes up, and the key's repeats follow, unmarked.
    ShowSecond();
    for (const quint64 at : {5500, 5533, 5566}) {
        Send(kReturn, &second, QEvent::KeyRelease, at);
        EXPECT_TRUE(Press(kReturn, &second, at)) << "the shortcuts took the repeat at " << at << " for a new press";
    }
    EXPECT_EQ(Reached(), 0) << "the held key's repeat reached the window that came up";
    // Let go, and pressed anew: the window's and the shortcuts'.
    Send(kReturn, &second, QEvent::KeyRelease, 5590);
    EXPECT_FALSE(Press(kReturn, &second, 5900)) << "the new press was kept from the shortcuts";
    EXPECT_EQ(Reached(), 1) << "the new press did not reach it";
    Send(kReturn, &second, QEvent::KeyRelease, 5950);
}

}  // namespace
}  // namespace qv::test
