/*
 * Checks the real main window and the start-up windows against the program's model, in both
 * directions. A test sets placement, captions or modes in the global state, has the window created
 * and laid out, and compares the widgets with the model; then it clicks, types or resizes and
 * reads back what reached the model, the registry or the program folder. Dialogs are answered by a
 * recording screen whose answers must be queued before the action that asks, since the action does
 * not return until it has its answer. Windows with their own modal loop are operated from a timer
 * started before they open. Window updates may wait for the event loop, so tests pump events
 * before they read geometry or text.
 */
#include "app/mainwin/ui/main_window.h"
#include "app/mainwin/ui/program_editor_view.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "app/config/registry_settings.h"
#include "app/config/state.h"
#include "app/display/resize.h"
#include "app/display/state.h"
#include "app/display/status_bar.h"
#include "app/display/ui/work_area_widgets.h"
#include "app/display/work_area_setup.h"
#include "app/interp/state.h"
#include "app/mainwin/about.h"
#include "app/mainwin/anti_virus_notice.h"
#include "app/mainwin/placement.h"
#include "app/mainwin/recent_files.h"
#include "app/mainwin/splash.h"
#include "app/mainwin/state.h"
#include "app/mainwin/terms_gate.h"
#include "app/mainwin/ui/about_window.h"
#include "app/mainwin/ui/anti_virus_window.h"
#include "app/interp/ui/key_pause_window.h"
#include "app/mainwin/ui/key_preview.h"
#include "app/mainwin/ui/splash_window.h"
#include "app/mainwin/ui/terms_window.h"
#include "app/mainwin/view_menu.h"
#include "app/screen.h"
#include "platform/program_folder.h"
#include "tests/support/example_mill.h"
#include "tests/support/installed.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"
#include "tests/support/temp_folder.h"
#include "tests/support/temp_registry.h"
#include "tests/ui/main_window_fixture.h"

