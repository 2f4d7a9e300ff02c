/*
 * Drives the real spindle speed window through its widgets, once to OK and once to Cancel, and
 * checks what each leaves in the dialog object and the global machine state.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "app/machine/drive_state.h"
#include "app/machine/spindle_speed_dialog.h"
#include "app/machine/state.h"
#include "app/machine/ui/spindle_speed_window.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"

namespace qv {
namespace {

TEST(SpindleSpeedWindow, ShowsTheLastSpeedAndTakesTheOperatorsChoice) {
    test::ResetProgramState();
    test::RecordingScreen screen;
    SpindleSpeedWindow window;
    EXPECT_EQ(window.windowTitle(), "Spindle Control");
    EXPECT_TRUE(window.okButton()->isDefault());
    gDrives.LastSpindleRPM = 1500;
    SpindleSpeedDialog d;
    d.Load();
    QString shown;
    bool forwardAtOpen = false;
    // Queued before ShowModal, which returns only once the window is closed: the zero timer fires
    // inside its event loop and plays the operator.
    QTimer::singleShot(0, &window, [&] {
        shown = window.speed()->text();
        forwardAtOpen = window.forward()->isChecked();
        window.reverse()->click();
        // With the old text selected, typing replaces it; otherwise the digits would join the 1500
        // already there.
        window.speed()->selectAll();
        QTest::keyClicks(window.speed(), "2400");
        window.okButton()->click();
    });
    window.ShowModal(d);
    EXPECT_EQ(shown, "1500");
    EXPECT_TRUE(forwardAtOpen);
    EXPECT_EQ(d.txtSpecRpm, "2400");
    EXPECT_EQ(gMachine.SpindleState, 2);

    // Clears the 2 left by OK, so a direction applied on Cancel would show.
    gMachine.SpindleState = 0;
    QTimer::singleShot(0, &window, [&] { window.cancelButton()->click(); });
    d.Load();
    window.ShowModal(d);
    EXPECT_EQ(gMachine.SpindleState, 0) << "Cancel changes nothing";
    test::ResetProgramState();
}

}  // namespace
}  // namespace qv
