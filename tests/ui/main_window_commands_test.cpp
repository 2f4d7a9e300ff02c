// The main window's commands as the operator reaches them offscreen: menu
// items, toolbar buttons, mode and output buttons, the idle timer, and the
// plain windows of later parts.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/display/status_bar.h"
#include "app/interp/state.h"
#include "app/link/state.h"
#include "app/mainwin/state.h"
#include "app/mainwin/ui/main_window.h"
#include "app/mainwin/ui/program_editor_view.h"
#include "app/screen.h"
#include "app/ui/plain_windows.h"
#include "tests/support/installed.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"
#include "tests/support/temp_folder.h"
#include "tests/support/temp_registry.h"
#include "tests/support/test_clock.h"
#include "tests/ui/main_window_fixture.h"

namespace qv {
namespace {

// Tests run against the installed window with a clock whose pump hook gives them a way into a run.
// A run takes place inside the action's trigger call, so the hook is where a test can look at the
// window or press a button while the program runs; the checks after the trigger see the finished
// run.
class MainWindowCommands : public test::MainWindowFixture {
protected:
    // The order matters: the base SetUp resets the program state, so these settings have to follow
    // it, and they have to stand before Install, which creates the window and lays it out.
    void SetUp() override {
        MainWindowFixture::SetUp();
        gParams.Units = "i";
        gDisplay.mnuRunCheckSyntax = 0;
        Install();
    }