namespace qv {
namespace {

// The main window installed as the screen's main window and run panel.
class MainWindowTest : public test::MainWindowFixture {
protected:
    // Passes no size, so the window's size comes from the stored placement and the window itself.
    void Show() { Install(); }
    // Where a layout box lands on the window.
    static QRect At(float left, float top, float width, float height) {
        // Rounds each of the four values to the nearest pixel on its own: a box at 10.4 that is
        // 99.6 wide lands at 10 with a width of 100.
        return QRect(std::lround(left), std::lround(top), std::lround(width), std::lround(height));
    }
};

TEST_F(MainWindowTest, OpensAtItsStoredPlacement) {
    registry.Store("Top", 1500);
    registry.Store("Left", 3000);
    registry.Store("Height", 9000);
    registry.Store("Width", 12000);
    window = std::make_unique<MainWindow>();
    gMainWin.Screen = {1920, 1080, 15, 15};  // as the window would measure a full-HD screen
    // A reference to the model's own metrics, not a copy: the expected values below are worked out
    // with the metrics as they stand once the window is shown.
    const ScreenMetrics& s = gMainWin.Screen;
    gMainWin.Placement = ReadPlacement(s);
    // Goes up with every placement a test sets, and before Show, so that the window has a new
    // placement to apply.
    ++gMainWin.PlacementSerial;
    Show();
    // Placements are stored in twips and windows are placed in pixels. At 15 twips a pixel the
    // stored values give a window at 200, 100 that is 800 wide and 600 high.
    const QRect want(std::lround(3000 / s.TwipsPerPixelX), std::lround(1500 / s.TwipsPerPixelY),
                     std::lround(12000 / s.TwipsPerPixelX), std::lround(9000 / s.TwipsPerPixelY));
    EXPECT_EQ(window->geometry(), want);

    // The window the operator moved is what the exit stores.
    window->setGeometry(want.translated(40, 20));
    // Lets the move reach the window, which writes it back to the model in twips: 40 pixels right
    // of 200 is 240, or 3600 twips at 15 a pixel, and 20 below 100 is 120, or 1800.
    QApplication::processEvents();
    EXPECT_NEAR(gMainWin.Placement.Left, (want.x() + 40) * s.TwipsPerPixelX, 0.5);
    EXPECT_NEAR(gMainWin.Placement.Top, (want.y() + 20) * s.TwipsPerPixelY, 0.5);
    EXPECT_EQ(gMainWin.Placement.WindowState, vbNormal);
}

TEST_F(MainWindowTest, LaysItselfOutForItsClientArea) {
    gMainWin.Placement = {1500, 3000, 9000, 12000, vbNormal};
    ++gMainWin.PlacementSerial;
    Show();
    const QWidget* client = window->clientArea();
    // The layout works from the client area, not from the window's outer size, so the model's
    // scale has to match the client exactly.
    EXPECT_EQ(gMainWin.ScaleWidth, client->width());
    EXPECT_EQ(gMainWin.ScaleHeight, client->height());
    const MainLayout& l = gMainWin.Layout;
    EXPECT_EQ(window->counter(0)->geometry(), At(l.Counter[0].Left, l.Counter[0].Top, l.Counter[0].Width, l.Counter[0].Height));
    EXPECT_NEAR(window->counter(0)->font().pointSizeF(), l.Counter[0].FontSize, 0.001);
    EXPECT_EQ(window->control(ControlId::CncDisp)->geometry(),
              At(l.CncDisp.Left, l.CncDisp.Top, l.CncDisp.Width, l.CncDisp.Height));
    // QRect::bottom() is the last row inside the widget: in a client 500 high, a status bar that
    // touches the lower edge has its bottom at 499.
    EXPECT_EQ(window->control(ControlId::sbStatusBar)->geometry().bottom(), client->height() - 1);
    // Counters at the right edge, 8 pixels in.
    EXPECT_NEAR(l.Counter[0].Left + l.Counter[0].Width, client->width() - 8, 0.01);

    window->resize(window->width() + 200, window->height() + 100);
    // The new size reaches the layout through events, so they are pumped before the model is read.
    // The counters then have to keep their 8 pixels from the new right edge.
    QApplication::processEvents();
    EXPECT_EQ(gMainWin.ScaleWidth, client->width());
    EXPECT_NEAR(gMainWin.Layout.Counter[0].Left + gMainWin.Layout.Counter[0].Width, client->width() - 8, 0.01);
    // QRect::right() is x + width - 1, so 1 is added to get the edge that the layout's left plus
    // width stands for.
    EXPECT_EQ(window->counter(0)->geometry().right() + 1, std::lround(gMainWin.Layout.Counter[0].Left + gMainWin.Layout.Counter[0].Width));
}

TEST_F(MainWindowTest, KnowsItsClientAreaBeforeItIsFirstShown) {
    // The load step lays the work area out before the window appears.
    gMainWin.Visible = 0;
    gMainWin.Placement = {1500, 3000, 9000, 12000, vbNormal};
    ++gMainWin.PlacementSerial;
    // With Visible at 0 the window is created and laid out but stays hidden. Qt holds back a
    // hidden widget's resize event until it is shown, so the client's size has to be known without
    // one.
    Show();
    ASSERT_FALSE(window->isVisible());
    const QWidget* client = window->clientArea();
    EXPECT_EQ(gMainWin.ScaleWidth, client->width());
    EXPECT_EQ(gMainWin.ScaleHeight, client->height());
    EXPECT_GT(client->width(), 689);
}

// The work area as the program installs it: Zoom In on the toolbar, a zoom
// box dragged with the mouse and View > Restore Screen reach the drawing.
TEST_F(MainWindowTest, WorkAreaZoomsAndRestoresFromTheWindow) {
    // Sets up the machine and blank that the drawing below shows, before the window is created.
    test::UseExampleMill();
    gMainWin.Placement = {1500, 3000, 9000, 12000, vbNormal};
    ++gMainWin.PlacementSerial;
    Show();
    WorkAreaWidget& area = *window->workArea();
    // Both installations last to the end of the test body, so they are gone before TearDown
    // destroys the window that owns the two canvases.
    test::Installed canvas(gScreen.canvas, area.canvas());
    test::Installed ruler(gScreen.ruler, window->rulerFrame()->ruler().canvas());
    // Draws the work area, so the canvas and the ruler have to be installed by now.
    MillSetupScreen();
    const auto extent = [] { return gDisplay.WorkArea.ViewXMax - gDisplay.WorkArea.ViewXMin; };
    const float whole = extent();
    // The blank's middle is yellow on the screen's image.
    const auto pixelAt = [&area](double x, double y) {
        // Turns a point of the work area into a pixel with the mapping in force at the call, so
        // the same helper works before and after a zoom.
        const UserScale& s = area.canvas().Mapping();
        return area.canvas().Snapshot().pixelColor(int(s.ToPixelX(x)), int(s.ToPixelY(y)));
    };
    EXPECT_EQ(pixelAt(5, 3), QColor(255, 255, 0));

    window->findChild<QAction*>("Toolbar1.Buttons(10)")->trigger();
    // Zoom In leaves two thirds of the width in view: a view 9 wide would become about 6. The
    // tolerance is a ten-thousandth of the whole width.
    EXPECT_NEAR(extent(), whole * 0.6667f, whole * 1e-4);
    window->findChild<QAction*>("mnuViewRestoreScrn")->trigger();
    EXPECT_FLOAT_EQ(extent(), whole);

    // A box from the blank's corner (1, 1) to (4, 3) dragged on the screen.
    const UserScale& s = area.canvas().Mapping();
    // Both corners are turned into pixels before the mouse is pressed, because the zoom that
    // follows changes the mapping.
    const QPoint from(int(s.ToPixelX(1)), int(s.ToPixelY(1))), to(int(s.ToPixelX(4)), int(s.ToPixelY(3)));
    QTest::mousePress(&area, Qt::LeftButton, {}, from);
    QTest::mouseMove(&area, to);
    QTest::mouseRelease(&area, Qt::LeftButton, {}, to);
    // Corners are cut to whole pixels, hence the slack of 0.05 on the box's sides.
    EXPECT_NEAR(gDisplay.WorkArea.ViewXMin, 1, 0.05);
    EXPECT_NEAR(gDisplay.WorkArea.ViewXMax, 4, 0.05);
    // In X the view has to match the box, but in Y it need only contain it, from 1 to 3 with the
    // same slack, and may show more.
    EXPECT_LT(gDisplay.WorkArea.ViewYMin, 1.05);
    EXPECT_GT(gDisplay.WorkArea.ViewYMax, 2.95);
    // The middle of the box, (1 + 4) / 2 and (1 + 3) / 2, lies on the blank, so the zoomed view
    // was drawn again and not left empty.
    EXPECT_EQ(pixelAt(2.5, 2), QColor(255, 255, 0));
}

TEST_F(MainWindowTest, FullScreenCountersHideTheirGroups) {
    gMainWin.Placement = {1500, 3000, 9000, 12000, vbNormal};
    ++gMainWin.PlacementSerial;
    Show();
    const ControlId groups[] = {ControlId::Picture1,  ControlId::Frame3,      ControlId::CncDisp,
                                ControlId::cmdFullScreenEdit, ControlId::Frame1, ControlId::Frame2,
                                ControlId::lblLineNum, ControlId::lblLoopCtr, ControlId::lblLineStat,
                                ControlId::lblFeedRateStat, ControlId::lblLoopStat};
    // Seen visible first, so that finding them hidden after the command means something.
    for (ControlId c : groups) ASSERT_TRUE(window->control(c)->isVisible()) << int(c);
    const int normalWidth = window->counter(0)->width();

    window->action(MenuId::mnuFullScreenCount)->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(window->action(MenuId::mnuFullScreenCount)->isChecked());
    for (ControlId c : groups) EXPECT_FALSE(window->control(c)->isVisible()) << int(c);
    for (int axis = 0; axis < 4; ++axis) {
        EXPECT_TRUE(window->counter(axis)->isVisible());
        EXPECT_TRUE(window->letter(axis)->isVisible());
    }
    // The counters take up the room the hidden groups leave.
    EXPECT_GT(window->counter(0)->width(), normalWidth);
    EXPECT_TRUE(window->control(ControlId::Toolbar1)->isVisible());
    EXPECT_TRUE(window->control(ControlId::sbStatusBar)->isVisible());
    EXPECT_EQ(window->modeButton(0)->x(), 507);  // right of the toolbar
    // Button 15 is the one that starts the program, so no run can be started from the toolbar
    // while the counters fill the window.
    EXPECT_FALSE(window->toolbarButton(15)->isEnabled());
    EXPECT_EQ(window->statusPanel(2)->text(), "STATUS: Full Screen Counters");

    // The same item switches back. The counter has to return to exactly its former width, which
    // shows that the normal layout is worked out afresh.
    window->action(MenuId::mnuFullScreenCount)->trigger();
    QApplication::processEvents();
    for (ControlId c : groups) EXPECT_TRUE(window->control(c)->isVisible()) << int(c);
    EXPECT_EQ(window->counter(0)->width(), normalWidth);
    EXPECT_TRUE(window->toolbarButton(15)->isEnabled());
    EXPECT_EQ(window->statusPanel(2)->text(), "STATUS: Idle");
}

// The file names stand clear of their captions, and each caption shows
// whole, in whatever font this system draws them.
TEST_F(MainWindowTest, FileNamesStandClearOfTheirCaptions) {
    gMainWin.Placement = {1500, 3000, 9000, 12000, vbNormal};
    ++gMainWin.PlacementSerial;
    gMainWin.lblGcodeFile = "BRACKET.CNC";
    gMainWin.Label8 = "QB710-COM1.qvs";
    Show();
    for (auto [captionName, valueName] : {std::pair{"Label5", "lblGcodeFile"}, std::pair{"Label6", "Label8"}}) {
        auto* caption = window->findChild<QLabel*>(captionName);
        auto* value = window->findChild<QLabel*>(valueName);
        ASSERT_TRUE(caption && value) << captionName;
        // Measured from the font and not from the label's width, so the test holds for any font: a
        // caption at 10 whose text is 60 wide ends at 70, and the name may start at 73 or later.
        const int textEnd = caption->x() + QFontMetrics(caption->font()).horizontalAdvance(caption->text());
        // A label narrower than its size hint would cut its caption off.
        EXPECT_GE(caption->width(), caption->sizeHint().width()) << captionName;
        EXPECT_GE(value->x(), textEnd + 3) << valueName;
        // Still inside the frame.
        EXPECT_LE(value->geometry().right(), value->parentWidget()->width()) << valueName;
    }
}

TEST_F(MainWindowTest, EditModeHidesTheWholeRunPanelBesideTheEditor) {
    gMainWin.Placement = {1500, 3000, 9000, 12000, vbNormal};
    ++gMainWin.PlacementSerial;
    Show();
    // Every caption and value of the status row, the loop column included:
    // a label left visible floats over the widened editor.
    const ControlId panel[] = {ControlId::Picture1,    ControlId::Frame3,       ControlId::lblLineNum,
                               ControlId::lblIncAbsMode, ControlId::lblFeed,    ControlId::lblLoopCtr,
                               ControlId::lblLineStat, ControlId::lblFeedRateStat, ControlId::lblLoopStat};
    // Checks the starting point, so that a control which never showed cannot pass as hidden.
    for (ControlId c : panel) ASSERT_TRUE(window->control(c)->isVisible()) << int(c);

    window->action(MenuId::mnuCncDisp)->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(window->action(MenuId::mnuCncDisp)->isChecked());
    for (ControlId c : panel) EXPECT_FALSE(window->control(c)->isVisible()) << int(c);
    // The editor is what edit mode is for, so it has to stay while the panel around it goes.
    EXPECT_TRUE(window->control(ControlId::CncDisp)->isVisible());

    // The second trigger leaves edit mode, and every control hidden above has to come back.
    window->action(MenuId::mnuCncDisp)->trigger();
    QApplication::processEvents();
    for (ControlId c : panel) EXPECT_TRUE(window->control(c)->isVisible()) << int(c);
}

TEST_F(MainWindowTest, ShowsTheModelsStateAndItsControls) {
    Show();
    // These values are set after the window is up, so they can reach it only through an update and
    // not through its creation.
    gDisplay.lblCounterX = "1.2500";
    gDisplay.lblModeStat = "ABS";
    SetStatusText(1, "TOOL #1 1/4 END MILL");
    gMainWin.Caption = "Quarvik Pro 2014 - Version 6.0.006";
    Menu(MenuId::mnuFile).Enabled = 0;
    ToolbarButton(6).Enabled = -1;
    // Machine and graphic mode together select the third mode button, and the single-mode buttons
    // have to be off.
    gDisplay.MachineMode = 1;
    gDisplay.GraphicsMode = 1;
    // Asks for a refresh and does not wait for it; the widgets may still show the old values when
    // it returns.
    window->DisplayChanged();
    // The window catches up when events are next pumped.
    QTRY_VERIFY(!window->RefreshPending());
    EXPECT_EQ(window->counter(0)->text(), "1.2500");
    EXPECT_EQ(window->findChild<QLabel*>("lblModeStat")->text(), "ABS");
    EXPECT_EQ(window->statusPanel(1)->text(), "TOOL #1 1/4 END MILL");
    EXPECT_EQ(window->windowTitle(), "Quarvik Pro 2014 - Version 6.0.006");
    EXPECT_FALSE(window->action(MenuId::mnuFile)->isEnabled());
    EXPECT_TRUE(window->toolbarButton(6)->isEnabled());
    EXPECT_EQ(window->toolbarButton(15)->toolTip(), "Start Execution");
    EXPECT_EQ(window->toolbarButton(12)->isChecked(), true);
    EXPECT_TRUE(window->modeButton(2)->isChecked());  // Both
    EXPECT_FALSE(window->modeButton(0)->isChecked());
    // Here the key is part of the item's text, set off with spaces, while the item checked next
    // has a real Qt shortcut.
    EXPECT_EQ(window->action(MenuId::mnuEditCut)->text(), "Cut               Ctrl+X");
    EXPECT_EQ(window->action(MenuId::mnuCncDisp)->shortcut(), QKeySequence("Ctrl+E"));

    // The label is read right after the call, with no wait, so the caption has to reach it at
    // once.
    SetGcodeFileCaption("PART.CNC");
    EXPECT_EQ(window->findChild<QLabel*>("lblGcodeFile")->text(), "PART.CNC");
    EXPECT_EQ(window->findChild<QLabel*>("lblGcodeFile")->toolTip(), "PART.CNC");

    window->editor()->SetText("G00 X1\r\nG01 Y2\r\n");
    EXPECT_EQ(window->findChild<ProgramEditorView*>("CncDisp"), window->editor());
    // Line ends come back as CR LF, as they were set.
    EXPECT_EQ(window->editor()->Text(), "G00 X1\r\nG01 Y2\r\n");
}

// Closing the window starts the same exit as the menu. Cancel has to undo it completely,
// ExitInProgress included, so that the second close can ask again; No then goes through without
// saving.
TEST_F(MainWindowTest, TheCloseBoxRunsTheExitAndKeepsTheWindowWhenCancelled) {
    Show();
    window->editor()->SetText("G00 X1");
    screen.dialogs.Answer(vbCancel);
    window->close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(gMainWin.QuitRequested);
    EXPECT_EQ(gMainWin.ExitInProgress, 0);
    ASSERT_EQ(screen.dialogs.Messages().size(), 1u);

    screen.dialogs.Answer(vbNo);
    window->close();
    EXPECT_TRUE(gMainWin.QuitRequested);
    // The placement is stored as part of the exit, before the window is gone.
    EXPECT_TRUE(registry.Stored("Width").has_value());
    // The window itself goes only when the program's loop has returned.
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindowTest, FileMenuAndRecentEntriesReachTheirCommands) {
    Show();
    folder.Write("A&B.CNC", "G00 X1\r\n");
    AddToMRU(folder.File("A&B.CNC"));
    // Adding a file to the list changes the model; this call brings the new entry into the menu.
    window->MainWindowChanged();
    QAction* first = window->action(MenuId::mnuFileMRU1);
    EXPECT_TRUE(first->isVisible());
    // Qt takes a single ampersand in a menu text as the mark of an access key, so the one in the
    // file name is doubled.
    EXPECT_EQ(first->text().toStdString(), "1 - " + folder.Path() + "/A&&B.CNC");  // shown with one "&"
    first->trigger();
    EXPECT_EQ(window->editor()->Text(), "G00 X1\r\n");
    EXPECT_EQ(window->findChild<QLabel*>("lblGcodeFile")->text(), "A&B.CNC");

    // The insertion point is at the start of the newly opened text, so "M03 " lands in front of
    // G00. It also leaves the program changed, which makes Close ask.
    window->editor()->ReplaceSel("M03 ");
    screen.dialogs.Answer(vbCancel);
    window->action(MenuId::mnuFileClose)->trigger();
    EXPECT_EQ(window->editor()->Text(), "M03 G00 X1\r\n");
    // No drops the change: the editor is emptied and the label returns to the untitled name.
    screen.dialogs.Answer(vbNo);
    window->action(MenuId::mnuFileClose)->trigger();
    EXPECT_EQ(window->editor()->Text(), "");
    EXPECT_EQ(window->findChild<QLabel*>("lblGcodeFile")->text(), "<UNTITLED>");
}

// A file name is the file system's bytes (UTF-8 outside ASCII): the recent
// files, the label and the title show it readably, and it opens as it is.
TEST_F(MainWindowTest, FileNamesOutsideAsciiAreShownAndOpened) {
    Show();
    // The folder's name is outside ASCII too, so the whole path is tested and not just the file's
    // name.
    ASSERT_EQ(::mkdir(folder.File("café").c_str(), 0755), 0);
    const std::string path = folder.File("café/деталь.cnc");
    folder.Write("café/деталь.cnc", "G00 X1\r\n");
    AddToMRU(path);
    window->MainWindowChanged();
    EXPECT_EQ(window->action(MenuId::mnuFileMRU1)->text(), "1 - " + QString::fromUtf8(path.c_str()));
    window->action(MenuId::mnuFileMRU1)->trigger();
    EXPECT_EQ(window->editor()->Text(), "G00 X1\r\n");
    // The path is kept byte for byte, since it is what opens the file; only what is shown is
    // converted.
    EXPECT_EQ(gInterp.CncFilePath, path);
    // The label shows the extension in capitals while the Cyrillic letters stay as they are.
    EXPECT_EQ(window->findChild<QLabel*>("lblGcodeFile")->text(), QString::fromUtf8("деталь.CNC"));
    EXPECT_EQ(window->findChild<QLabel*>("lblGcodeFile")->toolTip(), QString::fromUtf8("деталь.CNC"));
}

// Clicking the program's name opens File > Open.
TEST_F(MainWindowTest, ClickingTheFileNameOpensAFile) {
    Show();
    // The program counts as saved, so Open asks nothing first and the file box is the only one
    // recorded.
    gInterp.ProgSaved = -1;
    // No file is chosen: the test is about the box opening, not about loading a program.
    screen.dialogs.AnswerFile(std::nullopt);
    QLabel* label = window->findChild<QLabel*>("lblGcodeFile");
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(2, 2));
    ASSERT_EQ(screen.dialogs.Boxes().size(), 1u);
    EXPECT_EQ(screen.dialogs.Boxes()[0].kind, test::RecordedBox::Open);
    EXPECT_EQ(screen.dialogs.Boxes()[0].file.filter, "CNC Files (*.cnc)|*.cnc|All Files|*.*");
}

// A program folder named "SourceSafe" (any letter case) runs without the
// window hook's minimum size, in the window as in the layout.
TEST_F(MainWindowTest, SourceSafeFolderInAnyCaseHasNoHookMinimum) {
    // Has to be set before Show, because the window takes its minimum size while it is created and
    // laid out.
    SetProgramFolderOverride(folder.File("SourceSafe"));
    Show();
    EXPECT_LT(window->minimumWidth(), 632);
    EXPECT_LT(window->minimumHeight(), 500);
    // Puts the override back to the test's own folder, so that nothing after this runs with the
    // other name.
    SetProgramFolderOverride(folder.Path());
}

TEST_F(MainWindowTest, AKeyDuringARunPausesItOnce) {
    Show();
    // Takes the window's keys ahead of the focused control. It is local to the test, so it is gone
    // before TearDown destroys the window.
    KeyPreview preview(window.get());
    window->activateWindow();
    ProgramEditorView* editor = window->editor();
    editor->setFocus();
    // No program is really run; the flag alone makes a key press a request to pause.
    gInterp.ProgramRunning = -1;
    screen.keyPause.Script({test::RecordingKeyPauseView::Act::Continue});
    QTest::keyClick(editor, Qt::Key_Up);
    EXPECT_EQ(screen.keyPause.shown.size(), 1u);
    // The last argument marks the event as an automatic repeat, as Qt does for a held key. It must
    // not open a second pause.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(editor, &repeat);
    EXPECT_EQ(screen.keyPause.shown.size(), 1u);
    // A repeat Qt did not mark: the X server's release and press of the held
    // key at one moment of its clock (the X11 code of Up is 111).
    for (const QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
        QKeyEvent e(type, Qt::Key_Up, Qt::NoModifier, 111, 0, 0, QString());
        e.setTimestamp(9000);
        QApplication::sendEvent(editor, &e);
    }
    EXPECT_EQ(screen.keyPause.shown.size(), 1u) << "an unmarked repeat";
    gInterp.ProgramRunning = 0;
    // With no run the same editor gets its keys: the letter is typed and nothing pauses. The text
    // is just "a", so the earlier keys typed nothing.
    QTest::keyClick(editor, Qt::Key_A);
    EXPECT_EQ(screen.keyPause.shown.size(), 1u);
    EXPECT_EQ(editor->Text(), "a");
}

// The real pause window takes the focus while it is open and gives none back
// as it closes (the window system activates the main window again later), so
// the key's press, which the focused control ignores, reaches the main
// window itself after the pause. One press still pauses once.
TEST_F(MainWindowTest, AKeyAFocusedControlIgnoresPausesTheRunOnce) {
    Show();
    KeyPreview preview(window.get());
    KeyPauseWindow pause(window.get());
    // Puts the real pause window in place of the recording one for this test, because the point is
    // what happens to the focus.
    test::Installed<KeyPauseView> installed(gScreen.keyPause, pause);
    struct Case {
        const char* focus;
        Qt::Key key;
        const char* text;
        const char* why;
    };
    const Case cases[] = {
        {"optMachineMode", Qt::Key_A, "a", "a letter on an option button"},
        {"optMachineMode", Qt::Key_Return, "\r", "Enter on an option button"},
        {"cmdFullScreenEdit", Qt::Key_A, "a", "a letter on a push button"},
    };
    for (const Case& c : cases) {
        QApplication::setActiveWindow(window.get());
        auto* focus = window->findChild<QWidget*>(c.focus);
        ASSERT_NE(focus, nullptr) << c.why;
        focus->setFocus();
        // A control gets the focus only in an active window, so this confirms the activation
        // before the key is sent.
        ASSERT_EQ(QApplication::focusWidget(), focus) << c.why;
        gInterp.ProgramRunning = -1;
        // Continue in every pause window that opens, once it has the focus
        // (or has waited long for it: the focus check then fails, no hang).
        int opened = 0, waited = 0;
        QTimer operatorAnswers;
        QObject::connect(&operatorAnswers, &QTimer::timeout, [&] {
            if (!pause.isVisible() || (!pause.isActiveWindow() && ++waited < 1000)) return;
            // Counts every opening. If the one press reached the window again after the pause, a
            // second window would open, be answered as well and make this 2.
            ++opened;
            EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(pause.keyCatch())) << c.why;
            pause.continueButton()->click();
            // What the window system leaves until it activates the main window again.
            QApplication::setActiveWindow(nullptr);
        });
        // Started before the key is sent: sendEvent returns only after the pause window has
        // closed, so the answer has to come from inside that window's event loop.
        operatorAnswers.start(0);
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier, c.text);
        QApplication::sendEvent(focus, &press);
        operatorAnswers.stop();
        EXPECT_EQ(opened, 1) << c.why;
        gInterp.ProgramRunning = 0;
    }
}

