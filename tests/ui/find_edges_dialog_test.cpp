// The Find Part Edges window as the operator works it: what it shows, the
// keys it lets through, the mode options, and how it closes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "app/probe/find_edges_window.h"
#include "app/probe/state.h"
#include "app/probe/ui/find_edges_dialog.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"

namespace qv {
namespace {

// Joins a real dialog to a real window model. The members are constructed before SetUp and outlive
// TearDown, so both resets of the program state happen while the dialog and the model exist.
class FindEdgesDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::ResetProgramState();
        // The member was constructed before the reset above, so a fresh window is assigned to
        // start each test from its initial values.
        model = FindEdgesWindow{};
        gScreen.findEdges = &dialog;
        model.Form_Load();
    }
    void TearDown() override { test::ResetProgramState(); }

    // Runs `operate` once the window is up, then makes sure it closes.
    void WhileShown(const std::function<void()>& operate) {
        // The zero timer is queued here but fires only once ShowModal runs its event loop.
        // Capturing by reference holds because ShowModal does not return before the window has
        // closed, so operate is still alive when the timer fires.
        QTimer::singleShot(0, &dialog, [&] {
            operate();
            // The body may have closed the window itself. Otherwise Busy is cleared before done,
            // so that no search is left marked as running when the window goes, and ShowModal can
            // return.
            if (dialog.isVisible()) {
                model.Busy = 0;
                dialog.done(QDialog::Rejected);
            }
        });
        dialog.ShowModal(model);
    }

    test::RecordingScreen screen;
    FindEdgesDialog dialog;
    FindEdgesWindow model;
};

TEST_F(FindEdgesDialogTest, ShowsTheControlsAsTheWindowOpens) {
    WhileShown([&] {
        EXPECT_EQ(dialog.windowTitle(), "Find Part Edges");
        EXPECT_EQ(dialog.control<QGroupBox>("FraStep1")->title(), " Step 1 - Test Edge Detector ");
        EXPECT_EQ(dialog.control<QLineEdit>("txtInputNumber")->text(), "8");
        // The caption carries the input number: 8 in the text box gives #8 here, and typing 3 in
        // the next test turns it into #3.
        EXPECT_EQ(dialog.control<QCheckBox>("chkInputOn")->text(), "  Probe connected to Auxiliary Input #8");
        EXPECT_FALSE(dialog.control<QGroupBox>("Frame1")->isEnabled());
        EXPECT_TRUE(dialog.control<QRadioButton>("optXAxis")->isChecked());
        EXPECT_TRUE(dialog.control<QRadioButton>("optXPos")->isChecked());
        EXPECT_EQ(dialog.control<QLineEdit>("txtZAxisMax")->text(), "0.2");
        EXPECT_EQ(dialog.control<QPushButton>("cmdFindEdge")->text(), "&Find Edge");
        EXPECT_FALSE(dialog.control<QPushButton>("cmdFindEdge")->isEnabled());
        EXPECT_FALSE(dialog.control<QPushButton>("cmdCalibrate")->isEnabled());
        EXPECT_TRUE(dialog.control<QPushButton>("cmdExit")->isEnabled());
    });
}

TEST_F(FindEdgesDialogTest, TypingPassesDigitsAndThePointOnly) {
    // Enabled directly in the model, so the test need not go through the step 1 detector check
    // first. Changed is called once the window is up, before the widgets are used.
    model.c.Frame1.enabled = true;
    WhileShown([&] {
        dialog.Changed();
        QLineEdit* travel = dialog.control<QLineEdit>("txtXAxisMax");
        travel->setFocus();
        // With the whole text selected, the first key let through replaces the old value instead
        // of adding to it.
        travel->selectAll();
        // The letters and the minus sign are dropped one by one, so a-1.5x leaves 1.5, in the box
        // and in the model alike.
        QTest::keyClicks(travel, "a-1.5x");
        EXPECT_EQ(travel->text(), "1.5");
        EXPECT_EQ(model.c.txtXAxisMax.text, "1.5");
        // Backspace is neither a digit nor the point but must still work. The model follows each
        // edit as raw text, so the half-typed 1. is kept as it stands.
        QTest::keyClick(travel, Qt::Key_Backspace);
        EXPECT_EQ(model.c.txtXAxisMax.text, "1.");

        QLineEdit* input = dialog.control<QLineEdit>("txtInputNumber");
        input->setFocus();
        input->selectAll();
        QTest::keyClicks(input, "3");
        EXPECT_EQ(model.InputNumber, 3);
        EXPECT_EQ(dialog.control<QCheckBox>("chkInputOn")->text(), "  Probe connected to Auxiliary Input #3");
    });
}

TEST_F(FindEdgesDialogTest, ACentreModeEnablesCalibration) {
    model.c.Frame1.enabled = true;
    WhileShown([&] {
        dialog.Changed();
        dialog.control<QRadioButton>("optCircleCenter")->click();
        EXPECT_TRUE(model.c.optCircleCenter.value);
        EXPECT_FALSE(model.c.optXAxis.value);
        EXPECT_TRUE(dialog.control<QPushButton>("cmdCalibrate")->isEnabled());
        EXPECT_TRUE(dialog.control<QGroupBox>("frmCalibration")->isEnabled());
        // Calibration follows the chosen mode both ways: going from the circle centre to the Z
        // axis disables the button again.
        dialog.control<QRadioButton>("optZAxis")->click();
        EXPECT_FALSE(dialog.control<QPushButton>("cmdCalibrate")->isEnabled());
        dialog.control<QRadioButton>("optXNeg")->click();
        EXPECT_TRUE(model.c.optXNeg.value);
        EXPECT_FALSE(model.c.optXPos.value);
        EXPECT_TRUE(model.c.optZAxis.value) << "the side options are a group of their own";
    });
}

// During a search Esc is a key like any other, and the close box stops the
// search as a key does: the window stays until the search has ended.
TEST_F(FindEdgesDialogTest, ExitAndEscCloseButNotWhileASearchRuns) {
    // Each flag starts at the opposite of what is expected, so the checks at the end fail if the
    // body never runs.
    bool openWhileBusy = false, openAfterEsc = true;
    WhileShown([&] {
        // Puts the controls in their searching state without starting a real search; passing -1
        // further down ends that state.
        model.EnableFindControls(0);
        dialog.close();  // the close box
        EXPECT_EQ(model.Cancelled, -1) << "the close box stops the search";
        EXPECT_EQ(gProbe.ProbeMoveStopped, -1);
        // Cleared so that the next check sees what Esc sets, not the -1 left by the close box.
        model.Cancelled = 0;
        QTest::keyClick(&dialog, Qt::Key_Escape);
        openWhileBusy = dialog.isVisible();
        EXPECT_EQ(model.Cancelled, -1) << "Esc during a search is a key like any other";
        model.EnableFindControls(-1);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        // Read inside the body, because WhileShown closes a window that is still open as soon as
        // the body returns.
        openAfterEsc = dialog.isVisible();
    });
    EXPECT_TRUE(openWhileBusy);
    EXPECT_FALSE(openAfterEsc);

    WhileShown([&] { dialog.control<QPushButton>("cmdExit")->click(); });
    EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
}  // namespace qv
