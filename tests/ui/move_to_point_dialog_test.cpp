// The Move To Point window on the screen, offscreen, against the in-process board.
#include "app/manual/ui/move_to_point_dialog.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace qv::test
