// The QB710 jog window on the screen, offscreen, against the in-process board:
// the arrows jog while the mouse holds them, the jog keys while they are held.
#include "app/manual/ui/qb710_jog_dialog.h"

#include <gtest/gtest.h>

#include <csignal>

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <xcb/xcb.h>

#include "app/config/setup_file.h"
#include "app/manual/held_input.h"
#include "app/manual/qb710_jog_window.h"
#include "app/machine/state.h"
#include "app/mainwin/shutdown.h"
#include "app/mainwin/state.h"
#include "app/manual/ui/arrow_button.h"
#include "app/ui/end_signal_closer.h"
#include "tests/support/program_state.h"
#include "tests/support/wire_checks.h"
#include "tests/ui/modal_guard.h"
#include "app/ui/qt_keys.h"
#include "app/ui/x11_key_events.h"
#include "tests/manual/jog_fixture.h"

namespace qv::test {
namespace {

class Qb710JogDialogTest : public JogFixture {
protected:
    void SetUp() override {
        JogFixture::SetUp();
        gManual.jog = JogMemory{};
        gManual.qb710Jog = Qb710JogWindow{};
        KeypadSixJogsX();
        ASSERT_TRUE(LoadQb710Jog());
        dialog.Sync();
        dialog.show();
        first = Sent().size();
    }
    void TearDown() override {
        clock.OnPump({});
        JogFixture::TearDown();
    }
    // Lets Qt run on every pump of the jog loops and does `step` once, after
    // `pumps` pumps. A hold still running long after the step is ended as the
    // window system ends it when the window loses the focus, and noted in
    // `heldOn`: a jog the release did not end shows as a failure, not a hang.
    void After(int pumps, std::function<void()> step) {
        const int at = clock.PumpCount() + pumps;
        heldOn = false;
        clock.OnPump([=, this, done = false]() mutable {
            QApplication::processEvents();
            if (!done && clock.PumpCount() >= at) {
                done = true;
                step();
            }
            if (done && clock.PumpCount() >= at + 200 && W().KeyJogActive) {
                heldOn = true;
                ReleaseHeldKeysAndButtons();
            }
        });
    }
    // Where the window system delivers a key: the window's focused control,
    // else the window itself.
    QWidget* KeyTarget() { return dialog.focusWidget() ? dialog.focusWidget() : &dialog; }
    // A key event as the window system gives it: with the keyboard's code of
    // the physical key (X11 key codes: keypad 6 is 85, left Shift 50).
    void SendKey(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, quint32 physicalKey,
                 const QString& text = {}) {
        QKeyEvent e(type, key, modifiers, physicalKey, 0, 0, text);
        QApplication::sendEvent(KeyTarget(), &e);
    }
    // Held keypad 6 repeating, as Qt marks the repeats: a release and a press
    // each time.
    void RepeatKeypad6(int times) {
        for (int repeat = 0; repeat < times; ++repeat) {
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_6, Qt::KeypadModifier, 85, 0, 0, "6", true);
            QApplication::sendEvent(KeyTarget(), &release);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_6, Qt::KeypadModifier, 85, 0, 0, "6", true);
            QApplication::sendEvent(KeyTarget(), &press);
        }
    }
    Qb710JogDialog dialog{nullptr};
    size_t first = 0;
    bool heldOn = false;
};

TEST_F(Qb710JogDialogTest, AnArrowJogsWhileTheMouseHoldsIt) {
    struct Case {
        std::function<void(ArrowButton*)> letGo;
        const char* why;
    };
    const Case cases[] = {
        {[](ArrowButton* a) { QTest::mouseRelease(a, Qt::LeftButton); }, "the button released"},
        {[](ArrowButton* a) {
             QEvent ungrab(QEvent::UngrabMouse);
             QApplication::sendEvent(a, &ungrab);
         },
         "the mouse grab lost"},
    };
    for (const Case& c : cases) {
        board.Machine().SetCounter(sim::kX, 0);
        const size_t before = Sent().size();
        ArrowButton* arrow = dialog.Arrow('X', '+');
        After(30, [&] {
            // A second press while the jog runs starts nothing.
            QTest::mousePress(dialog.Arrow('Y', '+'), Qt::LeftButton);
            c.letGo(arrow);
        });
        QTest::mousePress(arrow, Qt::LeftButton);
        clock.OnPump({});
        EXPECT_EQ(MovesSince(before), (std::vector<std::string>{"V20000", "M2000000,0,0,0", "Q"})) << c.why;
        EXPECT_GT(Counter(sim::kX), 0) << c.why;
        EXPECT_TRUE(arrow->isEnabled()) << c.why;
        ExpectBoardStaysPut();
    }
}

TEST_F(Qb710JogDialogTest, TheRightButtonDoesNothing) {
    QTest::mousePress(dialog.Arrow('Y', '+'), Qt::RightButton);
    EXPECT_EQ(MovesSince(first), std::vector<std::string>{});
    // Qt Test remembers a button left down and sends it with the next test's
    // mouse moves.
    QTest::mouseRelease(dialog.Arrow('Y', '+'), Qt::RightButton);
}

TEST_F(Qb710JogDialogTest, AHeldKeypadJogKeyJogsUntilItsRelease) {
    const int start = clock.PumpCount();
    clock.OnPump([&] {
        QApplication::processEvents();
        const int n = clock.PumpCount() - start;
        if (n == 30) {
            // A held key repeats as release-press pairs; the repeats neither end the jog nor start another.
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_6, Qt::KeypadModifier, "6", true);
            QApplication::sendEvent(KeyTarget(), &release);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_6, Qt::KeypadModifier, "6", true);
            QApplication::sendEvent(KeyTarget(), &press);
        }
        if (n == 60) QTest::keyRelease(KeyTarget(), Qt::Key_6, Qt::KeypadModifier);
    });
    QTest::keyPress(KeyTarget(), Qt::Key_6, Qt::KeypadModifier);
    clock.OnPump({});
    EXPECT_GE(clock.PumpCount() - start, 60) << "the repeat did not end the jog";
    EXPECT_EQ(MovesSince(first), (std::vector<std::string>{"M2000000,0,0,0", "Q"}));
    ExpectBoardStaysPut();
}

