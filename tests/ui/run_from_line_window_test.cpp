/*
 * Drives the modal Run From Line window through a table of operator actions and checks the answer
 * left in gMainWin and the menu tick. Each row starts from reset globals and a new window
 * installed in gScreen.runFromLine. The operator's part is queued before ShowRunFromLine and runs
 * in the event loop that call holds while the window is up; the checks follow its return.
 */
#include "app/interp/ui/run_from_line_window.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/mainwin/state.h"
#include "app/mainwin/view.h"
#include "app/screen.h"
#include "tests/support/installed.h"
#include "tests/support/program_state.h"

namespace qv {
namespace {

// What the operator does in the window, and what the run is told; the
// stopped run's line stays as it was whatever the answer.
TEST(RunFromLineWindow, EachWayOutAnswersTheRun) {
    const struct {
        const char* what;
        const char* typed;  // nullptr: the line shown is kept
        std::function<void(RunFromLineWindow&)> act;
        const char* tag;
        // One less than the number accepted: 12 typed gives 11, the shown 7 gives 6. Rows with -1
        // expect the value set before the window opens.
        int32_t chosenLine;  // the line before the one chosen
        bool firstLineTicked;
    } cases[] = {
        {"OK with 12", "12", [](RunFromLineWindow& w) { w.okButton()->click(); }, "USER", 11, false},
        {"Enter takes the line shown", nullptr, [](RunFromLineWindow& w) { QTest::keyClick(w.lineNumber(), Qt::Key_Return); },
         "USER", 6, false},
        {"OK with text that is no number", "abc", [](RunFromLineWindow& w) { w.okButton()->click(); }, "", -1, false},
        {"Cancel", "12", [](RunFromLineWindow& w) { w.cancelButton()->click(); }, "CANCEL", -1, false},
        {"Esc is Cancel", "12", [](RunFromLineWindow& w) { QTest::keyClick(w.lineNumber(), Qt::Key_Escape); },
         "CANCEL", -1, false},
        {"the close box is Cancel", "12", [](RunFromLineWindow& w) { w.close(); }, "CANCEL", -1, false},
        {"Always Run From 1st Line", "12", [](RunFromLineWindow& w) { w.firstLineButton()->click(); }, "", -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::ResetProgramState();
        Menu(MenuId::mnuRunFromFirstLine).Checked = 0;
        gDisplay.lblLineStat = "7";
        // Differs from the 7 in lblLineStat, so the check on the shown text tells which of the two
        // the window starts from.
        gInterp.CurLine = 3;
        gMainWin.ChosenLine = -1;
        RunFromLineWindow window;
        test::Installed installed(gScreen.runFromLine, window);
        QString shown, title;
        bool selected = false;
        // Has to be queued before the modal call, which returns only once act has closed the
        // window. The shown text and its selection are read first, as setText replaces both.
        QTimer::singleShot(0, &window, [&] {
            title = window.windowTitle();
            shown = window.lineNumber()->text();
            selected = window.lineNumber()->selectedText() == shown;
            if (c.typed) window.lineNumber()->setText(c.typed);
            c.act(window);
        });
        ShowRunFromLine();
        EXPECT_EQ(title, "Run From Line #");
        EXPECT_EQ(shown, "7");
        EXPECT_TRUE(selected);
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(gMainWin.Tag, c.tag);
        EXPECT_EQ(gMainWin.ChosenLine, c.chosenLine);
        // Only a run that starts leaves the stopped run's line.
        EXPECT_EQ(gInterp.CurLine, 3);
        EXPECT_EQ(Menu(MenuId::mnuRunFromFirstLine).Checked != 0, c.firstLineTicked);
    }
}

}  // namespace
}  // namespace qv