TEST(StartupWindows, TermsWindowGatesOnItsCheckBox) {
    test::ResetProgramState();
    test::TempFolder folder;
    TermsWindow window;
    test::Installed installed(gScreen.terms, window);
    folder.Write("TermCond.TXT", "Line one\r\nLine two");
    // The gate shows the window and waits for it, so the operator's part is queued first and runs
    // while the window is open.
    QTimer::singleShot(0, &window, [&] {
        EXPECT_EQ(window.windowTitle(), "Dialog Caption");
        // The file's CR LF comes back as a plain line feed, which is how Qt's text widgets return
        // line ends.
        EXPECT_EQ(window.message()->toPlainText(), "Line one\nLine two");
        EXPECT_EQ(window.agreeBox()->text(), "I agree.");
        EXPECT_FALSE(window.okButton()->isEnabled());
        window.agreeBox()->click();
        EXPECT_TRUE(window.okButton()->isEnabled());
        // OK can be clicked only after the box is checked; it closes the window, and the gate then
        // passes.
        window.okButton()->click();
    });
    EXPECT_TRUE(TermsGatePasses());
    // Accepting leaves this file in the program folder, with the version written as 6.0.6 and not
    // as the 6.0.006 shown in the windows.
    EXPECT_EQ(folder.Read("qvkwn.tac"), "QVKWN 6.0.6\r\n");
}