// On a busy machine the window system may give a held key's repeat as a
// release and a press that are not marked as a repeat, a few milliseconds
// apart. The hold goes on through them: one jog, and the "Q" only at the real
// release, which ends the jog on its own.
TEST_F(Qb710JogDialogTest, ARepeatNotMarkedAsOneDoesNotEndTheHold) {
    const int start = clock.PumpCount();
    double releasedAt = 0, pressedAt = 0;
    std::vector<std::string> beforeTheRealRelease;
    bool realReleaseSent = false;
    clock.OnPump([&] {
        QApplication::processEvents();
        const int n = clock.PumpCount() - start;
        if (n == 20 || n == 50) {
            releasedAt = clock.Elapsed();
            SendKey(QEvent::KeyRelease, Qt::Key_6, Qt::KeypadModifier, 85);
        }
        // The late press, one pass of the hold loop after its release.
        if (n == 21 || n == 51) {
            pressedAt = clock.Elapsed();
            SendKey(QEvent::KeyPress, Qt::Key_6, Qt::KeypadModifier, 85, "6");
        }
        if (n == 80) {
            beforeTheRealRelease = MovesSince(first);
            realReleaseSent = true;
            SendKey(QEvent::KeyRelease, Qt::Key_6, Qt::KeypadModifier, 85);
        }
        if (n >= 400 && W().KeyJogActive) ReleaseHeldKeysAndButtons();
    });
    SendKey(QEvent::KeyPress, Qt::Key_6, Qt::KeypadModifier, 85, "6");
    clock.OnPump({});
    ASSERT_TRUE(realReleaseSent) << "the repeat ended the hold";
    EXPECT_LT(pressedAt - releasedAt, kRepeatPressGap) << "the press came within the repeat's gap";
    EXPECT_GT(pressedAt, releasedAt);
    EXPECT_EQ(beforeTheRealRelease, (std::vector<std::string>{"M2000000,0,0,0"}));
    EXPECT_EQ(MovesSince(first), (std::vector<std::string>{"M2000000,0,0,0", "Q"}));
    EXPECT_LT(clock.PumpCount() - start, 400) << "the real release ended the jog";
    ExpectBoardStaysPut();
}

// A jog key held while a box has the focus jogs and types nothing into the
// box, repeats included; the next jog goes at the same speed. A keypad digit
// that is no jog key still types.
TEST_F(Qb710JogDialogTest, AJogKeyTypesNothingIntoTheFocusedBox) {
    struct Case {
        const char* box;
        const char* text;
        std::vector<std::string> moves;  // of each of the two holds
        const char* why;
    };
    const Case cases[] = {
        {"txtM2P_feedrate", "5", {"V167", "M2000000,0,0,0", "Q"}, "the feed box: a click selects Feed"},
        {"txtMeasuredMove2", "0.05", {"M100,0,0,0"}, "a distance box: the focus selects its distance"},
    };
    for (const Case& c : cases) {
        auto* box = dialog.findChild<QLineEdit*>(c.box);
        SelectJogDistance(0);
        SelectJogSpeed(false);
        dialog.Sync();
        QTest::mouseClick(box, Qt::LeftButton);
        ASSERT_EQ(KeyTarget(), box) << c.why;
        for (int hold = 0; hold < 2; ++hold) {
            board.Machine().SetCounter(sim::kX, 0);
            const size_t before = Sent().size();
            After(20, [&] {
                RepeatKeypad6(3);
                SendKey(QEvent::KeyRelease, Qt::Key_6, Qt::KeypadModifier, 85);
            });
            SendKey(QEvent::KeyPress, Qt::Key_6, Qt::KeypadModifier, 85, "6");
            clock.OnPump({});
            EXPECT_FALSE(heldOn) << c.why << ": the release did not end the jog";
            EXPECT_EQ(box->text().toStdString(), c.text) << c.why;
            EXPECT_EQ(MovesSince(before), c.moves) << c.why << ", hold " << hold + 1;
            ExpectBoardStaysPut();
        }
        QTest::keyClick(box, Qt::Key_5, Qt::KeypadModifier);
        EXPECT_EQ(box->text().toStdString(), std::string(c.text) + "5") << c.why << ": keypad 5 is no jog key";
    }
}

// The key goes first to the control that has the focus; a control that
// ignores it (an option, a button) hands it on to the window. Either way one
// press starts one jog: free form until the release, measured its distance
// once, and nothing moves after.
TEST_F(Qb710JogDialogTest, OnePressIsOneJogWhereverTheFocusIs) {
    struct Case {
        const char* focus;
        int option;
        std::vector<std::string> moves;
        int32_t xCounter;  // measured moves: where X stops
        const char* why;
    };
    const Case cases[] = {
        {"optFreeForm", 0, {"M2000000,0,0,0", "Q"}, 0, "free form, an option button has the focus"},
        {"cmdHelp", 0, {"M2000000,0,0,0", "Q"}, 0, "free form, a push button has the focus"},
        {"optMM1", 1, {"M200,0,0,0"}, 200, "measured 0.1, an option button has the focus"},
        {"cmdExit", 1, {"M200,0,0,0"}, 200, "measured 0.1, a push button has the focus"},
        // The box selects its own distance as it takes the focus.
        {"txtMeasuredMove2", 1, {"M100,0,0,0"}, 100, "measured 0.05, a distance box has the focus"},
    };
    for (const Case& c : cases) {
        board.Machine().SetCounter(sim::kX, 0);
        SelectJogDistance(c.option);
        dialog.Sync();
        dialog.findChild<QWidget*>(c.focus)->setFocus();
        ASSERT_EQ(KeyTarget()->objectName().toStdString(), c.focus);
        const size_t before = Sent().size();
        After(20, [&] { SendKey(QEvent::KeyRelease, Qt::Key_6, Qt::KeypadModifier, 85); });
        SendKey(QEvent::KeyPress, Qt::Key_6, Qt::KeypadModifier, 85, "6");
        clock.OnPump({});
        EXPECT_FALSE(heldOn) << c.why << ": the release did not end the jog";
        EXPECT_EQ(MovesSince(before), c.moves) << c.why;
        if (c.option != 0) {
            EXPECT_EQ(Counter(sim::kX), c.xCounter) << c.why;
        }
        ExpectBoardStaysPut();
    }
}