    test::TestClock clock;
};

// The run is over when the trigger returns. X1 and then X2 leave the drawn tool at 2, and the tool
// tip of button 15, caught during the run, has to change back afterwards.
TEST_F(MainWindowCommands, AutoRunFromTheMenuRunsTheEditorsProgramAndShowsTheRun) {
    window->editor()->SetText("G01 X1 F60\r\nG01 X2\r\n");
    QString tipDuringRun;
    clock.OnPump([&] {
        // The hook is called again and again; the isEmpty test keeps the first tip seen while the
        // program runs.
        if (gInterp.ProgramRunning != 0 && tipDuringRun.isEmpty()) tipDuringRun = window->toolbarButton(15)->toolTip();
    });
    window->action(MenuId::mnuRunAutoRun)->trigger();
    // The drawn tool ends where the program left it.
    EXPECT_EQ(gDisplay.XGraphPos, 2);
    EXPECT_EQ(tipDuringRun, "Stop Execution");
    EXPECT_EQ(window->toolbarButton(15)->toolTip(), "Start Execution");
    EXPECT_TRUE(window->toolbarButton(17)->isEnabled());
    EXPECT_EQ(window->editor()->Text(), "G01 X1 F60\r\nG01 X2\r\n");
}

// During a run the progress bar ends where status-bar panel 2 ends, and the
// tool line in panel 1 stays in view, however wide the window is made.
TEST_F(MainWindowCommands, TheRunsProgressBarEndsWithTheStatusTextAtEveryWidth) {
    SetStatusText(1, "TOOL #1 1/4 END MILL");
    window->editor()->SetText("G01 X1 F60\r\nG01 X2\r\nG01 X3\r\n");
    QWidget* client = window->centralWidget();
    QWidget* bar = window->control(ControlId::ProgressBar1);
    // Gives the x just past a widget's last pixel column, in the client's coordinates, so that
    // widgets with different parents can be compared: one that starts at 100 and is 50 wide gives
    // 150.
    const auto rightOf = [client](QWidget* w) { return w->mapTo(client, QPoint(w->width(), 0)).x(); };
    struct Seen {
        int width, barLeft, barRight, toolLineRight, statusTextRight;
        bool visible;
    };
    std::vector<Seen> seen;
    clock.OnPump([&] {
        if (gInterp.ProgramRunning == 0 || gInterp.CurLine != 2 || !seen.empty()) return;
        for (int width : {1024, 700}) {
            window->resize(width, 600);
            QApplication::processEvents();
            // The window catches up with a change later, as events are pumped; measured before
            // that, the bar could still have the place it had at the old width.
            QTRY_VERIFY(!window->RefreshPending());
            seen.push_back({client->width(), bar->geometry().left(), rightOf(bar), rightOf(window->statusPanel(1)),
                            rightOf(window->statusPanel(2)), bar->isVisible()});
        }
    });
    window->action(MenuId::mnuRunAutoRun)->trigger();
    ASSERT_EQ(seen.size(), 2u);
    // Shows that the resize really took effect; otherwise the loop below would check the same
    // width twice.
    EXPECT_NE(seen[0].width, seen[1].width);
    for (const Seen& s : seen) {
        SCOPED_TRACE(s.width);
        EXPECT_TRUE(s.visible);
        EXPECT_EQ(s.barRight, s.statusTextRight);
        EXPECT_GE(s.barLeft, s.toolLineRight);
    }
}

TEST_F(MainWindowCommands, TheToolbarStopsTheRunItStarted) {
    window->editor()->SetText("G01 X1 F60\r\nG01 X2\r\nG01 X3\r\n");
    clock.OnPump([&] {
        // ProgramRunning is tested as well as the line, because the same button pressed after the
        // stop would start a new run.
        if (gInterp.ProgramRunning != 0 && gInterp.CurLine == 2) window->toolbarButton(15)->trigger();
    });
    window->toolbarButton(15)->trigger();
    // Line 2 was not carried out.
    EXPECT_EQ(gDisplay.XGraphPos, 1);
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    EXPECT_EQ(window->toolbarButton(15)->toolTip(), "Start Execution");
}

// Text typed into an untitled program is the operator's until they save it
// under a name of their own: the run's working copy (written by F5, or by
// the idle toolbar Pause before it says no program runs) is not their save.
// Afterwards File > Open, Close, New and Exit each ask before the text goes;
// Cancel keeps it.
TEST_F(MainWindowCommands, TypedTextStaysUnsavedThroughTheRunsWorkingCopy) {
    struct Way {
        const char* name;
        QAction* action;
    };
    // Both ways write Autorun.tmp, the first by running the program and the second without any
    // run. Each is paired with the four commands below, which makes eight rounds.
    const Way ways[] = {{"F5", window->action(MenuId::mnuRunAutoRun)}, {"the idle Pause", window->toolbarButton(16)}};
    struct Command {
        MenuId item;
        const char* question;
    };
    // Exit words its question differently from the other three, so each command carries the exact
    // text expected of it.
    const Command commands[] = {{MenuId::mnuFileOpen, "Part program not saved! Save now?"},
                                {MenuId::mnuFileClose, "Part program not saved! Save now?"},
                                {MenuId::mnuFileNew, "Part program not saved! Save now?"},
                                {MenuId::mnuFileExit, "Part Program not saved! Do you wish to Save now?"}};
    const std::string typed = "G01 X1 Y1 F100";
    for (const Way& way : ways) {
        for (const Command& command : commands) {
            SCOPED_TRACE(std::string(way.name) + ", then " + window->action(command.item)->text().toStdString());
            // A new untitled program, as at start-up.
            window->editor()->SetText("");
            // Cancel kept the last round's text in the editor, which is why it is emptied before
            // New starts the next program.
            window->action(MenuId::mnuFileNew)->trigger();
            // Without this, a working copy left by the round before would satisfy the check below
            // even if this round wrote none. In the first round there may be nothing to remove, so
            // the result is ignored.
            std::remove(folder.File("Autorun.tmp").c_str());
            // Sent as key presses, so the text reaches the editor as the operator's own edit.
            QTest::keyClicks(window->editor(), QString::fromStdString(typed));
            way.action->trigger();
            ASSERT_EQ(folder.Read("Autorun.tmp"), typed) << "the working copy was written";

            // The idle Pause shows a message of its own; clearing it leaves the command's question
            // as the one message counted.
            screen.dialogs.Clear();
            screen.dialogs.Answer(vbCancel);
            window->action(command.item)->trigger();
            ASSERT_EQ(screen.dialogs.Messages().size(), 1u) << "the command asked";
            EXPECT_EQ(screen.dialogs.Messages()[0].text, command.question);
            EXPECT_EQ(window->editor()->Text(), typed) << "Cancel keeps the text";
            EXPECT_FALSE(gMainWin.QuitRequested);
        }
    }
}

// With SpecialOp at 0 button 18 opens the tool chest. With it at 1 the same button opens nothing
// more, and the Pause button does not even show its message that no program runs.
TEST_F(MainWindowCommands, ToolbarButtonsGoThroughTheGate) {
    window->toolbarButton(18)->trigger();
    EXPECT_EQ(screen.toolChest.shown, 1);
    gMotion.SpecialOp = 1;
    window->toolbarButton(18)->trigger();
    window->toolbarButton(16)->trigger();
    EXPECT_EQ(screen.toolChest.shown, 1);
    EXPECT_TRUE(screen.dialogs.Messages().empty());
}

TEST_F(MainWindowCommands, TheModeAndOutputButtonsReachTheirCommands) {
    // No controller: Machine falls back to Graphic after the offline message.
    window->modeButton(1)->click();
    ASSERT_EQ(screen.dialogs.Messages().size(), 1u);
    EXPECT_EQ(screen.dialogs.Messages()[0].title, "Controller is OffLine");
    EXPECT_TRUE(window->modeButton(0)->isChecked());
    EXPECT_FALSE(window->modeButton(1)->isChecked());

    // The spindle asks for machine mode first.
    gLink.ControllerStatus = 4;
    screen.dialogs.Answer(vbCancel);
    window->findChild<QToolButton*>("cmdSpindleCtrl")->click();
    // The list was not cleared, so message 0 is still the offline one and the spindle's question
    // is message 1.
    ASSERT_EQ(screen.dialogs.Messages().size(), 2u);
    EXPECT_EQ(screen.dialogs.Messages()[1].text, "This feature requires Machine Mode.  Turn on Machine Mode?");
}

// The recording screen notes each window asked for and lets the command return, so five commands
// can be triggered in a row. The two jog entries also fix the order in which they were opened.
// SpecialOp, which holds the toolbar back when set, has to end at 0.
TEST_F(MainWindowCommands, TheControlAndWizardMenusOpenTheirWindows) {
    gLink.ControllerStatus = 4;
    gDisplay.MachineMode = 1;
    gDisplay.GraphicsMode = 0;
    for (MenuId item : {MenuId::mnuCtrlJog, MenuId::cmdMoveTool, MenuId::mnuCtrlDiag, MenuId::mnuToolsBoltHoleCircle,
                        MenuId::mnuRunEngrvTxt})
        window->action(item)->trigger();
    EXPECT_EQ(screen.jogWindow.shown, (std::vector<JogWindowKind>{JogWindowKind::KeyboardJog, JogWindowKind::MoveToPoint}));
    EXPECT_EQ(screen.diagnostics.shown, 1);
    EXPECT_EQ(screen.boltCircle.shown, 1);
    EXPECT_EQ(screen.engrave.shown, 1);
    EXPECT_EQ(gMotion.SpecialOp, 0);
}

// The model's Timer1Enabled does not touch the Qt timer by itself; MainWindowChanged carries it
// over. As elsewhere in the model, -1 means true.
TEST_F(MainWindowCommands, TheIdleTimerRunsWhileEnabled) {
    auto* timer = window->findChild<QTimer*>("Timer1");
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->isActive());
    gMainWin.Timer1Enabled = -1;
    window->MainWindowChanged();
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 500);
}