TEST(StartupWindows, AntiVirusNoticeCloseBoxActsAsOk) {
    test::ResetProgramState();
    test::TempFolder folder;
    // The file already has a line, so the test can show that the notice adds to it.
    folder.Write("os.dat", "WIN98\r\n");
    AntiVirusWindow window;
    test::Installed installed(gScreen.antiVirus, window);
    QTimer::singleShot(0, &window, [&] {
        EXPECT_EQ(window.windowTitle(), " Anti-Virus Software Detected!");
        window.skipBox()->click();
        window.reject();  // the close box
    });
    ShowAntiVirusNotice();
    // The skip box counts even though the window was closed without OK: No_Msg is added as a
    // second line and the first stays.
    EXPECT_EQ(folder.Read("os.dat"), "WIN98\r\nNo_Msg\r\n");
}

TEST(StartupWindows, SplashAndAbout) {
    test::ResetProgramState();
    SplashWindow splash;
    test::Installed installed(gScreen.splash, splash);
    ShowSplash();
    EXPECT_TRUE(splash.isVisible());
    EXPECT_EQ(splash.versionLabel()->text(), "Version 6.0.006");
    // The tick is called directly, so the test does not wait for a timer; one tick gives one dot
    // after "Loading".
    SplashTimerTick();
    EXPECT_EQ(splash.loadingLabel()->text(), "Loading.");
    SplashPleaseWait();
    EXPECT_EQ(splash.loadingLabel()->text(), "Please Wait!");
    EXPECT_NEAR(splash.loadingLabel()->font().pointSizeF(), 11, 0.01);
    UnloadSplash();
    EXPECT_FALSE(splash.isVisible());

    // The revision line names the controller, so its type is set before the window opens.
    gParams.ControllerType = "QB710";
    AboutWindow about;
    test::Installed aboutInstalled(gScreen.about, about);
    QTimer::singleShot(0, &about, [&] {
        EXPECT_EQ(about.windowTitle(), "Application Information");
        EXPECT_EQ(about.versionLabel()->text(), "Version 6.0.006");
        EXPECT_EQ(about.revisionLabel()->text(), "QB710 Dynamic Link Library v1.0");
        about.okButton()->click();
    });
    // Returns once the queued click on OK has closed the window, so the checks above have run by
    // then.
    mnuHelpAbout_Click();
}

}  // namespace
}  // namespace qv