// Shift or NumLock changed during the hold: the window system gives the
// release of keypad 6 as the Right arrow. The physical key is the one held,
// so its release ends the jog.
TEST_F(Qb710JogDialogTest, TheReleaseOfTheHeldKeyEndsTheJogWhateverItIsCalledThen) {
    struct Case {
        int releasedAs;
        Qt::KeyboardModifiers modifiers;
        const char* why;
    };
    const Case cases[] = {
        {Qt::Key_Right, Qt::KeypadModifier | Qt::ShiftModifier, "Shift pressed during the hold"},
        {Qt::Key_Right, Qt::KeypadModifier, "NumLock switched off during the hold"},
        {Qt::Key_6, Qt::KeypadModifier, "released as pressed"},
    };
    for (const Case& c : cases) {
        const size_t before = Sent().size();
        After(20, [&] {
            if (c.modifiers & Qt::ShiftModifier) SendKey(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, 50);
            SendKey(QEvent::KeyRelease, c.releasedAs, c.modifiers, 85);
        });
        SendKey(QEvent::KeyPress, Qt::Key_6, Qt::KeypadModifier, 85, "6");
        clock.OnPump({});
        if (c.modifiers & Qt::ShiftModifier) SendKey(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier, 50);
        EXPECT_FALSE(heldOn) << c.why << ": the release did not end the jog";
        EXPECT_EQ(MovesSince(before), (std::vector<std::string>{"M2000000,0,0,0", "Q"})) << c.why;
        ExpectBoardStaysPut();
    }
}

// The release of a held jog key ends the jog wherever the window system
// delivers it: a release meant for the main window, which the jog window
// blocks, never reaches a widget and is heard only from the X server. The
// focus moving to another window ends it too, as the release may go there.
TEST_F(Qb710JogDialogTest, TheHoldEndsAtTheKeysReleaseWhereverItIsDelivered) {
    X11KeyEvents x11;
    auto fromX = [&x11](uint8_t type, uint8_t detail) {
        xcb_key_press_event_t e{};  // the focus events share its first bytes
        e.response_type = type;
        e.detail = detail;
        if (type == XCB_FOCUS_OUT) reinterpret_cast<xcb_focus_out_event_t&>(e).mode = XCB_NOTIFY_MODE_NORMAL;
        x11.nativeEventFilter("xcb_generic_event_t", &e, nullptr);
    };
    struct Case {
        std::function<void()> duringTheHold;
        const char* why;
    };
    const Case cases[] = {
        {[&] { fromX(XCB_KEY_RELEASE, 85); }, "the release goes to a window the jog window blocks"},
        {[&] { fromX(XCB_FOCUS_OUT, XCB_NOTIFY_DETAIL_NONLINEAR); }, "the focus moves to another window"},
        {[&] {
             // Qt delivers the repeat it read before the focus moved after
             // the filter has heard of the move.
             fromX(XCB_KEY_RELEASE, 85);
             fromX(XCB_KEY_PRESS, 85);
             fromX(XCB_FOCUS_OUT, XCB_NOTIFY_DETAIL_NONLINEAR);
             RepeatKeypad6(1);
         },
         "the focus moves while a repeat is on its way to the jog window"},
        {[&] {
             fromX(XCB_KEY_RELEASE, 85);
             fromX(XCB_KEY_PRESS, 85);
             fromX(XCB_FOCUS_OUT, XCB_NOTIFY_DETAIL_INFERIOR);
             for (int i = 0; i < 50; ++i) QApplication::processEvents();
             EXPECT_TRUE(W().KeyJogActive) << "a repeat, or the focus passed to a child, does not end the hold";
             fromX(XCB_KEY_RELEASE, 85);
         },
         "the key repeats, then is let go on another window"},
    };
    for (const Case& c : cases) {
        const size_t before = Sent().size();
        After(20, c.duringTheHold);
        fromX(XCB_KEY_PRESS, 85);
        SendKey(QEvent::KeyPress, Qt::Key_6, Qt::KeypadModifier, 85, "6");
        clock.OnPump({});
        EXPECT_FALSE(heldOn) << c.why << ": the jog ran on";
        EXPECT_EQ(MovesSince(before), (std::vector<std::string>{"M2000000,0,0,0", "Q"})) << c.why;
        ExpectBoardStaysPut();
    }
}

// The jog ended as the window lost the focus; the focus then comes back to it
// (the jog window blocks the others) while the key is still held, and its
// repeats reach the window again: each a release and a press at one moment
// of the X server's clock, which Qt marks as a repeat only when the press
// came in with the release. A repeat is no press and starts no jog, however
// it comes; the key's next real press after its release jogs again.
TEST_F(Qb710JogDialogTest, AKeyHeldOverAFocusChangeStartsNoJogUntilItIsPressedAgain) {
    X11KeyEvents x11;
    auto fromX = [&x11](uint8_t type, xcb_timestamp_t time) {
        xcb_key_press_event_t e{};
        e.response_type = type;
        e.detail = 85;
        e.time = time;
        x11.nativeEventFilter("xcb_generic_event_t", &e, nullptr);
    };
    auto keypad6 = [this](QEvent::Type type, ulong time, bool marked) {
        QKeyEvent e(type, Qt::Key_6, Qt::KeypadModifier, 85, 0, 0, "6", marked);
        e.setTimestamp(time);
        QApplication::sendEvent(KeyTarget(), &e);
    };
    struct Case {
        std::function<void(ulong)> repeat;  // at this moment of the server's clock
        const char* why;
    };
    const Case cases[] = {
        {[&](ulong t) {
             fromX(XCB_KEY_RELEASE, t);
             fromX(XCB_KEY_PRESS, t);
             keypad6(QEvent::KeyRelease, t, true);
             keypad6(QEvent::KeyPress, t, true);
         },
         "marked as a repeat"},
        {[&](ulong t) {
             fromX(XCB_KEY_RELEASE, t);
             keypad6(QEvent::KeyRelease, t, false);
             fromX(XCB_KEY_PRESS, t);
             keypad6(QEvent::KeyPress, t, false);
         },
         "not marked: the press came in after Qt had handed on the release"},
        {[&](ulong t) {
             fromX(XCB_KEY_RELEASE, t);
             fromX(XCB_KEY_PRESS, t + 2);
             keypad6(QEvent::KeyPress, t + 2, false);
         },
         "not marked, its release heard only from the X server (the main window had it)"},
    };
    ulong now = 100000;
    for (const Case& c : cases) {
        const size_t before = Sent().size();
        After(20, [&x11] {
            xcb_focus_out_event_t e{};
            e.response_type = XCB_FOCUS_OUT;
            e.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
            x11.nativeEventFilter("xcb_generic_event_t", &e, nullptr);
        });
        fromX(XCB_KEY_PRESS, now);
        keypad6(QEvent::KeyPress, now, false);
        clock.OnPump({});
        ASSERT_FALSE(heldOn) << c.why << ": the focus change did not end the jog";
        // A jog a repeat started anyway is ended and shows as a failure.
        After(0, [] {});
        for (int i = 0; i < 3; ++i) c.repeat(now += 33);
        clock.OnPump({});
        EXPECT_FALSE(heldOn) << c.why << ": a repeat started a jog";
        EXPECT_EQ(MovesSince(before), (std::vector<std::string>{"M2000000,0,0,0", "Q"})) << c.why;
        ExpectBoardStaysPut();
        // Let go, and pressed again: one jog.
        fromX(XCB_KEY_RELEASE, now += 33);
        keypad6(QEvent::KeyRelease, now, false);
        clock.Advance(1);
        After(20, [&] {
            fromX(XCB_KEY_RELEASE, now + 500);
            keypad6(QEvent::KeyRelease, now + 500, false);
        });
        fromX(XCB_KEY_PRESS, now += 200);
        keypad6(QEvent::KeyPress, now, false);
        clock.OnPump({});
        now += 1000;
        EXPECT_FALSE(heldOn) << c.why << ": the release did not end the new jog";
        EXPECT_EQ(MovesSince(before), (std::vector<std::string>{"M2000000,0,0,0", "Q", "M2000000,0,0,0", "Q"}))
            << c.why;
        ExpectBoardStaysPut();
    }
}

