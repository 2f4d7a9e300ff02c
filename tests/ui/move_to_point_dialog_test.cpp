// The Move To Point window on the screen, offscreen, against the in-process board.
#include "app/manual/ui/move_to_point_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/manual/move_to_point.h"
#include "tests/manual/jog_fixture.h"

namespace qv::test {
namespace {

class Move2PointDialogTest : public JogFixture {};

TEST_F(Move2PointDialogTest, TypedDistancesMoveTheBoardAndEscPutsTheFeedBack) {
    gManual.MoveToPointMode = 0;
    gInterp.FeedRate = 0.25f;
    Move2PointDialog dialog(nullptr);
    LoadMove2Point();
    Move2PointActivate();
    dialog.Sync();
    dialog.show();
    EXPECT_TRUE(dialog.findChild<QRadioButton*>("optRelative")->isChecked());
    EXPECT_EQ(dialog.findChild<QLineEdit*>("txtM2P_feedrate")->text().toStdString(), "10");

    QTest::mouseClick(dialog.findChild<QLineEdit*>("txtM2P_feedrate"), Qt::LeftButton);
    EXPECT_TRUE(dialog.findChild<QRadioButton*>("optM2P_Feed")->isChecked()) << "a click on the feed selects it";
    auto* x = dialog.findChild<QLineEdit*>("txtXdist");
    x->selectAll();
    QTest::keyClicks(x, "0.5");
    dialog.findChild<QPushButton*>("cmdAccept")->click();
    EXPECT_EQ(Counter(sim::kX), 1000);
    EXPECT_FLOAT_EQ(gInterp.FeedRate, 10.0f / 60);
    ExpectBoardStaysPut();

    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(gInterp.FeedRate, 0.25f);
}

// Space during the move pauses it (the operator goes on at once), and does
// nothing more: held on, its repeats pause nothing again, and its release
// once the move has ended does not click Accept (which has the focus) into a
// second move. The move ends where it was sent, one distance away.
TEST_F(Move2PointDialogTest, AKeyThatPausedTheMoveStartsNoOther) {
    gManual.MoveToPointMode = 0;
    Move2PointDialog dialog(nullptr);
    LoadMove2Point();
    Move2PointActivate();
    dialog.Sync();
    dialog.show();
    auto* x = dialog.findChild<QLineEdit*>("txtXdist");
    x->selectAll();
    QTest::keyClicks(x, "2");
    auto* accept = dialog.findChild<QPushButton*>("cmdAccept");
    QApplication::setActiveWindow(&dialog);
    accept->setFocus();
    auto key = [&](QEvent::Type type, bool repeat) {
        QKeyEvent e(type, Qt::Key_Space, Qt::NoModifier, 65, 0, 0, " ", repeat);
        QApplication::sendEvent(dialog.focusWidget(), &e);
    };
    screen.keyPause.Script({RecordingKeyPauseView::Act::Continue});
    bool pressed = false;
    clock.OnPump([&] {
        if (pressed || !board.Machine().Moving() || Counter(sim::kX) < 1000) return;
        pressed = true;
        key(QEvent::KeyPress, false);
        for (int i = 0; i < 4; ++i) {
            key(QEvent::KeyRelease, true);
            key(QEvent::KeyPress, true);
        }
    });
    QTest::mouseClick(accept, Qt::LeftButton);
    clock.OnPump({});
    ASSERT_TRUE(pressed) << "the move ran long enough";
    EXPECT_EQ(screen.keyPause.shown.size(), 1u) << "one pause, by the press";
    for (int i = 0; i < 4; ++i) {
        key(QEvent::KeyRelease, true);
        key(QEvent::KeyPress, true);
    }
    key(QEvent::KeyRelease, false);
    EXPECT_EQ(screen.keyPause.shown.size(), 1u);
    EXPECT_EQ(Counter(sim::kX), 4000) << "one move of 2";
    ExpectBoardStaysPut();
    dialog.findChild<QPushButton*>("cmdExit")->click();
}

}  // namespace
}  // namespace qv::test
