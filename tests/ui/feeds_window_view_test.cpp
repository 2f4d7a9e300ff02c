/*
 * Drives the cutting speed window through one operator session against a fixture database in a
 * temporary folder. The model is loaded first, the view is shown on it, and from then on the test
 * acts on the widgets and reads the results back from them. The steps build on one another, so
 * their order matters.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/ui/select_all_line_edit.h"
#include "app/wizards/feeds_window.h"
#include "app/wizards/ui/feeds_window_view.h"
#include "tests/support/recording_screen.h"
#include "tests/support/temp_folder.h"
#include "tests/wizards/feeds_fixture.h"

namespace qv {
namespace {

TEST(FeedsWindowView, ShowsTheCascadeAndForwardsTheOperatorsWork) {
    test::TempFolder folder;
    test::RecordingScreen screen;
    test::WriteFeedsFixture(folder.File(kMaterialDbName));
    CuttingSpeedState state;
    CuttingSpeedWindow model(state);
    model.Load();
    FeedsWindowView view;
    view.Show(model);
    EXPECT_EQ(view.windowTitle(), "Cutting Speeds and Feeds");
    EXPECT_EQ(view.list(0)->currentText(), "Aluminum");
    EXPECT_EQ(view.list(1)->currentText(), "2024");
    EXPECT_EQ(view.list(4)->count(), 2);
    EXPECT_EQ(view.recommendedSpeed()->text(), "500");
    EXPECT_EQ(view.cuttingSpeed()->text(), "500");
    EXPECT_EQ(view.feedPerTooth()->text(), "0.003 to 0.004 ipt");
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(view.editorButton(i)->isEnabled());

    // The operator picks the carbide tool, the face mill, then types and computes.
    view.list(4)->setCurrentIndex(1);
    // setCurrentIndex alone does not emit activated, which Qt keeps for a choice made by the user,
    // so the test emits it to stand for the operator's pick.
    emit view.list(4)->activated(1);
    EXPECT_EQ(view.recommendedSpeed()->text(), "900");
    view.mill(1)->click();
    EXPECT_EQ(view.teeth()->text(), "10");
    EXPECT_EQ(view.list(4)->count(), 1);
    EXPECT_EQ(view.recommendedSpeed()->text(), "800");
    view.cuttingSpeed()->clear();
    QTest::keyClicks(view.cuttingSpeed(), "250");
    view.diameter()->clear();
    QTest::keyClicks(view.diameter(), "12.7");
    view.millimeters()->click();
    view.computeSpeed()->click();
    // 250 ft/min on a 12.7 mm (0.5 in) cutter gives 250 * 12 / (pi * 0.5) = 1909.9, shown as 1910.
    // Read as inches, the same diameter would give about 75 rpm, so this also proves that the
    // millimeter option counts.
    EXPECT_EQ(view.spindleSpeedResult()->text(), "1910 rpm");
    EXPECT_EQ(view.spindleSpeed()->text(), "1910");
    EXPECT_TRUE(screen.dialogs.Messages().empty());

    // A category whose table has no condition disables that list and its label.
    emit view.list(0)->activated(6);
    EXPECT_EQ(view.list(1)->currentText(), "Acetal");
    EXPECT_FALSE(view.list(2)->isEnabled());
    EXPECT_FALSE(view.listLabel(2)->isEnabled());

    view.close();
    EXPECT_FALSE(model.loaded);
}

}  // namespace
}  // namespace qv
