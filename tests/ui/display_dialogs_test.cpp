/*
 * Drives the grid and material size windows through their real widgets and checks what reaches the
 * program's settings. Each case loads a dialog object, queues the operator's clicks and hands the
 * dialog to the window's ShowModal, which returns once Accept or Cancel closes it. What the
 * widgets show is noted during the clicks, and the stored settings are checked afterwards. One
 * window serves two dialogs in turn, so the second showing must follow the newly loaded values.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "app/config/state.h"
#include "app/display/grid_dialog.h"
#include "app/display/state.h"
#include "app/display/ui/grid_dialog_window.h"
#include "app/display/ui/material_size_window.h"
#include "app/mainwin/material_size.h"
#include "app/ui/select_all_line_edit.h"
#include "tests/support/example_mill.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"
#include "tests/support/test_clock.h"

namespace qv {
namespace {

class DisplayDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        test::ResetProgramState();
        test::UseExampleMill();
        gParams.ShowGrid = 1;
        // A view of 12 by 8 on 600 by 400 pixels: 50 pixels to the unit both ways.
        WorkAreaGeometry& g = gDisplay.WorkArea;
        g.ViewXMax = 12;
        g.ViewYMax = 8;
        g.ViewPixWidth = 600;
        g.ViewPixHeight = 400;
    }
    test::TestClock clock;
    test::RecordingScreen screen;
};

TEST_F(DisplayDialogs, GridWindowStoresAUserGrid) {
    GridDialogWindow window;
    EXPECT_EQ(window.windowTitle(), "Grid");
    EXPECT_EQ(window.acceptButton()->text(), "&Accept");
    GridDialog d;
    d.Load();
    bool stepsGreyed = false, stepsOpen = false;
    // Queued before ShowModal, which blocks; the clicks run inside its loop.
    QTimer::singleShot(0, &window, [&] {
        stepsGreyed = !window.minorGrid()->isEnabled();
        window.userGrid()->click();
        stepsOpen = window.minorGrid()->isEnabled();
        // Emptied first, since typed keys are inserted into the text already there.
        window.minorGrid()->clear();
        QTest::keyClicks(window.minorGrid(), "0.25");
        window.acceptButton()->click();
    });
    window.ShowModal(d);
    EXPECT_TRUE(stepsGreyed);
    EXPECT_TRUE(stepsOpen);
    EXPECT_EQ(gParams.AutoGrid, 0);
    // 0.25 is exact in binary, so the float can be compared for equality.
    EXPECT_EQ(gParams.MinorGrid, 0.25f);
    EXPECT_EQ(gParams.SetupChanged, -1);
    EXPECT_FALSE(window.isVisible());

    // Unticking the grid greys everything; Cancel stores nothing.
    GridDialog again;
    again.Load();
    bool optionsGreyed = false;
    QTimer::singleShot(0, &window, [&] {
        window.showGrid()->click();
        optionsGreyed = !window.autoGrid()->isEnabled() && !window.userGrid()->isEnabled();
        window.cancelButton()->click();
    });
    window.ShowModal(again);
    EXPECT_TRUE(optionsGreyed);
    // Still the 1 from SetUp, although the box was unticked before Cancel.
    EXPECT_EQ(gParams.ShowGrid, 1);
}

TEST_F(DisplayDialogs, MaterialWindowRefusesAnEmptyWidthForARoundBlank) {
    MaterialSizeWindow window;
    EXPECT_EQ(window.windowTitle(), "Material Size");
    MaterialSizeDialog d;
    d.Load();
    bool widthHidden = false;
    QString label;
    QTimer::singleShot(0, &window, [&] {
        window.circle()->click();
        // Asked while the window is open: once it closes, its children all count as not visible
        // and the check would prove nothing.
        widthHidden = !window.width()->isVisible();
        label = window.lengthLabel()->text();
        window.width()->clear();
        window.acceptButton()->click();  // refused: the dialog stays
        window.cancelButton()->click();
    });
    window.ShowModal(d);
    EXPECT_TRUE(widthHidden);
    EXPECT_EQ(label, "Diameter of Circle");
    // The one message is the refusal of the first Accept; Cancel then closes the window, and the
    // circle chosen in it is not stored.
    ASSERT_EQ(screen.dialogs.Messages().size(), 1u);
    EXPECT_EQ(gParams.CircularPart, 0);

    MaterialSizeDialog again;
    again.Load();
    QTimer::singleShot(0, &window, [&] {
        window.height()->setText("5");
        window.zOrigin(1)->click();
        window.acceptButton()->click();
    });
    window.ShowModal(again);
    EXPECT_EQ(gParams.PartDimZ, 5);
    EXPECT_EQ(gParams.ZOrigin, -1);
    // Laid out again: the new height chose the ruler's steps.
    EXPECT_EQ(gDisplay.ZMajorGrid, 5);
    EXPECT_EQ(gDisplay.GridDirty, 0);
}

}  // namespace
}  // namespace qv