// Whatever the window opens during a jog (a box, a question, the tool-length
// window) opens with the jog stopped: the "Q" goes out first and the board
// stands while the window waits for the operator, who may have let go of the
// key or the button there. The hold ends with it; the key held on after
// the window starts nothing.
TEST_F(Qb710JogDialogTest, AWindowOpenedDuringAJogOpensWithTheJogStopped) {
    gParams.ToolChgUseZ = -1;
    std::vector<std::string> atTheWindow;
    size_t before = 0;
    int windows = 0;
    auto windowOpens = [&] {
        ++windows;
        atTheWindow = MovesSince(before);
        ExpectBoardStaysPut();
    };
    screen.dialogs.onMessage = [&](const RecordedBox&) { windowOpens(); };
    screen.setToolLength.operate = [&](SetToolLengthDialog&) { windowOpens(); };
    struct Case {
        bool mouse;  // a mouse jog on X+, else keypad 6 held
        std::function<void()> opensAWindow;
        std::vector<std::string> atTheWindow, moves;
        const char* why;
    };
    const Case cases[] = {
        {false,
         [&] {
             screen.dialogs.Answer(vbNo);  // not saved in the setup file
             SendKey(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier, 64);
             SendKey(QEvent::KeyPress, Qt::Key_Z, Qt::AltModifier, 52, "z");
             SendKey(QEvent::KeyRelease, Qt::Key_Z, Qt::AltModifier, 52);
             SendKey(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier, 64);
         },
         {"M2000000,0,0,0", "Q"}, {"M2000000,0,0,0", "Q"}, "Alt+Z's box during a key jog"},
        {false, [&] { QTest::mouseClick(dialog.findChild<QPushButton*>("cmdHelp"), Qt::LeftButton); },
         {"M2000000,0,0,0", "Q"}, {"M2000000,0,0,0", "Q"}, "Help's box during a key jog"},
        {true,
         [&] {
             SendKey(QEvent::KeyPress, Qt::Key_T, Qt::NoModifier, 28, "t");
             SendKey(QEvent::KeyRelease, Qt::Key_T, Qt::NoModifier, 28);
         },
         {"V20000", "M2000000,0,0,0", "Q"}, {"V20000", "M2000000,0,0,0", "Q", "Q"},
         "T's tool-length window during a mouse jog (T itself is no jog key: a second stop)"},
    };
    for (const Case& c : cases) {
        windows = 0;
        atTheWindow.clear();
        before = Sent().size();
        ArrowButton* arrow = dialog.Arrow('X', '+');
        After(20, [&] {
            c.opensAWindow();
            if (c.mouse) QTest::mouseRelease(arrow, Qt::LeftButton);
        });
        if (c.mouse) QTest::mousePress(arrow, Qt::LeftButton);
        else SendKey(QEvent::KeyPress, Qt::Key_6, Qt::KeypadModifier, 85, "6");
        clock.OnPump({});
        EXPECT_FALSE(heldOn) << c.why << ": the jog ran on after the window";
        if (!c.mouse) {
            // Still held after the window: its repeats start nothing; then the release.
            After(0, [] {});
            for (const QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
                QKeyEvent e(type, Qt::Key_6, Qt::KeypadModifier, 85, 0, 0, "6");
                e.setTimestamp(7000);
                QApplication::sendEvent(KeyTarget(), &e);
            }
            SendKey(QEvent::KeyRelease, Qt::Key_6, Qt::KeypadModifier, 85);
            clock.OnPump({});
            EXPECT_FALSE(heldOn) << c.why << ": a repeat after the window started a jog";
        }
        EXPECT_EQ(windows, 1) << c.why;
        EXPECT_EQ(atTheWindow, c.atTheWindow) << c.why;
        EXPECT_EQ(MovesSince(before), c.moves) << c.why;
        ExpectBoardStaysPut();
    }
}

