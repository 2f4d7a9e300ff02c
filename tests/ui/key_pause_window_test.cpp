/*
 * Checks the pause window's layout, then takes it through two modal pauses in a single test. Each
 * pause is worked by a zero-delay single shot queued before ShowKeyPause, since that call returns
 * only once the window has closed. The callback copies what it sees into locals for the
 * expectations after the call. The second pause runs on the state the first one left, so their
 * order matters.
 */
#include "app/interp/ui/key_pause_window.h"
#include "app/link/stopping_keys.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/link/state.h"
#include "app/screen.h"
#include "tests/support/installed.h"
#include "tests/support/program_state.h"

namespace qv {
namespace {

// Each option's caption shows whole in this system's font, inside the box.
TEST(KeyPauseWindow, CaptionsShowWhole) {
    KeyPauseWindow window;
    for (QCheckBox* box : window.findChildren<QCheckBox*>()) {
        EXPECT_GE(box->width(), box->sizeHint().width()) << box->text().toStdString();
        // right() is the box's last pixel column: in a window 300 wide it may be 292 at most.
        EXPECT_LE(box->geometry().right(), window.width() - 8) << box->text().toStdString();
    }
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (label->text().isEmpty()) continue;
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
    }
}

TEST(KeyPauseWindow, ShowsTheDialogAndForwardsItsButtonsAndKeys) {
    test::ResetProgramState();
    gDisplay.GraphicsMode = 1;
    gInterp.ProgramRunning = -1;
    gInterp.KeyPauseOption2 = -1;
    KeyPauseWindow window;
    test::Installed installed(gScreen.keyPause, window);

    // A program pause: the operator ticks the canned-cycle option and continues.
    bool timerRunning = false, skipTicked = false, focusInCatch = false;
    QString title, label1, stop;
    QTimer::singleShot(0, &window, [&] {
        title = window.windowTitle();
        label1 = window.label1()->text();
        stop = window.stopButton()->text();
        timerRunning = window.timer()->isActive() && window.timer()->interval() == 100;
        skipTicked = window.skipCommentsBox()->isChecked();
        focusInCatch = window.focusWidget() == window.keyCatch();
        window.cannedCycleBox()->setChecked(true);
        window.continueButton()->click();
    });
    ShowKeyPause();
    EXPECT_EQ(title, "System Message");
    EXPECT_EQ(label1, " <PROGRAM PAUSE>");
    EXPECT_EQ(stop, "Stop &Program");
    EXPECT_TRUE(timerRunning);
    EXPECT_TRUE(skipTicked);
    EXPECT_TRUE(focusInCatch);
    // -1 is this flag's true. Only the ticked option changes; Continue leaves single stepping off.
    EXPECT_EQ(gInterp.CannedCycleSingleStep, -1);
    EXPECT_EQ(gInterp.SingleStep, 0);
    EXPECT_NE(gInterp.ProgramRunning, 0);
    EXPECT_FALSE(window.timer()->isActive());

    // A paused jog: no Step, an Abort button, and Esc, pressed once the
    // window can have been read, aborts.
    gMotion.SpecialOp = 4;
    // Starts true, so the check below fails if the callback never ran.
    bool stepVisible = true;
    QString abort;
    QTimer::singleShot(0, &window, [&] {
        stepVisible = window.stepButton()->isVisible();
        abort = window.stopButton()->text();
        // kQuestionUnseen is in seconds and qWait takes milliseconds; the extra 200 puts Esc
        // clearly past the limit.
        QTest::qWait(static_cast<int>(kQuestionUnseen * 1000) + 200);
        QTest::keyClick(window.keyCatch(), Qt::Key_Escape);
    });
    ShowKeyPause();
    EXPECT_FALSE(stepVisible);
    EXPECT_EQ(abort, "&Abort");
    // The first pause left this nonzero, so the zero comes from the abort.
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    EXPECT_EQ(gInterp.gProgramCancelled, 0);
    test::ResetProgramState();
}

}  // namespace
}  // namespace qv
