/*
 * Feeds sent and received lines to the communications log and checks the window's three boxes, the
 * log file and the trace flags. Box 0 holds what was sent, box 1 what was received and box 2 both;
 * the option buttons choose which one is shown, while all of them keep filling.
 */
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/link/comm_log.h"
#include "app/manual/state.h"
#include "app/manual/ui/comm_log_window.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"
#include "tests/support/temp_folder.h"

namespace qv {
namespace {

class CommLogWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first, so that it cannot undo the window pointer set after it.
        test::ResetProgramState();
        gScreen.commLog = &window;
    }
    void TearDown() override { test::ResetProgramState(); }
    test::TempFolder folder;
    test::RecordingScreen screen;
    CommunicationsLogWindow window;
};

TEST_F(CommLogWindowTest, TheFirstLineShowsTheWindowWithTheTrafficNewestFirst) {
    EXPECT_FALSE(window.isVisible());
    Txd("::01?1CLC01FC");
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Communications Log");
    Rxd("  ::01?1CLC01FC  ");
    // The newest line is on top, so "> " marks the received line and "< " the sent one. The blanks
    // around the received text are trimmed.
    EXPECT_EQ(window.box(2)->toPlainText(), "> ::01?1CLC01FC\n< ::01?1CLC01FC\n");
    EXPECT_TRUE(window.box(2)->isVisibleTo(&window));
    EXPECT_FALSE(window.box(0)->isVisibleTo(&window));
    EXPECT_TRUE(window.option(2)->isChecked());

    window.option(0)->click();
    EXPECT_EQ(gManual.CommLog.ShownBox, 0);
    EXPECT_TRUE(window.box(0)->isVisibleTo(&window));
    EXPECT_EQ(window.box(0)->toPlainText(), "::01?1CLC01FC\n");
    Rxd("late");
    EXPECT_EQ(window.box(1)->toPlainText(), "late\n::01?1CLC01FC\n") << "received lines still go into their box";
}

TEST_F(CommLogWindowTest, ABoxOver22000CharactersStartsAgainAndClearEmptiesAll) {
    Txd(std::string(21998, 'x'));  // 22,000 characters with its CR LF
    Txd("a");
    // The length is checked before a line is added: 22,000 is not over the limit, so "a" joins the
    // old text. Qt counts each line end as one character, hence 21998 + 1 for the first line and 1
    // + 1 for "a". The box is then over the limit, and "b" empties it.
    EXPECT_EQ(window.box(0)->toPlainText().size(), 21998 + 1 + 1 + 1) << "exactly 22,000: kept";
    Txd("b");
    EXPECT_EQ(window.box(0)->toPlainText(), "b\n") << "over 22,000: emptied before the line";
    window.clearButton()->click();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(window.box(i)->toPlainText().isEmpty());
    EXPECT_NE(folder.Read("CommLog.txt").find("< b\r\n"), std::string::npos) << "Clear leaves the file";
}

TEST_F(CommLogWindowTest, ClosingTheWindowEndsEveryTrace) {
    gManual.CommLogBoard = gManual.CommLogSpindle = gManual.CommLogDriver = 1;
    // One line of traffic brings the window up, so that there is something to close.
    Txd("x");
    window.close();
    EXPECT_EQ(gManual.CommLogBoard, 0);
    EXPECT_EQ(gManual.CommLogSpindle, 0);
    EXPECT_EQ(gManual.CommLogDriver, 0);
    EXPECT_FALSE(gManual.CommLog.Loaded);
}

}  // namespace
}  // namespace qv
