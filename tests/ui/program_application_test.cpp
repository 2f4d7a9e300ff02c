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

// A held key's repeat on a busy machine is a release and a press at one
// moment of the keyboard's clock, handed over apart. Its release may go to a
// window that keeps no record of keys (a box), and a window may come up before
// its press: that press is still the held key's repeat, and answers nothing.
TEST(ProgramApplicationRepeats, ARepeatsReleaseHeardByAnyWindowMakesItsLatePressARepeat) {
    constexpr quint32 kLetterQ = 24;  // the X11 code of the key
    // Windows the operator opens: they take every key pressed after them.
    QDialog first;
    first.setModal(true);
    first.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
    int reachedSecond = 0;
    QDialog second;
    struct Count : QObject {
        explicit Count(int& n) : n(n) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->nativeScanCode() == kLetterQ) ++n;
            return false;
        }
        int& n;
    } count(reachedSecond);
    second.installEventFilter(&count);
    const auto send = [](QWidget* to, QEvent::Type type, quint64 time) {
        QKeyEvent e(type, Qt::Key_Q, Qt::NoModifier, kLetterQ, 0, 0, "q");
        e.setTimestamp(time);
        QApplication::sendEvent(to, &e);
    };
    // Pressed in the first window and held: its repeat's release comes.
    send(&first, QEvent::KeyPress, 5000);
    send(&first, QEvent::KeyRelease, 5500);
    // A second window comes up before the repeat's press is handed over.
    second.setModal(true);
    second.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
    send(&second, QEvent::KeyPress, 5500);
    EXPECT_EQ(reachedSecond, 0) << "the held key's repeat reached the window that came up";
    // Let go, and pressed anew: the window's.
    send(&second, QEvent::KeyRelease, 5530);
    send(&second, QEvent::KeyPress, 5800);
    EXPECT_EQ(reachedSecond, 1) << "the new press did not reach it";
    send(&second, QEvent::KeyRelease, 5850);
    second.hide();
    first.hide();
}

// On a busy machine the window system may hand over a held key's repeat, a
// release and a press at one moment of the keyboard's clock, without marking
// it. The shortcuts look at the press first: to them it is the same repeat as
// to the windows, and it lets go of nothing the key is held back from.
TEST(ProgramApplicationRepeats, AnUnmarkedRepeatIsTheSameRepeatToTheShortcutsAsToTheWindows) {
    constexpr quint32 kReturnKey = 36;  // the X11 code of the key
    QDialog first;
    first.setModal(true);
    first.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
    int reached = 0;
    QDialog second;
    struct Count : QObject {
        explicit Count(int& n) : n(n) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->nativeScanCode() == kReturnKey) ++n;
            return false;
        }
        int& n;
    } count(reached);
    second.installEventFilter(&count);
    const auto send = [](QWidget* to, QEvent::Type type, quint64 time) {
        QKeyEvent e(type, Qt::Key_Return, Qt::NoModifier, kReturnKey, 0, 0, "\r");
        e.setTimestamp(time);
        // The shortcuts ask whether anyone claims the press.
        if (type == QEvent::ShortcutOverride) e.ignore();
        QApplication::sendEvent(to, &e);
        return e.isAccepted();
    };
    // The shortcuts' look at a press, then the press.
    const auto press = [&](QWidget* to, quint64 time) {
        const bool claimed = send(to, QEvent::ShortcutOverride, time);
        send(to, QEvent::KeyPress, time);
        return claimed;
    };
    press(&first, 5000);
    // Held: a window comes up, and the key's repeats follow, unmarked.
    second.setModal(true);
    second.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
    for (const quint64 at : {5500, 5533, 5566}) {
        send(&second, QEvent::KeyRelease, at);
        EXPECT_TRUE(press(&second, at)) << "the shortcuts took the repeat at " << at << " for a new press";
    }
    EXPECT_EQ(reached, 0) << "the held key's repeat reached the window that came up";
    // Let go, and pressed anew: the window's and the shortcuts'.
    send(&second, QEvent::KeyRelease, 5590);
    EXPECT_FALSE(press(&second, 5900)) << "the new press was kept from the shortcuts";
    EXPECT_EQ(reached, 1) << "the new press did not reach it";
    send(&second, QEvent::KeyRelease, 5950);
    second.hide();
    first.hide();
}

}  // namespace
}  // namespace qv::test
