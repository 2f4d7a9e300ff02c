// The diagnostics window and its results dialog on the screen, offscreen,
// against the in-process board.
#include "app/manual/ui/diagnostics_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <string>
#include <vector>

#include "app/mainwin/shutdown.h"
#include "app/mainwin/state.h"
#include "app/manual/diag_log.h"
#include "app/manual/diagnostics_window.h"
#include "app/ui/end_signal_closer.h"
#include "platform/text_file.h"
#include "tests/support/program_state.h"
#include "tests/support/wire_checks.h"
#include "tests/ui/modal_guard.h"
#include "tests/manual/diag_fixture.h"

namespace qv::test {
namespace {

// Each case starts with no speed test running, because the base set-up is followed by resetting
// the program-wide state that the cases read back later. Text() reads what the operator would see
// on a widget.
class DiagsDialogTest : public DiagFixture {
protected:
    void SetUp() override {
        DiagFixture::SetUp();
        gManual.DiagRunning = 0;
        gMotion.SpecialMoveMode = 0;
        gParams.RampRate = 5000;
    }
    // Tries a label, then a button, and takes everything else for the message box. That last cast
    // is not checked, so w must be one of these three kinds and not null, as findChild gives for a
    // name it does not find.
    static std::string Text(QWidget* w) {
        if (auto* l = qobject_cast<QLabel*>(w)) return l->text().toStdString();
        if (auto* b = qobject_cast<QPushButton*>(w)) return b->text().toStdString();
        return qobject_cast<QPlainTextEdit*>(w)->toPlainText().toStdString();
    }
};

TEST_F(DiagsDialogTest, BeginRunsTheTickedAxisAndTheMessageBoxShowsItsNarrative) {
    DiagsDialog dialog(nullptr);
    LoadDiags();
    dialog.Sync();
    dialog.show();
    auto* messages = dialog.findChild<QPlainTextEdit*>("txtDiagMsgs");
    EXPECT_EQ(Text(messages), "Diagnostics Message Window");
    EXPECT_FALSE(dialog.findChild<QPushButton*>("cmdGetLastLogFile")->isEnabled()) << "no diag.log yet";
    // Clicked near the left edge, where the tick box is: a check box laid out wide does not react
    // to a click beyond its label, which its centre may be. X alone stays ticked.
    for (const char* axis : {"chkYaxis", "chkZaxis"})
        QTest::mouseClick(dialog.findChild<QCheckBox*>(axis), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(dialog.findChild<QLineEdit*>("txtDiagYDis")->isEnabled());
    EXPECT_FALSE(dialog.findChild<QLineEdit*>("txtRampedZDist")->isEnabled());
    EXPECT_TRUE(dialog.findChild<QLineEdit*>("txtDiagXDis")->isEnabled());

    // Set before the click, because Begin runs the whole test and offers the results before
    // click() returns. Without an answer ready the offer would go by unanswered.
    screen.diagnostics.onResults = [] { DiagResultsNo_Click(); };
    dialog.findChild<QPushButton*>("cmdBegin")->click();
    EXPECT_EQ(screen.diagnostics.resultsShown, 1);
    const std::string shown = Text(messages);
    // Only the beginning is compared, since the time of the start follows it.
    EXPECT_EQ(shown.rfind("Diagnostics Message Window\n\n Starting Diagnostics at ", 0), 0u) << shown.substr(0, 80);
    EXPECT_NE(shown.find("\nUnramped:   1,680   N/A     N/A   Steps/Sec\n"), std::string::npos);
    EXPECT_TRUE(dialog.findChild<QPushButton*>("cmdGetLastLogFile")->isEnabled());
    EXPECT_TRUE(dialog.findChild<QPushButton*>("cmdBegin")->isEnabled());
    EXPECT_EQ(gManual.diag.XMaxUnramped, 1680);

    // Show Last brings the same narrative back from diag.log.
    dialog.findChild<QPushButton*>("cmdGetLastLogFile")->click();
    EXPECT_NE(Text(messages).find("\nIPM:         69.1   N/A     N/A   Inch/Min"), std::string::npos);
    // click() does nothing on a disabled button, so the heading replacing the narrative also shows
    // that the button stayed enabled after the file went.
    std::remove(DiagLogPath().c_str());
    dialog.findChild<QPushButton*>("cmdGetLastLogFile")->click();
    EXPECT_EQ(Text(messages), "Diagnostics Message Window") << "no diag.log: the heading only";

    dialog.findChild<QPushButton*>("cmdCancel")->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(gManual.frmDiags.Loaded);
}

// A termination signal during the motor speed test, and while the box that
// raises the start speed to the board's least is up: the test moves no more
// and switches nothing on (the box's test does not even start), no results
// are offered, and the window closes as its close box closes it once the
// test has given up; its modal loop ends, so that the program can end.
TEST_F(DiagsDialogTest, ATerminationSignalEndsTheTestAndClosesTheWindow) {
    struct Case {
        const char* when;
        const char* startSpeed;
        int pumps;  // into the test; 0: at the start speed's box
    };
    const Case cases[] = {{"during the test", "700", 200}, {"at the start speed's box", "500", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        ForgetTheSignal();
        // The record of sent commands grows over both rows; what this row sent is counted from
        // here.
        const size_t rowStart = Sent().size();
        gMotion.SpecialOp = 6;  // the main window's Diagnostics
        PlaceAt(0, 0, 0);
        DiagsDialog window(nullptr);
        EndSignalCloser closer;
        size_t atSignal = 0;
        bool signalled = false, testing = false;
        // Acts once, though the pump hook calls it again on each pump past the limit. The place in
        // the record and whether the test runs are noted before the signal is raised, since ending
        // may change both.
        const auto signal = [&] {
            if (signalled) return;
            signalled = true;
            atSignal = Sent().size();
            testing = gManual.DiagRunning != 0;
            EndOnSignal();
            closer.Start();
        };
        // The clock keeps counting from row to row, so the 200 pumps are measured from this value.
        const int start = clock.PumpCount();
        clock.OnPump([&] {
            // The click on Begin holds up Qt's own loop while the test pumps the clock, so waiting
            // events are handled here in between.
            QApplication::processEvents();
            if (c.pumps > 0 && clock.PumpCount() - start >= c.pumps) signal();
        });
        dialogs.onMessage = [&](const RecordedBox& box) {
            if (c.pumps == 0 && box.text.rfind("Minimum Start Speed", 0) == 0) signal();
        };
        // Queued, because Run() does not return until the window closes; the click comes once the
        // modal loop turns.
        QTimer::singleShot(0, &window, [&] {
            window.findChild<QLineEdit*>("txtDiagStartSpd")->setText(c.startSpeed);
            // setText emits no textEdited, so the form's field is given the same speed directly
            // and does not depend on which signal the window listens to.
            gManual.frmDiags.txtDiagStartSpd = c.startSpeed;
            window.findChild<QPushButton*>("cmdBegin")->click();
        });
        const ModalGuard guard;
        window.Run();
        // Both hooks hold references to this row's locals. They are taken off before the first
        // ASSERT, which would leave the test with them still set.
        clock.OnPump({});
        dialogs.onMessage = nullptr;

        ASSERT_TRUE(signalled);
        EXPECT_EQ(testing, c.pumps > 0) << "the signal came during the test";
        EXPECT_FALSE(guard.hung) << "the window stayed open after the signal";
        EXPECT_FALSE(gManual.frmDiags.Loaded);
        EXPECT_EQ(screen.diagnostics.resultsShown, 0);
        ExpectNoMoveAndNothingSwitchedOn(Sent(), atSignal);
        ExpectBoardStaysPut();
        const std::vector<std::string> sent = MovesSince(rowStart);
        // Counts whole commands equal to X1: one when the signal came with the test under way,
        // none when it came at the box before it.
        EXPECT_EQ(std::count(sent.begin(), sent.end(), "X1"), testing ? 1 : 0) << "the test's start on the board";
        if (!testing) {
            // Not empty to begin with, so that a read that fills in nothing cannot pass for an
            // emptied log.
            std::string log = "(none)";
            EXPECT_TRUE(ReadTextFile(DiagLogPath(), log));
            EXPECT_EQ(log, "") << "no test started: diag.log as Begin emptied it";
        }
    }
}

TEST_F(DiagsDialogTest, TheResultsDialogOfOneAxisOnlyInforms) {
    gParams.XWillTest = 1;
    gParams.YWillTest = gParams.ZWillTest = 0;
    gManual.diag.XMaxUnramped = 1680;
    gManual.diag.XMaxRamped = 2304;
    // The saved speeds differ from the 700 set below, so finding 2000 and 20000 at the end shows
    // that OK put them back.
    gManual.SavedMaxSpeed = 2000;
    gManual.SavedMaxRampedSpeed = 20000;
    gParams.maxspeed = gParams.maxrampedspeed = 700;
    LoadDiagResults();
    DiagResultsWindow results(nullptr);
    results.show();
    EXPECT_EQ(Text(results.findChild<QLabel*>("lblXUnramped")), "1,680");
    // Fits the ramped speed at 2000 steps an inch: 2304 x 60 / 2000 = 69.12. The unramped 1680
    // would give 50.4.
    EXPECT_EQ(Text(results.findChild<QLabel*>("lblXIPM")), "69.1");
    EXPECT_EQ(Text(results.findChild<QLabel*>("lblYRamped")), "N/A");
    EXPECT_EQ(Text(results.findChild<QLabel*>("Label1")),
              "Results are for information purposes only unless all 3 axes are tested.");
    // The window itself is shown, so a button that is not visible has been hidden on purpose.
    EXPECT_FALSE(results.findChild<QPushButton*>("cmdYes")->isVisible());
    auto* ok = results.findChild<QPushButton*>("cmdNo");
    EXPECT_EQ(Text(ok), "&OK");
    ok->click();
    EXPECT_FALSE(results.isVisible());
    EXPECT_EQ(gParams.maxspeed, 2000) << "OK keeps the speeds of before the test";
    EXPECT_EQ(gParams.maxrampedspeed, 20000);
}

}  // namespace
}  // namespace qv::test
