// A probe job owns the machine while it moves: the real main window, its
// idle follow-up and the other probe window start nothing and send nothing,
// the job goes on watching to its contact, and the main window is given back
// when it ends.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/link/state.h"
#include "app/mainwin/edit_mode.h"
#include "app/mainwin/idle_follow_up.h"
#include "app/mainwin/machine_commands.h"
#include "app/mainwin/state.h"
#include "app/mainwin/ui/main_window.h"
#include "app/mainwin/ui/program_editor_view.h"
#include "app/probe/collect_geometry_window.h"
#include "app/probe/probe_job.h"
#include "tests/probe/edges_fixture.h"
#include "tests/support/temp_registry.h"

namespace qv::test {
namespace {

class ProbeJobsAlone : public EdgesFixture {
protected:
    void SetUp() override {
        EdgesFixture::SetUp();
        gParams.TrackExternalControls = -1;
        gProbe.ProbeDelayTime = 0;
        main.emplace();
        mainShell.emplace(gScreen.shell, *main);
        main->MainWindowChanged();
        main->show();
        const auto sink = board.CommandSink();
        board.SetCommandSink([this, sink](const std::string& c) {
            sink(c);
            if (MoveSteps(c) > 1 && firstMoveAt < 0) firstMoveAt = clock.Elapsed();
            NoteTheWindowDuringTheSearch();
        });
    }
    // Whatever the search does on its way (a counter read locks the window
    // and gives it back on its own), the window stays locked for as long as
    // the search talks to the board or lets events in.
    void NoteTheWindowDuringTheSearch() {
        if (gMotion.SpecialOp == kProbeSearchOp && Action("mnuCtrlJog")->isEnabled()) givenBackDuringSearch = true;
    }
    void TearDown() override {
        clock.OnPump(nullptr);
        mainShell.reset();
        main.reset();
        EdgesFixture::TearDown();
    }
    QAction* Action(const char* name) {
        QAction* a = main->findChild<QAction*>(name);
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    // A second into the job's first long move, everything else that could
    // talk to the board or start a command is tried once: it must send
    // nothing, open nothing and ask nothing.
    void TryEverythingElseWhileItMoves(std::function<void()> otherWindow) {
        clock.OnPump([this, otherWindow] {
            NoteTheWindowDuringTheSearch();
            if (tried || firstMoveAt < 0 || clock.Elapsed() - firstMoveAt < 1) return;
            tried = true;
            movingThen = board.Machine().Moving();
            const size_t sent = Sent().size(), boxes = dialogs.Boxes().size();
            const int16_t editMode = Menu(MenuId::mnuCncDisp).Checked;
            QApplication::setActiveWindow(&*main);
            // The edit-mode button, twice: leaving edit mode would give the
            // menus back.
            main->findChild<QToolButton*>("cmdFullScreenEdit")->click();
            main->findChild<QToolButton*>("cmdFullScreenEdit")->click();
            QTest::keyClick(main->editor(), Qt::Key_E, Qt::ControlModifier);
            QTest::keyClick(&*main, Qt::Key_J, Qt::ControlModifier);
            QTest::keyClick(&*main, Qt::Key_F5);
            Action("Toolbar1.Buttons(15)")->trigger();
            Action("mnuCtrlHomeLmts")->trigger();
            Timer1_Timer();
            otherWindow();
            quiet = Sent().size() == sent && dialogs.Boxes().size() == boxes && screen.jogWindow.shown.empty() &&
                    Menu(MenuId::mnuCncDisp).Checked == editMode;
            lockedThen = !Action("mnuCtrlJog")->isEnabled() && !Action("mnuRunAutoRun")->isEnabled();
        });
    }
    void ExpectAloneAndGivenBack(bool editMode = false) {
        EXPECT_TRUE(tried) << "the job moved long enough";
        EXPECT_TRUE(movingThen);
        EXPECT_TRUE(quiet) << "nothing else reached the board, opened, asked or switched the edit mode";
        EXPECT_TRUE(lockedThen) << "the main window's commands are greyed, shortcuts included";
        EXPECT_FALSE(givenBackDuringSearch) << "the main window was given back before the search had ended";
        EXPECT_EQ(gInterp.ProgramRunning, 0);
        EXPECT_EQ(gMotion.SpecialOp, 0);
        EXPECT_TRUE(Action("mnuCtrlJog")->isEnabled()) << "the main window is given back";
        // As edit mode had it: the run greyed there.
        EXPECT_EQ(Action("mnuRunAutoRun")->isEnabled(), !editMode);
        EXPECT_EQ(Menu(MenuId::mnuCncDisp).Checked != 0, editMode);
    }

    TempRegistry registry;
    std::optional<MainWindow> main;
    std::optional<Installed<MainWindowShell>> mainShell;
    CollectGeometryWindow collect;
    double firstMoveAt = -1;
    bool tried = false, movingThen = false, quiet = false, lockedThen = false, givenBackDuringSearch = false;
};

// A round pocket measured from its centre: the first wall is half a minute
// away at the contact speed.
TEST_F(ProbeJobsAlone, ACollectGeometryJob) {
    PlacePart(ProbePart().RoundPocket(0, 0, 2.5));
    StandFromPowerUp(0, 0, 0);
    collect.Form_Load();
    collect.EnableCollectControls(true);
    collect.optCircle_Click();
    collect.c.txtMaxSeekDist = "3";
    w.Form_Load();  // the find-edges window's probe test reads the probe
    dialogs.Clear();
    TryEverythingElseWhileItMoves([this] {
        w.TmrTextDetector_Timer();
        w.cmdFindEdge_Click();
        collect.cmdCollectGeometry_Click();
    });
    collect.cmdCollectGeometry_Click();

    ExpectAloneAndGivenBack();
    std::vector<std::string> titles;
    for (const auto& box : dialogs.Messages()) titles.push_back(box.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"Collect Geometry", "Center of a Circle", "Collect Geometry"}))
        << "the question, the four walls' centre, and the G-code put on the clipboard";
}

// The find-edges window's X search, with the collect-geometry window open
// beside the main window in its probe test.
TEST_F(ProbeJobsAlone, AFindEdgesSearch) {
    PlacePart(ProbePart().Wall('X', 1, 1));
    StandFromPowerUp(0, 0, 0);
    collect.Form_Load();
    SelectMode(&FindEdgesControls::optXAxis);
    Fill("2", "2", "2");
    w.c.optXPos.value = true;
    dialogs.Clear();
    TryEverythingElseWhileItMoves([this] {
        collect.TmrTextDetector_Timer();
        collect.cmdCollectGeometry_Click();
        w.cmdFindEdge_Click();
    });
    w.cmdFindEdge_Click();

    ExpectAloneAndGivenBack();
    ASSERT_FALSE(dialogs.Messages().empty());
    EXPECT_EQ(dialogs.Messages().back().text.rfind("Edge was found on the X-Axis!", 0), 0u)
        << dialogs.Messages().back().text;
}

// The same search started in CNC Edit Mode: the lock holds there too, and
// the window is given back as edit mode had it.
TEST_F(ProbeJobsAlone, AFindEdgesSearchInEditMode) {
    PlacePart(ProbePart().Wall('X', 1, 1));
    StandFromPowerUp(0, 0, 0);
    mnuCncDisp_Click();
    ASSERT_NE(Menu(MenuId::mnuCncDisp).Checked, 0);
    const auto menus = gMainWin.Menus;
    SelectMode(&FindEdgesControls::optXAxis);
    Fill("2", "2", "2");
    w.c.optXPos.value = true;
    dialogs.Clear();
    TryEverythingElseWhileItMoves([this] { w.cmdFindEdge_Click(); });
    w.cmdFindEdge_Click();

    ExpectAloneAndGivenBack(true);
    EXPECT_TRUE(gMainWin.Menus == menus) << "every menu item as edit mode had it";
    ASSERT_FALSE(dialogs.Messages().empty());
    EXPECT_EQ(dialogs.Messages().back().text.rfind("Edge was found on the X-Axis!", 0), 0u)
        << dialogs.Messages().back().text;
}

// The corner search ends with a return to the start position, whose closing
// counter read locks the window and gives it back on its own: the search
// still holds it until it has ended.
TEST_F(ProbeJobsAlone, ACornerSearchHoldsTheWindowThroughItsReturnToStart) {
    gParams.ToolDiameter[1] = 0.125f;
    sim::ProbePart part = ProbePart();
    part.tipDiameter = 0.125;
    PlacePart(part.Boss(1, 1, 5, 5).Top(0));
    StandFromPowerUp(1.2f, 1.2f, 0.1f);
    SelectMode(&FindEdgesControls::optAll3Axes);
    Fill("0.5", "0.5", "0.25");
    gParams.XStartPos = 0.5f;
    gParams.YStartPos = 0.25f;
    gParams.ZStartPos = 0.3f;
    dialogs.Clear();
    TryEverythingElseWhileItMoves([this] { w.cmdFindEdge_Click(); });
    w.cmdFindEdge_Click();

    ExpectAloneAndGivenBack();
    EXPECT_EQ(board.Machine().Counter(sim::kX), 1000) << "the search ended at the start position";
    EXPECT_EQ(board.Machine().Counter(sim::kY), 500);
}

// The probe windows' tap tests read nothing while a run, a machine command
// or a return to start holds the machine, and read again once it has ended.
TEST_F(ProbeJobsAlone, TheProbeTestsReadNothingWhileAnythingElseHoldsTheMachine) {
    board.Machine().SetTravel(sim::kX, -4000, 1000000);
    board.Machine().SetTravel(sim::kY, -4000, 1000000);
    board.Machine().SetTravel(sim::kZ, -4000, 1000000);
    gParams.XLimitDir = gParams.YLimitDir = gParams.ZLimitDir = -1;
    gParams.XStartPos = gParams.YStartPos = gParams.ZStartPos = 0;
    gLink.ControllerStatus = 4;
    gInterp.ProgramTested = 1;
    collect.Form_Load();
    struct Case {
        const char* name;
        std::function<void()> command;
    } cases[] = {
        {"a run",
         [this] {
             Program({"G01 X2 F10", "M02"});
             Run();
         }},
        {"home to limits", [] { mnuCtrlHomeLmts_Click(); }},
        {"return to start", [this] {
             StandAt(1, 1, 0);
             mnuCtrlRetToStrt_Click();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool triedHere = false, readNothing = false;
        clock.OnPump([&, this] {
            if (triedHere || !board.Machine().Moving()) return;
            triedHere = true;
            const size_t sent = Sent().size();
            collect.TmrTextDetector_Timer();
            w.TmrTextDetector_Timer();
            readNothing = Sent().size() == sent;
        });
        c.command();
        clock.OnPump(nullptr);
        EXPECT_TRUE(triedHere) << "the machine moved";
        EXPECT_TRUE(readNothing) << "no probe read while the machine is held";
        ClearSent();
        collect.TmrTextDetector_Timer();
        EXPECT_TRUE(WasSent("S")) << "the collect-geometry test reads again";
        ClearSent();
        w.TmrTextDetector_Timer();
        EXPECT_TRUE(WasSent("S")) << "the find-edges test reads again";
    }
}

}  // namespace
}  // namespace qv::test
