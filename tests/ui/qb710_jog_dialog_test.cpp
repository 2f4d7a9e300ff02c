// The QB710 jog window on the screen, offscreen, against the in-process board:
// the arrows jog while the mouse holds them, the jog keys while they are held.
#include "app/manual/ui/qb710_jog_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "app/manual/qb710_jog_window.h"
#include "app/manual/ui/arrow_button.h"
#include "app/ui/qt_keys.h"
#include "tests/manual/jog_fixture.h"

namespace qv::test {
namespace {

class Qb710JogDialogTest : public JogFixture {
protected:
    void SetUp() override {
        JogFixture::SetUp();
        gManual.jog = JogMemory{};
        gManual.qb710Jog = Qb710JogWindow{};
        gParams.XPlusKey = 77;  // keypad 6
        gParams.XMovingElement = gParams.YMovingElement = gParams.ZMovingElement = 1;
        ASSERT_TRUE(LoadQb710Jog());
        dialog.Sync();
        dialog.show();
        first = Sent().size();
    }
    void TearDown() override {
        clock.OnPump({});
        JogFixture::TearDown();
    }
    // Lets Qt run on every pump of the jog loops and does `step` once, after `pumps` pumps.
    void After(int pumps, std::function<void()> step) {
        const int at = clock.PumpCount() + pumps;
        clock.OnPump([=, this, done = false]() mutable {
            QApplication::processEvents();
            if (!done && clock.PumpCount() >= at) {
                done = true;
                step();
            }
        });
    }
    // Where the window system delivers a key: the focused control, else the window.
    QWidget* KeyTarget() {
        QWidget* f = QApplication::focusWidget();
        return f && f->window() == &dialog ? f : &dialog;
    }
    Qb710JogDialog dialog{nullptr};
    size_t first = 0;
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

TEST_F(Qb710JogDialogTest, TheCloseBoxRunsTheClosingSteps) {
    dialog.close();
    EXPECT_FALSE(gManual.qb710Jog.Loaded);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(MovesSince(first), (std::vector<std::string>{"Q", "J0", "M0,0,0,0"}));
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
