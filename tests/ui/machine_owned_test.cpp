// While the machine moves for a command of the main window, that command owns
// it: the real main window starts nothing else (menus and their shortcuts,
// F5, Ctrl+J, the toolbar, the mode and output buttons, the edit-mode
// switches), in edit mode too, for every return to start and for Move To
// Point's move once its window is gone; the command runs on to its end on
// the simulated board, and the window is given back as it was.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/link/state.h"
#include "app/mainwin/edit_mode.h"
#include "app/mainwin/state.h"
#include "app/mainwin/ui/main_window.h"
#include "app/manual/move_to_point.h"
#include "app/manual/state.h"
#include "app/manual/ui/diagnostics_dialog.h"
#include "app/manual/ui/move_to_point_dialog.h"
#include "app/mainwin/ui/program_editor_view.h"
#include "tests/ui/machine_window_fixture.h"

namespace qv::test {
namespace {

// The part of the main window the control lock and edit mode set.
struct WindowState {
    std::array<MenuItemState, kMenuCount> menus;
    std::array<ControlState, kControlCount> controls;
    std::array<ToolbarButtonState, kToolbarButtons + 1> toolbar;
    int16_t toolbarEnabled;
    bool operator==(const WindowState&) const = default;
};

WindowState Now() {
    return {gMainWin.Menus, gMainWin.Controls, gMainWin.Toolbar, gMainWin.ToolbarEnabled};
}

class MachineOwned : public MachineWindow {
protected:
    void SetUp() override {
        MachineWindow::SetUp();
        // A run started by F5 would go straight into its own return.
        gParams.ReturnToStartPrompt = -1;
        Program({"G00 X1", "M02"});
        gInterp.ProgSaved = -1;
        board.SetCommandSink([this](const std::string& c) {
            wire.push_back(c);
            if (!c.empty() && c[0] == 'M' && firstMoveAt < 0) firstMoveAt = clock.Elapsed();
        });
    }
    template <class T = QAction>
    T* Find(const char* name) {
        T* w = main->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Seconds since the command's first move reached the board.
    double IntoTheMove() const { return firstMoveAt < 0 ? -1 : clock.Elapsed() - firstMoveAt; }

    // What went to the board from `from` on, but for the pause window's hold
    // and release and the reads of the commands' own watch.
    std::vector<std::string> OthersSince(size_t from) const {
        std::vector<std::string> out;
        for (size_t i = from; i < wire.size(); ++i) {
            const std::string& c = wire[i];
            if (c == "{" || c == "}" || c == "E" || c == "$" || (!c.empty() && c[0] == '>')) continue;
            out.push_back(c);
        }
        return out;
    }

    // Everything else the operator could start from the main window, once
    // each time: it must send nothing, open nothing, ask nothing and leave
    // the mode as it is. A key that gives a character pauses a command that
    // holds the run flag, as every key does: the operator continues.
    void TryEverythingElse() {
        // What a try starts by mistake lets events in too: it is not tried
        // from within.
        if (trying) return;
        trying = true;
        if (tries++ == 0) movingThen = board.Machine().Moving();
        const size_t sent = wire.size(), boxes = dialogs.Boxes().size(), windows = screen.jogWindow.shown.size();
        const int16_t editMode = Menu(MenuId::mnuCncDisp).Checked;
        using Act = RecordingKeyPauseView::Act;
        screen.keyPause.Script({Act::Continue, Act::Continue, Act::Continue, Act::Continue});
        QApplication::setActiveWindow(&*main);
        // The shortcuts, at the window and at its focused control.
        for (QWidget* at : {static_cast<QWidget*>(&*main), Focused()}) QTest::keyClick(at, Qt::Key_F5);
        Find("mnuRunAutoRun")->trigger();
        for (const char* button : {"Toolbar1.Buttons(15)", "Toolbar1.Buttons(20)", "Toolbar1.Buttons(23)"})
            Find(button)->trigger();
        Find("mnuCtrlHomeLmts")->trigger();
        QTest::mouseClick(Find<QRadioButton>("optGraphicsMode"), Qt::LeftButton);
        QTest::mouseClick(Find<QToolButton>("cmdSpindleCtrl"), Qt::LeftButton);
        Find<QToolButton>("cmdFullScreenEdit")->click();
        Find<QToolButton>("cmdFullScreenEdit")->click();
        // Last: at the focused control these keys pause the command.
        for (QWidget* at : {static_cast<QWidget*>(&*main), Focused()}) {
            QTest::keyClick(at, Qt::Key_J, Qt::ControlModifier);
            QTest::keyClick(at, Qt::Key_E, Qt::ControlModifier);
        }
        const std::vector<std::string> sentNow = OthersSince(sent);
        others.insert(others.end(), sentNow.begin(), sentNow.end());
        quiet = quiet && sentNow.empty() && dialogs.Boxes().size() == boxes &&
                screen.jogWindow.shown.size() == windows && Menu(MenuId::mnuCncDisp).Checked == editMode &&
                gDisplay.MachineMode == 1 && gDisplay.GraphicsMode == 0;
        lockedThen = lockedThen && !Find("mnuCtrlJog")->isEnabled() && !Find("mnuCtrlHomeLmts")->isEnabled() &&
                     !Find("mnuCncDisp")->isEnabled() && !Find<QRadioButton>("optGraphicsMode")->isEnabled() &&
                     !Find<QToolButton>("cmdSpindleCtrl")->isEnabled();
        trying = false;
    }
    void ForgetTheTries() {
        tries = 0;
        quiet = lockedThen = true;
        movingThen = false;
        others.clear();
    }
    void ExpectNothingElseStarted(bool moving = true) {
        EXPECT_GT(tries, 0) << "the command ran long enough";
        EXPECT_EQ(movingThen, moving);
        EXPECT_TRUE(quiet) << "nothing else reached the board, opened, asked or switched: "
                           << ::testing::PrintToString(others);
        EXPECT_TRUE(lockedThen) << "the main window's commands are greyed, shortcuts included";
    }
    void ExpectGivenBack() {
        EXPECT_EQ(gInterp.ProgramRunning, 0);
        EXPECT_EQ(gMotion.SpecialOp, 0);
        EXPECT_EQ(gMainWin.MachineCommandLocks, 0);
        EXPECT_TRUE(Find("mnuCtrlJog")->isEnabled()) << "the main window is given back";
        EXPECT_TRUE(Find<QRadioButton>("optGraphicsMode")->isEnabled());
    }
    std::vector<std::string> MovesAndLoads() const {
        std::vector<std::string> out;
        for (const std::string& c : wire)
            if (!c.empty() && (c[0] == 'M' || c[0] == 'L' || c[0] == 'Q' || c[0] == 'J')) out.push_back(c);
        return out;
    }

    double firstMoveAt = -1;
    int tries = 0;
    bool trying = false, movingThen = false, quiet = true, lockedThen = true;
    std::vector<std::string> others;
};

// Control > Home to Limits in CNC Edit Mode, tried 2 s into the seek.
TEST_F(MachineOwned, HomeToLimitsInEditModeStartsNothingElse) {
    board.Machine().SetTravel(sim::kX, -8000, 1000000);
    board.Machine().SetTravel(sim::kY, -8000, 1000000);
    board.Machine().SetTravel(sim::kZ, -8000, 1000000);
    gParams.XLimitDir = gParams.YLimitDir = gParams.ZLimitDir = -1;
    mnuCncDisp_Click();
    ASSERT_NE(Menu(MenuId::mnuCncDisp).Checked, 0);
    main->MainWindowChanged();
    const WindowState editMode = Now();
    EXPECT_FALSE(Find("mnuRunAutoRun")->isEnabled()) << "edit mode greys the run";
    clock.OnPump([this] {
        if (tries == 0 && IntoTheMove() >= 2) TryEverythingElse();
    });
    Find("mnuCtrlHomeLmts")->trigger();

    ExpectNothingElseStarted();
    EXPECT_EQ(Counter(sim::kX), -8000) << "the seek ran on to the sensors";
    EXPECT_EQ(Counter(sim::kY), -8000);
    EXPECT_EQ(Counter(sim::kZ), -8000);
    EXPECT_TRUE(dialogs.Boxes().empty());
    ExpectGivenBack();
    EXPECT_NE(Menu(MenuId::mnuCncDisp).Checked, 0) << "still in edit mode";
    EXPECT_TRUE(Now() == editMode) << "the window is given back as edit mode had it";
    EXPECT_FALSE(Find("mnuRunAutoRun")->isEnabled());
    EXPECT_FALSE(Find("Toolbar1.Buttons(15)")->isEnabled());
    EXPECT_TRUE(Find("mnuEditCut")->isEnabled());
}

// Control > Return Tool to Start and the toolbar's button, F5 and the
// rest half a second into the return, and again whenever the return lets
// events in after its moves: its closing counter read and what follows it
// run with the run flag down, and only the command's own lock holds the
// window then.
TEST_F(MachineOwned, ReturnToolToStartOwnsTheMachineToItsCounterLoad) {
    for (const char* from : {"mnuCtrlRetToStrt", "Toolbar1.Buttons(20)"}) {
        SCOPED_TRACE(from);
        PlaceAt(6000, 40000, 0);
        wire.clear();
        firstMoveAt = -1;
        ForgetTheTries();
        int closingTries = 0;
        dialogs.Clear();
        clock.OnPump([this, &closingTries] {
            if (tries == 0 && IntoTheMove() >= 0.5) {
                TryEverythingElse();
            } else if (tries > 0 && gInterp.ProgramRunning == 0 && gMotion.SpecialOp == 3) {
                ++closingTries;
                TryEverythingElse();
            }
        });
        Find(from)->trigger();
        clock.OnPump(nullptr);

        EXPECT_GT(closingTries, 0) << "the return let events in after its moves";
        ExpectNothingElseStarted();
        EXPECT_EQ(MovesAndLoads(), (std::vector<std::string>{"J0", "M0,0,-40000,0", "M-6000,0,0,0", "L0,0,0,0"}))
            << "every move to the start without a stop, then the counters loaded there";
        EXPECT_TRUE(dialogs.Boxes().empty());
        ExpectGivenBack();
        EXPECT_EQ(Counter(sim::kX), 0);
        EXPECT_EQ(Counter(sim::kY), 0);
    }
}

// The operator's key still reaches the locked window: it pauses the return,
// and the pause window's Abort stops it there.
TEST_F(MachineOwned, TheOperatorsKeyStillStopsTheReturn) {
    PlaceAt(60000, 4000, 0);
    wire.clear();
    screen.keyPause.Script({RecordingKeyPauseView::Act::Stop});
    clock.OnPump([this] {
        if (tries > 0 || IntoTheMove() < 0.5) return;
        ++tries;
        QApplication::setActiveWindow(&*main);
        QTest::keyClick(Focused(), Qt::Key_Down);
    });
    Find("mnuCtrlRetToStrt")->trigger();
    clock.OnPump(nullptr);

    EXPECT_EQ(screen.keyPause.shown.size(), 1u) << "the key paused the return";
    EXPECT_NE(Counter(sim::kX), 0) << "and the pause window's Abort stopped it short of the start";
    ExpectBoardStaysPut();
    ExpectGivenBack();
}

// File > Exit, Yes to the return; F5 and the rest half a second into
// it. The exit then goes on and ends the program.
TEST_F(MachineOwned, TheExitsReturnOwnsTheMachineAndTheExitThenEnds) {
    PlaceAt(6000, 40000, 0);
    wire.clear();
    dialogs.Answer(vbYes);
    clock.OnPump([this] {
        if (tries == 0 && IntoTheMove() >= 0.5) TryEverythingElse();
    });
    Find("mnuFileExit")->trigger();
    clock.OnPump(nullptr);

    ExpectNothingElseStarted();
    ASSERT_EQ(dialogs.Messages().size(), 1u) << "only the exit's own question";
    EXPECT_EQ(dialogs.Messages()[0].text, "Tool not at start. Auto return to start?");
    EXPECT_EQ(Counter(sim::kX), 0) << "the return went all the way";
    EXPECT_EQ(Counter(sim::kY), 0);
    EXPECT_TRUE(gMainWin.QuitRequested) << "the exit ended the program";
}

// An exit cancelled at its save question after the return: the return has
// ended, and the window is given back with nothing running.
TEST_F(MachineOwned, AnExitCancelledAfterItsReturnGivesTheWindowBack) {
    PlaceAt(6000, 40000, 0);
    gInterp.ProgSaved = 0;
    dialogs.Answer(vbYes);
    dialogs.Answer(vbCancel);
    Find("mnuFileExit")->trigger();

    ASSERT_EQ(dialogs.Messages().size(), 2u);
    EXPECT_EQ(dialogs.Messages()[1].text, "Part Program not saved! Do you wish to Save now?");
    EXPECT_FALSE(gMainWin.QuitRequested);
    EXPECT_EQ(Counter(sim::kY), 0) << "the return went all the way";
    ExpectGivenBack();
}

// Move To Point, Relative X 5 Y 3 at a feed, and the window's close
// box 0.7 s into the move: the move is stopped as Exit stops it, and half a
// second later, while the command still settles its counters, the main
// window starts nothing.
TEST_F(MachineOwned, MoveToPointsCloseBoxStopsTheMoveAndNothingStartsUntilItHasEnded) {
    gManual.MoveToPointMode = 2;
    double closedAt = -1;
    size_t sentAtClose = 0;
    std::optional<Move2PointDialog> dialog;
    screen.jogWindow.onShow = [&](JogWindowKind kind) {
        ASSERT_EQ(kind, JogWindowKind::MoveToPoint);
        dialog.emplace(&*main);
        LoadMove2Point();
        Move2PointActivate();
        gManual.move2Point.txtXdist = "5";
        gManual.move2Point.txtYdist = "3";
        Move2PointFeedBox_Click();
        dialog->Sync();
        dialog->show();
        clock.OnPump([&, this] {
            if (closedAt < 0 && IntoTheMove() >= 0.7) {
                closedAt = clock.Elapsed();
                sentAtClose = wire.size();
                dialog->close();
            } else if (closedAt >= 0 && tries == 0 && clock.Elapsed() - closedAt >= 0.5) {
                TryEverythingElse();
            }
        });
        dialog->findChild<QPushButton*>("cmdAccept")->click();
        clock.OnPump(nullptr);
    };
    Find("cmdMoveTool")->trigger();

    ASSERT_GE(closedAt, 0) << "the window was closed during the move";
    ASSERT_GT(wire.size(), sentAtClose);
    EXPECT_EQ(wire[sentAtClose], "Q") << "the close box stops the move first";
    ExpectNothingElseStarted(false);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_LT(Counter(sim::kX), 5 * 2000) << "the move was stopped";
    ExpectBoardStaysPut();
    ExpectGivenBack();
}

// Home to Limits, Reposition from Limits, Reprogram Limit Sensors and
// Retract Last Move own the machine from their start to their end, also when
// the operator's key pauses them and the pause window's Abort stops them:
// whatever each does after the stop (its counter reads, the parameters sent
// again) goes out with the main window still locked, and the window is given
// back once the command has returned.
TEST_F(MachineOwned, EveryMachineCommandHoldsTheWindowToItsEndAStoppedOneToo) {
    board.Machine().SetTravel(sim::kX, -8000, 1000000);
    board.Machine().SetTravel(sim::kY, -8000, 1000000);
    board.Machine().SetTravel(sim::kZ, -8000, 1000000);
    gParams.XLimitDir = gParams.YLimitDir = gParams.ZLimitDir = -1;
    bool inCommand = false, givenBack = false;
    const auto noteTheWindow = [&] {
        if (inCommand && Find("mnuCtrlJog")->isEnabled()) givenBack = true;
    };
    board.SetCommandSink([this, noteTheWindow](const std::string& c) {
        wire.push_back(c);
        if (!c.empty() && c[0] == 'M' && firstMoveAt < 0) firstMoveAt = clock.Elapsed();
        noteTheWindow();
    });
    const char* commands[] = {"mnuCtrlHomeLmts", "mnuCtrlRepoFrmLmts", "mnuCtrlReproLmts", "mnuRetractLastMove"};
    for (const char* command : commands) {
        SCOPED_TRACE(command);
        PlaceAt(0, 0, 0);
        gInterp.LastXParam = 5;  // the retract's target: far enough to be stopped on the way
        gInterp.LastYParam = gInterp.LastZParam = gInterp.LastAParam = 0;
        // As if a block had been read since the seeks before: its words are
        // the last move again.
        gInterp.NoLastMove = 0;
        gInterp.ModalMotionCode = 0;
        firstMoveAt = -1;
        givenBack = false;
        screen.keyPause.shown.clear();
        screen.keyPause.Script({RecordingKeyPauseView::Act::Stop});
        bool keyed = false;
        clock.OnPump([&] {
            noteTheWindow();
            if (keyed || IntoTheMove() < 0.5) return;
            keyed = true;
            QApplication::setActiveWindow(&*main);
            QTest::keyClick(Focused(), Qt::Key_Down);
        });
        inCommand = true;
        Find(command)->trigger();
        inCommand = false;
        clock.OnPump(nullptr);

        EXPECT_EQ(screen.keyPause.shown.size(), 1u) << "the key paused the command";
        EXPECT_FALSE(givenBack) << "the window was given back before the command had ended";
        ExpectBoardStaysPut();
        ExpectGivenBack();
    }
}

// CNC Edit Mode greys what starts or steps a run, and no command gives it
// back, however it ended: Home to Limits or Return Tool to Start paused by a
// key and stopped in the pause window, Diagnostics opened and closed, an exit
// cancelled at its questions with the tool away from the start. The
// toolbar's Start, Pause and Step-Run, the Run menu's items and F5 then send
// nothing and ask nothing; leaving edit mode gives them back.
TEST_F(MachineOwned, NoRunStartsInEditModeWhateverEndedTheCommandBefore) {
    board.Machine().SetTravel(sim::kX, -8000, 1000000);
    board.Machine().SetTravel(sim::kY, -8000, 1000000);
    board.Machine().SetTravel(sim::kZ, -8000, 1000000);
    gParams.XLimitDir = gParams.YLimitDir = gParams.ZLimitDir = -1;
    using Act = RecordingKeyPauseView::Act;
    const auto pausedAndStopped = [this](const char* command, double secondsIn, QKeySequence key) {
        screen.keyPause.Script({Act::Stop});
        bool keyed = false;
        clock.OnPump([this, &keyed, secondsIn, key] {
            if (keyed || IntoTheMove() < secondsIn) return;
            keyed = true;
            QApplication::setActiveWindow(&*main);
            QTest::keySequence(Focused(), key);
        });
        Find(command)->trigger();
        clock.OnPump(nullptr);
        EXPECT_TRUE(keyed);
        EXPECT_FALSE(screen.keyPause.shown.empty()) << "the key paused the command";
    };
    struct Ending {
        const char* name;
        std::function<void()> end;
    };
    const Ending endings[] = {
        {"Home to Limits stopped in its pause",
         [&] { pausedAndStopped("mnuCtrlHomeLmts", 1.5, QKeySequence(Qt::CTRL | Qt::Key_J)); }},
        {"Return Tool to Start stopped in its pause",
         [&] { pausedAndStopped("mnuCtrlRetToStrt", 0.5, QKeySequence(Qt::Key_Down)); }},
        {"Diagnostics opened and closed",
         [this] {
             screen.diagnostics.onShow = [this] {
                 DiagsDialog window(&*main);
                 QTimer::singleShot(0, &window, [&window] { window.findChild<QPushButton*>("cmdCancel")->click(); });
                 window.Run();
             };
             Find("mnuCtrlDiag")->trigger();
             screen.diagnostics.onShow = nullptr;
             EXPECT_EQ(screen.diagnostics.shown, 1);
         }},
        {"an exit cancelled at its questions",
         [this] {
             gInterp.ProgSaved = 0;
             dialogs.Answer(vbCancel);  // the return to start
             dialogs.Answer(vbCancel);  // the save question
             Find("mnuFileExit")->trigger();
             EXPECT_EQ(dialogs.Messages().size(), 2u);
             EXPECT_FALSE(gMainWin.QuitRequested);
             gInterp.ProgSaved = -1;
         }},
    };
    const char* runStarters[] = {"Toolbar1.Buttons(15)", "Toolbar1.Buttons(16)", "Toolbar1.Buttons(17)",
                                 "mnuRunAutoRun", "mnuRunStep", "mnuRunCont", "mnuRetractLastMove"};
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.name);
        PlaceAt(6000, 40000, 0);
        gInterp.CurLine = 0;
        firstMoveAt = -1;
        dialogs.Clear();
        screen.keyPause.shown.clear();
        mnuCncDisp_Click();
        ASSERT_TRUE(EditModeOn());
        e.end();

