/*
 * Runs the stop window and the yes/no window modally and checks what they show and what each way
 * of closing them leaves in the interpreter state. The modal call blocks the test, so a zero-delay
 * timer set beforehand acts as the operator from inside the window's event loop. It copies what
 * the window shows into locals, then closes it, and the checks on them follow once the call has
 * returned.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/interp/state.h"
#include "app/interp/ui/stop_dialog_window.h"
#include "app/interp/ui/yes_no_window.h"
#include "app/link/state.h"
#include "app/link/stopping_keys.h"
#include "app/screen.h"
#include "tests/support/installed.h"
#include "tests/support/program_state.h"

namespace qv {
namespace {

TEST(StopDialogWindow, ShowsTheStopWithItsCommentAndForwardsTheButtons) {
    test::ResetProgramState();
    StopDialogWindow window;
    test::Installed installed(gScreen.stopDialog, window);
    gInterp.ProgramRunning = -1;
    gInterp.SingleStep = 1;

    // M00 with a comment: the operator unticks the box and continues.
    StopDialog dialog;
    dialog.Load();
    dialog.Caption = "System Message";
    dialog.Label1 = "M00 Temporary STOP !";
    dialog.ShowComment("Check <b>the</b> part");
    QString title, label1, comment;
    bool ticked = false;
    int height = 0, contTop = 0;
    QTimer::singleShot(0, &window, [&] {
        title = window.windowTitle();
        label1 = window.label1()->text();
        comment = window.additionalMessage()->text();
        ticked = window.singleStepBox()->isChecked();
        height = window.height();
        contTop = window.continueButton()->y();
        // Unticked only after its first state has been noted; the click on Continue then carries
        // the change into SingleStep, from 1 to 0.
        window.singleStepBox()->setChecked(false);
        window.continueButton()->click();
    });
    gScreen.stopDialog->ShowModal(dialog);
    EXPECT_EQ(title, "System Message");
    EXPECT_EQ(label1, "M00 Temporary STOP !");
    EXPECT_EQ(comment, "Check <b>the</b> part");
    // text() returns the tags whether or not they are rendered, so only the format proves that the
    // operator sees them literally.
    EXPECT_EQ(window.additionalMessage()->textFormat(), Qt::PlainText);
    EXPECT_TRUE(ticked);
    // The same 435 enters the height and the button's top: 2265 / 15 is 151 and 1725 / 15 is 115.
    EXPECT_EQ(height, (1830 + 435) / 15);
    EXPECT_EQ(contTop, (1290 + 435) / 15);
    EXPECT_EQ(window.continueButton()->text(), "&Continue");
    EXPECT_EQ(gInterp.SingleStep, 0);
    EXPECT_EQ(gInterp.ProgramRunning, -1);

    // Esc, pressed once the box can have been read, is Stop; the close box
    // changes nothing.
    StopDialog second;
    second.Load();
    QTimer::singleShot(0, &window, [&] {
        // The constant is in seconds and qWait takes milliseconds; the extra 200 puts the key
        // clearly past the limit. Events go on being handled during the wait.
        QTest::qWait(static_cast<int>(kQuestionUnseen * 1000) + 200);
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    gScreen.stopDialog->ShowModal(second);
    EXPECT_TRUE(second.Stopped());
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    // The stop cleared this flag, so it is set again to show that the close box leaves it alone.
    gInterp.ProgramRunning = -1;
    gInterp.SingleStep = 1;
    StopDialog third;
    third.Load();
    QTimer::singleShot(0, &window, [&] { window.reject(); });
    gScreen.stopDialog->ShowModal(third);
    EXPECT_EQ(gInterp.ProgramRunning, -1);
    EXPECT_EQ(gInterp.SingleStep, 1);
    test::ResetProgramState();
}

TEST(YesNoWindow, ShowsTheQuestionAndLeavesTheAnswer) {
    test::ResetProgramState();
    YesNoWindow window;
    test::Installed installed(gScreen.yesNoDialog, window);
    // Yes leaves 6; no, Esc and the close box all leave 7.
    struct Case {
        const char* name;
        int button;  // 0 yes, 1 no, 2 Esc, 3 close box
        int16_t answer;
    } cases[] = {{"yes", 0, 6}, {"no", 1, 7}, {"Esc", 2, 7}, {"close box", 3, 7}};
    for (const Case& c : cases) {
        // The yes case leaves 1 here, which would spoil the check of the cases after it.
        gInterp.SingleStep = 0;
        YesNoDialog dialog;
        dialog.Load();
        dialog.Caption = "  M06 - Tool Change";
        dialog.lblMessage = "Make sure spindle motor has STOPPED !\r\n\r\nContinue ?";
        dialog.chkSingleStepModeVisible = c.button != 0;
        QString title, message;
        // Starts as true so that the yes case, which expects a hidden box, fails if the timer
        // never ran.
        bool boxVisible = true;
        QTimer::singleShot(0, &window, [&] {
            title = window.windowTitle();
            message = window.messageLabel()->text();
            boxVisible = window.singleStepBox()->isVisible();
            // Ticked in every case, even while hidden: only a yes passes the tick on to
            // SingleStep, the other answers leave it 0.
            window.singleStepBox()->setChecked(true);
            if (c.button == 0) window.yesButton()->click();
            else if (c.button == 1) window.noButton()->click();
            else if (c.button == 2) QTest::keyClick(&window, Qt::Key_Escape);
            else window.reject();
        });
        AskYesNo(dialog);
        EXPECT_EQ(title, "  M06 - Tool Change") << c.name;
        // The label holds plain line feeds where the dialog's text had carriage return and line
        // feed pairs.
        EXPECT_EQ(message, "Make sure spindle motor has STOPPED !\n\nContinue ?") << c.name;
        EXPECT_EQ(boxVisible, c.button != 0) << c.name;
        EXPECT_EQ(gInterp.DialogAnswer, c.answer) << c.name;
        EXPECT_EQ(gInterp.SingleStep, c.button == 0 ? 1 : 0) << c.name;
    }
    EXPECT_EQ(window.yesButton()->text(), "&Yes");
    EXPECT_EQ(window.noButton()->text(), "&No");
    test::ResetProgramState();
}

}  // namespace
}  // namespace qv