// Any key the jog-key assignment can assign jogs: the example setup's "." and
// "," for A+ and A-, a digit of the main keyboard, a keypad operator. While a
// box has the focus, the keys that type a number into it (the main keyboard's
// digits and ".") type there and only stop the machine, as any other key.
TEST_F(Qb710JogDialogTest, EveryAssignedKeyJogsButTypingWinsInABox) {
    gParams.APlusKey = 52;   // "."
    gParams.AMinusKey = 51;  // ","
    gParams.YPlusKey = 2;    // "1"
    gParams.ZMinusKey = 55;  // keypad *
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        quint32 physicalKey;  // X11 key codes
        const char* text;
        const char* focus;
        std::vector<std::string> moves;  // motors X, Z, Y, A
        const char* typed;  // into txtMeasuredMove3, which held "0.01"
        const char* why;
    };
    const Case cases[] = {
        {Qt::Key_Period, Qt::NoModifier, 60, ".", "cmdHelp", {"M0,0,0,10000", "Q"}, "0.01", "\".\" jogs A+"},
        {Qt::Key_Comma, Qt::NoModifier, 59, ",", "cmdHelp", {"M0,0,0,-10000", "Q"}, "0.01", "\",\" jogs A-"},
        {Qt::Key_1, Qt::NoModifier, 10, "1", "optFreeForm", {"M0,0,2000000,0", "Q"}, "0.01", "\"1\" jogs Y+"},
        {Qt::Key_Asterisk, Qt::KeypadModifier, 63, "*", "cmdHelp", {"M0,-2000000,0,0", "Q"}, "0.01",
         "keypad * jogs Z-"},
        {Qt::Key_Period, Qt::NoModifier, 60, ".", "txtMeasuredMove3", {"Q"}, "0.01.", "\".\" types into a box"},
        {Qt::Key_1, Qt::NoModifier, 10, "1", "txtMeasuredMove3", {"Q"}, "0.011", "\"1\" types into a box"},
        {Qt::Key_Asterisk, Qt::KeypadModifier, 63, "*", "txtMeasuredMove3", {"M0,-2000000,0,0", "Q"}, "0.01",
         "keypad * types nothing a box takes: it jogs"},
    };
    auto* box = dialog.findChild<QLineEdit*>("txtMeasuredMove3");
    for (const Case& c : cases) {
        box->setText("0.01");
        W().txtMeasuredMove[3] = "0.01";
        SelectJogDistance(0);
        dialog.Sync();
        dialog.findChild<QWidget*>(c.focus)->setFocus();
        const size_t before = Sent().size();
        After(20, [&] { SendKey(QEvent::KeyRelease, c.key, c.modifiers, c.physicalKey); });
        SendKey(QEvent::KeyPress, c.key, c.modifiers, c.physicalKey, c.text);
        clock.OnPump({});
        // A key that typed ran no hold loop to let it go.
        SendKey(QEvent::KeyRelease, c.key, c.modifiers, c.physicalKey);
        EXPECT_FALSE(heldOn) << c.why << ": the release did not end the jog";
        EXPECT_EQ(MovesSince(before), c.moves) << c.why;
        EXPECT_EQ(box->text().toStdString(), c.typed) << c.why;
        ExpectBoardStaysPut();
    }
}

// During a hold the selection keys still act (keypad - Feed, keypad + Rapid,
// Alt+digit a distance); the free-form jog still ends with the release, even
// when a measured distance has been chosen meanwhile.
TEST_F(Qb710JogDialogTest, TheSelectionKeysActDuringAHold) {
    After(20, [&] {
        SendKey(QEvent::KeyPress, Qt::Key_Minus, Qt::KeypadModifier, 82);
        SendKey(QEvent::KeyRelease, Qt::Key_Minus, Qt::KeypadModifier, 82);
        EXPECT_TRUE(dialog.findChild<QRadioButton*>("optM2P_Feed")->isChecked()) << "keypad - selects Feed";
        SendKey(QEvent::KeyPress, Qt::Key_Plus, Qt::KeypadModifier, 86);
        SendKey(QEvent::KeyRelease, Qt::Key_Plus, Qt::KeypadModifier, 86);
        EXPECT_TRUE(dialog.findChild<QRadioButton*>("optMaxSpeed")->isChecked()) << "keypad + selects Rapid";
        SendKey(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier, 64);
        SendKey(QEvent::KeyPress, Qt::Key_3, Qt::AltModifier, 12);
        SendKey(QEvent::KeyRelease, Qt::Key_3, Qt::AltModifier, 12);
        SendKey(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier, 64);
        EXPECT_TRUE(dialog.findChild<QRadioButton*>("optMM3")->isChecked()) << "Alt+3 selects the third distance";
        SendKey(QEvent::KeyRelease, Qt::Key_6, Qt::KeypadModifier, 85);
    });
    SendKey(QEvent::KeyPress, Qt::Key_6, Qt::KeypadModifier, 85, "6");
    clock.OnPump({});
    EXPECT_FALSE(heldOn) << "the release did not end the jog";
    EXPECT_EQ(MovesSince(first), (std::vector<std::string>{"M2000000,0,0,0", "V20000", "Q"}))
        << "one jog; Rapid sends its speed as it is selected again";
    ExpectBoardStaysPut();
}

TEST_F(Qb710JogDialogTest, EscStopsTheMachineAndLeavesTheWindowOpen) {
    QTest::keyClick(KeyTarget(), Qt::Key_Escape);
    EXPECT_EQ(MovesSince(first), (std::vector<std::string>{"Q"}));
    EXPECT_TRUE(dialog.isVisible());
    // A digit typed into a distance box selects its distance and stops too.
    auto* box = dialog.findChild<QLineEdit*>("txtMeasuredMove3");
    box->setFocus();
    board.Machine().SetCounter(sim::kX, 500);
    QTest::keyClick(box, Qt::Key_X);
    EXPECT_EQ(box->text().toStdString(), "0.01") << "the box takes no letters";
    EXPECT_EQ(Counter(sim::kX), 0) << "X zeroes the X counter";
    const size_t before = Sent().size();
    QTest::keyClick(box, Qt::Key_5);
    EXPECT_EQ(box->text().toStdString(), "0.015");
    EXPECT_TRUE(dialog.findChild<QRadioButton*>("optMM3")->isChecked());
    EXPECT_EQ(MovesSince(before), (std::vector<std::string>{"Q"}));
}