        ASSERT_TRUE(EditModeOn()) << "still in edit mode";
        for (const char* starter : runStarters) EXPECT_FALSE(Find(starter)->isEnabled()) << starter;
        const size_t sent = wire.size(), boxes = dialogs.Boxes().size();
        QApplication::setActiveWindow(&*main);
        for (const char* starter : runStarters) Find(starter)->trigger();
        for (QWidget* at : {static_cast<QWidget*>(&*main), Focused()}) QTest::keyClick(at, Qt::Key_F5);
        EXPECT_EQ(OthersSince(sent), std::vector<std::string>{}) << "nothing reached the board";
        EXPECT_EQ(dialogs.Boxes().size(), boxes) << "nothing asked";
        EXPECT_EQ(gInterp.ProgramRunning, 0);

        mnuCncDisp_Click();
        for (const char* starter : runStarters) EXPECT_TRUE(Find(starter)->isEnabled()) << starter << " given back";
    }
}

// In edit mode the editor stays open to typing while a command owns the
// machine. A Q typed into it during Return Tool to Start pauses the return,
// as every key does, and lands in the text: it is an edit of the operator's,
// and File > Exit asks about it.
TEST_F(MachineOwned, TextTypedIntoTheEditorDuringACommandCountsAsUnsaved) {
    const Installed<ProgramEditor> editor(gScreen.editor, *main->editor());
    main->editor()->SetText("G00 X1\r\nM02\r\n");
    gInterp.ProgSaved = -1;
    mnuCncDisp_Click();
    PlaceAt(6000, 40000, 0);
    wire.clear();
    screen.keyPause.Script({RecordingKeyPauseView::Act::Continue});
    bool typed = false;
    clock.OnPump([&] {
        if (typed || IntoTheMove() < 0.5) return;
        typed = true;
        QApplication::setActiveWindow(&*main);
        main->editor()->setFocus();
        QTest::keyClicks(main->editor(), "Q");
    });
    Find("mnuCtrlRetToStrt")->trigger();
    clock.OnPump(nullptr);

    ASSERT_TRUE(typed);
    EXPECT_EQ(screen.keyPause.shown.size(), 1u) << "the key paused the return";
    EXPECT_NE(main->editor()->Text().find('Q'), std::string::npos) << "the Q is in the text";
    EXPECT_EQ(Counter(sim::kX), 0) << "the return went on to the start";
    EXPECT_EQ(Counter(sim::kY), 0);
    dialogs.Answer(vbCancel);
    Find("mnuFileExit")->trigger();
    ASSERT_EQ(dialogs.Messages().size(), 1u) << "the exit asks about the typed text";
    EXPECT_EQ(dialogs.Messages()[0].text, "Part Program not saved! Do you wish to Save now?");
    EXPECT_FALSE(gMainWin.QuitRequested);
}

}  // namespace
}  // namespace qv::test