TEST(PlainWindows, AModalWindowShowsItsCaptionAndAModelessOneStaysSingle) {
    QWidget owner;
    QtPlainWindows windows(&owner);
    QString name, title;
    // Show of a modal window does not return until that window closes, so the look at it is queued
    // beforehand and runs inside the window's own event loop.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        name = modal->objectName();
        title = modal->windowTitle();
        // Ends the modal loop; without it Show would never return and the test would hang.
        static_cast<QDialog*>(modal)->reject();
    });
    windows.Show({"frmToolChest", "Tool Chest", PlainWindowMode::ModalOwned});
    EXPECT_EQ(name, "frmToolChest");
    EXPECT_EQ(title, "Tool Chest");

    const PlainWindow bolt{"BoltCircle", "Bolt Hole Circle", PlainWindowMode::Modeless};
    windows.Show(bolt);
    // The second Show has to find the window that is already open; a second dialog of the same
    // name would make the count below 2.
    windows.Show(bolt);
    EXPECT_EQ(owner.findChildren<QDialog*>("BoltCircle").size(), 1);
    EXPECT_TRUE(owner.findChild<QDialog*>("BoltCircle")->isVisible());
    owner.findChild<QDialog*>("BoltCircle")->close();
}

}  // namespace
}  // namespace qv