// The window's own moves: Return To Start from X 40, Y 20 (Y, then X, at
// rapid: 2 s and 4 s), and Z to Tool Change Pos from Z 0 up to 30 (3 s).
class WindowMoves : public Qb710JogDialogTest {
protected:
    struct Move {
        const char* button;
        int32_t x, y, z;  // where it starts, in steps
    };
    static constexpr Move kReturnToStart = {"cmdReturnToStart", 80000, 40000, 0};
    static constexpr Move kZToToolChange = {"cmdZToolChgPos", 0, 0, 0};
    void SetUp() override {
        Qb710JogDialogTest::SetUp();
        gLink.ControllerStatus = 4;  // started: Init As Start loads the counters
        gParams.ToolChgUseZ = -1;
        gParams.ToolChgClearance = 30;
        W().cmdZToolChgPosVisible = true;
        dialog.Sync();
    }
    void TearDown() override {
        // Qt Test remembers a button left down.
        QTest::mouseRelease(dialog.Arrow('X', '+'), Qt::LeftButton);
        Qb710JogDialogTest::TearDown();
    }
    void Click(const char* name) { QTest::mouseClick(dialog.findChild<QPushButton*>(name), Qt::LeftButton); }
    // The window again as the operator opens it, after a case closed it.
    void OpenAgainIfClosed() {
        if (W().Loaded) return;
        ASSERT_TRUE(LoadQb710Jog());
        dialog.Sync();
        dialog.show();
    }
    // Starts `move` and, a second into it, does `act`, then `letGo` 20 pumps
    // later. A hold that `act` started and `letGo` did not end is let go of
    // 200 pumps on, and noted in heldOn.
    void During(const Move& move, std::function<void()> act, std::function<void()> letGo = {}) {
        PlaceAt(move.x, move.y, move.z);
        tried = false;
        heldOn = false;
        int at = 0;
        clock.OnPump([=, this, &at] {
            QApplication::processEvents();
            sim::Qb710Machine& m = board.Machine();
            const int64_t travel = std::abs(m.Counter(sim::kX) - move.x) + std::abs(m.Counter(sim::kY) - move.y) +
                                   std::abs(m.Counter(sim::kZ) - move.z);
            if (!tried && m.Moving() && travel >= 20000) {
                tried = true;
                at = clock.PumpCount();
                act();
            }
            if (tried && letGo && clock.PumpCount() == at + 20) letGo();
            if (tried && clock.PumpCount() >= at + 200 && (W().KeyJogActive || !W().ArrowsEnabled)) {
                heldOn = true;
                ReleaseHeldKeysAndButtons();
            }
        });
        Click(move.button);
        clock.OnPump({});
    }
    // The commands that move the machine, stop it or load its counters.
    std::vector<std::string> MovesAndLoadsSince(size_t from) const {
        std::vector<std::string> out;
        for (const std::string& c : MovesSince(from))
            if (c[0] == 'M' || c[0] == 'L' || c[0] == 'Q') out.push_back(c);
        return out;
    }
    bool tried = false;
};

// While the window's Return To Start or Z to Tool Change Pos moves the
// machine, a jog key, an arrow, the zeroing key and the buttons that move the
// machine or load its counters start nothing and load nothing, neither then
// nor once the move has ended, which ends where it would have.
TEST_F(WindowMoves, AMoveOfTheWindowOwnsTheMachineUntilItEnds) {
    struct Try {
        const char* what;
        std::function<void()> act, letGo;
    };
    const Try tries[] = {
        {"nothing", [] {}, {}},
        {"keypad 6, a jog key", [&] { SendKey(QEvent::KeyPress, Qt::Key_6, Qt::KeypadModifier, 85, "6"); },
         [&] { SendKey(QEvent::KeyRelease, Qt::Key_6, Qt::KeypadModifier, 85); }},
        {"the X+ arrow", [&] { QTest::mousePress(dialog.Arrow('X', '+'), Qt::LeftButton); },
         [&] { QTest::mouseRelease(dialog.Arrow('X', '+'), Qt::LeftButton); }},
        {"X, which zeroes the X counter",
         [&] {
             SendKey(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, 53, "x");
             SendKey(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, 53);
         },
         {}},
        {"Init As Start", [&] { Click("cmdInitAsStart"); }, {}},
        {"Return To Start", [&] { Click("cmdReturnToStart"); }, {}},
        {"Z to Tool Change Pos", [&] { Click("cmdZToolChgPos"); }, {}},
    };
    const struct {
        Move move;
        std::vector<int32_t> end;  // counters X, Y, Z
    } moves[] = {{kReturnToStart, {0, 0, 0}}, {kZToToolChange, {0, 0, 60000}}};
    for (const auto& m : moves) {
        std::vector<std::string> undisturbed;
        for (const Try& t : tries) {
            SCOPED_TRACE(std::string(m.move.button) + ", " + t.what + " during it");
            const size_t before = Sent().size();
            During(m.move, t.act, t.letGo);
            EXPECT_TRUE(tried) << "the move ran long enough";
            EXPECT_FALSE(heldOn) << "a jog started in the middle of the move";
            const std::vector<std::string> moved = MovesAndLoadsSince(before);
            if (undisturbed.empty()) undisturbed = moved;
            EXPECT_EQ(moved, undisturbed);
            EXPECT_EQ((std::vector<int32_t>{Counter(sim::kX), Counter(sim::kY), Counter(sim::kZ)}), m.end);
            ExpectBoardStaysPut();
        }
    }
}

// What stops the machine in the window stops its own move whole: a key that
// is no jog key, and Exit, in the first (Y) leg of a Return To Start, send
// the stop at once, and no further leg follows; a box it opens (Help) waits
// with the machine standing.
TEST_F(WindowMoves, WhatStopsTheMachineStopsTheWindowsMoveWhole) {
    bool standingAtTheBox = false;
    screen.dialogs.onMessage = [&](const RecordedBox&) { standingAtTheBox = !board.Machine().Moving(); };
    const struct {
        const char* what;
        std::function<void()> act;
        bool closes;
    } cases[] = {
        {"Esc",
         [&] {
             SendKey(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, 9);
             SendKey(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier, 9);
         },
         false},
        {"Help", [&] { Click("cmdHelp"); }, false},
        {"Exit", [&] { Click("cmdExit"); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenAgainIfClosed();
        standingAtTheBox = false;
        size_t stopAt = 0;
        const size_t before = Sent().size();
        During(kReturnToStart, [&] {
            stopAt = Sent().size();
            c.act();
        });
        ASSERT_TRUE(tried);
        ASSERT_LT(stopAt, Sent().size());
        EXPECT_EQ(Sent()[stopAt], "Q") << "the stop is the first thing the board gets";
        const std::vector<std::string> moved = MovesAndLoadsSince(before);
        EXPECT_EQ(std::count_if(moved.begin(), moved.end(), [](const std::string& m) { return m[0] == 'M'; }),
                  c.closes ? 2 : 1)
            << "one leg (and the closing's move of no steps)";
        EXPECT_EQ(Counter(sim::kX), kReturnToStart.x) << "the X leg never started";
        EXPECT_GT(Counter(sim::kY), 0);
        if (std::string(c.what) == "Help") { EXPECT_TRUE(standingAtTheBox); }
        EXPECT_EQ(W().Loaded, !c.closes);
        ExpectBoardStaysPut();
    }
}

// Exit or the close box during Return To Start: the return is stopped at
// once, and the window's closing steps (the unload's move of no steps and
// its counter reads) talk to the board only once the stopped return has
// made its own stop and loaded its counters.
TEST_F(WindowMoves, ExitDuringReturnToStartClosesOnceTheStoppedReturnHasEnded) {
    const struct {
        const char* what;
        std::function<void(Qb710JogDialog&)> close;
    } cases[] = {
        {"Exit", [this](Qb710JogDialog&) { Click("cmdExit"); }},
        {"the close box", [](Qb710JogDialog& window) { window.close(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenAgainIfClosed();
        size_t stopAt = 0;
        bool openAfterTheClose = false;
        During(kReturnToStart, [&] {
            stopAt = Sent().size();
            c.close(dialog);
            openAfterTheClose = W().Loaded;
        });
        ASSERT_TRUE(tried);
        ASSERT_LT(stopAt, Sent().size());
        const std::vector<std::string> after = MovesSince(stopAt);
        EXPECT_EQ(after[0], "Q") << "the stop is the first thing the board gets";
        EXPECT_TRUE(openAfterTheClose) << "the window waits for the stopped return";
        const auto lastLoad = std::find_if(after.rbegin(), after.rend(), [](const std::string& m) {
                                  return m[0] == 'L';
                              }).base();
        ASSERT_NE(lastLoad, after.begin()) << "the stopped return loads its counters";
        const auto closingMove = std::find(after.begin(), after.end(), "M0,0,0,0");
        ASSERT_NE(closingMove, after.end()) << "the window's closing steps ran";
        EXPECT_GE(closingMove, lastLoad) << "the closing move went out in the middle of the stopped return: "
                                         << ::testing::PrintToString(after);
        EXPECT_EQ(std::count_if(after.begin(), lastLoad, [](const std::string& m) { return m[0] == 'M'; }), 0)
            << "nothing moves before the return has ended";
        EXPECT_FALSE(W().Loaded);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_FALSE(W().ButtonMoveRunning);
        EXPECT_EQ(Counter(sim::kX), kReturnToStart.x) << "the X leg never started";
        ExpectBoardStaysPut();
    }
}

// Return To Start leaves the special operation as the window was opened
// under: the main window's Jog (1), or a probe window's Jog button or a run's
// M66 (none, 0), which would otherwise stay marked as a jog once the window
// has closed, and hold the toolbar, the probe searches and the exit.
TEST_F(WindowMoves, AReturnToStartLeavesTheSpecialOperationAsTheWindowWasOpened) {
    for (const int32_t openedUnder : {1, 0}) {
        SCOPED_TRACE(openedUnder);
        gMotion.SpecialOp = openedUnder;
        During(kReturnToStart, [] {});
        EXPECT_EQ(Counter(sim::kX), 0) << "the return went all the way";
        EXPECT_EQ(gMotion.SpecialOp, openedUnder);
        EXPECT_FALSE(W().ButtonMoveRunning);
    }
}

// Space on the button that started the window's move (the clicked button has
// the focus) stops the move and does nothing more: neither its release, let
// go at once or late, nor its repeats while it is held (marked by Qt, or left
// as plain release-press pairs on a busy machine, which the keyboard's clock
// tells) click that button again or start anything. Clicked again afterwards,
// the button works its move out from where the board stopped, not from the
// last poll before the stop: it ends exactly where it ends undisturbed.
TEST_F(WindowMoves, AKeyThatStopsAMoveOfTheWindowStartsNone) {
    constexpr quint32 kSpace = 65;  // the X11 code of the key
    const struct {
        const char* what;
        int markedRepeats, plainRepeats;
    } holds[] = {
        {"Space pressed and let go", 0, 0},
        {"Space held, repeating", 8, 0},
        {"Space held on a busy machine, its repeats unmarked", 0, 8},
    };
    const struct {
        Move move;
        std::vector<int32_t> end;  // counters X, Y, Z
    } moves[] = {{kReturnToStart, {0, 0, 0}}, {kZToToolChange, {0, 0, 60000}}};
    // On the keyboard's clock (milliseconds): a held key's repeat is a release
    // and a press at one moment of it.
    quint64 keyboardTime = 1000;
    auto key = [this, &keyboardTime](QEvent::Type type, bool repeat) {
        QKeyEvent e(type, Qt::Key_Space, Qt::NoModifier, kSpace, 0, 0, " ", repeat);
        e.setTimestamp(keyboardTime);
        QApplication::sendEvent(KeyTarget(), &e);
    };
    for (const auto& m : moves) {
        for (const auto& h : holds) {
            SCOPED_TRACE(std::string(m.move.button) + ", " + h.what);
            auto* button = dialog.findChild<QPushButton*>(m.move.button);
            button->setFocus();
            size_t stopAt = 0;
            During(m.move, [&] {
                EXPECT_EQ(KeyTarget(), button);
                stopAt = Sent().size();
                keyboardTime += 1000;
                key(QEvent::KeyPress, false);
            });
            ASSERT_TRUE(tried);
            for (int i = 0; i < h.markedRepeats; ++i) {
                keyboardTime += 33;
                key(QEvent::KeyRelease, true);
                key(QEvent::KeyPress, true);
            }
            for (int i = 0; i < h.plainRepeats; ++i) {
                keyboardTime += 33;
                key(QEvent::KeyRelease, false);
                key(QEvent::KeyPress, false);
            }
            keyboardTime += 100;
            key(QEvent::KeyRelease, false);
            const std::vector<std::string> after = MovesAndLoadsSince(stopAt);
            ASSERT_FALSE(after.empty());
            EXPECT_EQ(after[0], "Q") << "the key stops the move";
            EXPECT_EQ(std::count_if(after.begin(), after.end(), [](const std::string& c) { return c[0] == 'M'; }), 0)
                << "nothing moved after the stop: " << ::testing::PrintToString(after);
            EXPECT_FALSE(button->isDown()) << "the button the press held down is up again";
            ExpectBoardStaysPut();
            EXPECT_NE((std::vector<int32_t>{Counter(sim::kX), Counter(sim::kY), Counter(sim::kZ)}), m.end)
                << "the move was stopped short of its end";

            clock.Advance(1);
            Click(m.move.button);
            EXPECT_EQ((std::vector<int32_t>{Counter(sim::kX), Counter(sim::kY), Counter(sim::kZ)}), m.end)
                << "clicked again, the move goes from where the board stopped to its end";
            ExpectBoardStaysPut();
        }
    }
}

TEST_F(Qb710JogDialogTest, TheCloseBoxRunsTheClosingSteps) {
    dialog.close();
    EXPECT_FALSE(gManual.qb710Jog.Loaded);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(MovesSince(first), (std::vector<std::string>{"Q", "J0", "M0,0,0,0"}));
}

// A termination signal with the jog window open, idle, during a held key's
// jog, during a measured mouse jog, and opened by a run's M66 with the
// spindle on (the signal switches it off, and the closing would ask whether
// to go on with the run in that state): the window closes as its close box closes it and its modal loop
// ends, so that the program can end. Its closing asks nothing, sends no move
// (not even the unload's move of no steps) and switches nothing on, and the
// board moves no more.
TEST_F(Qb710JogDialogTest, ATerminationSignalClosesTheWindowWhateverItDoes) {
    dialog.hide();
    struct Case {
        const char* what;
        bool jogging;                                // the signal comes during the jog `start` begins
        std::function<void(Qb710JogDialog&)> start;  // once the window is up
        bool m66 = false;                            // opened by a run's M66, the spindle on
    };
    const Case cases[] = {
        {"idle", false, [](Qb710JogDialog&) {}},
        {"a held key's jog", true,
         [](Qb710JogDialog& window) {
             QKeyEvent press(QEvent::KeyPress, Qt::Key_6, Qt::KeypadModifier, 85, 0, 0, "6");
             QApplication::sendEvent(&window, &press);
         }},
        {"a measured mouse jog", true,
         [this](Qb710JogDialog& window) {
             Measured(1, "50.0");  // ten seconds at the rapid rate; the point spares the question
             window.Sync();
             QTest::mousePress(window.Arrow('X', '+'), Qt::LeftButton);
         }},
        {"a run's M66 with the spindle on", false, [](Qb710JogDialog&) {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ForgetTheSignal();
        gMotion.SpecialOp = 1;  // the main window's Jog
        gInterp.MCode = c.m66 ? 66 : 0;
        gInterp.ProgramRunning = c.m66 ? -1 : 0;
        gMachine.SpindleState = c.m66 ? 1 : 0;
        board.Machine().SetCounter(sim::kX, 0);
        dialogs.Clear();
        Qb710JogDialog window(nullptr);
        EndSignalCloser closer;
        signalled = movingThen = false;
        const auto signal = [&] {
            SignalNow(SIGTERM);
            closer.Start();
        };
        QTimer::singleShot(0, &window, [&] {
            if (c.jogging) After(20, signal);
            c.start(window);
            if (!c.jogging) signal();
        });
        const ModalGuard guard;
        window.Run();
        clock.OnPump({});
        QTest::mouseRelease(window.Arrow('X', '+'), Qt::LeftButton);

        ASSERT_TRUE(signalled);
        EXPECT_EQ(movingThen, c.jogging) << "the signal came during the jog";
        EXPECT_FALSE(guard.hung) << "the window stayed open after the signal";
        EXPECT_FALSE(W().Loaded);
        EXPECT_TRUE(dialogs.Messages().empty()) << dialogs.Messages().front().text;
        ExpectNoMoveAndNothingSwitchedOn(Sent(), atSignal);
        ExpectBoardStaysPut();
    }
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

// A held key repeats as release-press pairs: the key-state table the hold
// loops read keeps it down until the real release.
TEST(KeyStateTable, RepeatedKeysStayHeldUntilTheRealRelease) {
    gPlatform = PlatformState{};
    const struct {
        QEvent::Type type;
        bool autoRepeat;
        bool heldAfter;
        const char* why;
    } steps[] = {
        {QEvent::KeyPress, false, true, "pressed"},
        {QEvent::KeyRelease, true, true, "a repeat's release"},
        {QEvent::KeyPress, true, true, "a repeat's press"},
        {QEvent::KeyRelease, false, false, "let go"},
    };
    for (const auto& s : steps) {
        QKeyEvent e(s.type, Qt::Key_J, Qt::NoModifier, "j", s.autoRepeat);
        RecordKeyEvent(e);
        EXPECT_EQ(GetKeyState('J') < 0, s.heldAfter) << s.why;
    }
    gPlatform = PlatformState{};
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

// The shipped setup holds the distances in the order of the options'
// captions: the option captioned "0.001" moves 0.001, not 1.
TEST_F(JogFixture, TheShippedSetupJogsTheDistancesTheCaptionsName) {
    ASSERT_TRUE(LoadSetupFile(std::string(QV_TEST_DATA_DIR) + "/../examples/QB710-COM1.qvs"));
    gLink.QB710InUse = 1;
    ASSERT_TRUE(LoadQb710Jog());
    Qb710JogDialog dialog(nullptr);
    dialog.Sync();
    for (int i = 1; i <= 6; ++i) {
        const QString caption = dialog.findChild<QRadioButton*>(QString("optMM%1").arg(i))->text();
        const QString box = dialog.findChild<QLineEdit*>(QString("txtMeasuredMove%1").arg(i))->text();
        EXPECT_EQ(box.toDouble(), caption.toDouble()) << "option " << i << " captioned " << caption.toStdString();
    }
}

TEST_F(JogFixture, TheJogWindowStandsLeftOfTheMainWindowsReadout) {
    ASSERT_TRUE(LoadQb710Jog());
    QWidget main;
    main.setGeometry(600, 40, 900, 600);
    auto* caption = new QLabel("X", &main);
    caption->setObjectName("Label1");
    caption->move(500, 30);
    main.show();
    Qb710JogDialog dialog(&main);
    dialog.Sync();
    dialog.PlaceBesideReadout();
    const QRect frame = dialog.frameGeometry();
    const int screenHeight = main.screen()->geometry().height();
    EXPECT_EQ(frame.left(), std::max(1, main.frameGeometry().left() + 500 - frame.width() - 20));
    EXPECT_EQ(frame.top(), (screenHeight - frame.height()) / 2);
}

}  // namespace
}  // namespace qv::test
