// The windows at a termination signal's end, on the screen, offscreen: a
// window whose work is under way stays until that work has given up and then
// closes; a box open as the signal comes, and one that opens afterwards, is
// closed as a box closed without a choice. Every modal loop ends, so that the
// program can end.
#include "app/ui/end_signal_closer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <csignal>
#include <cstring>
#include <QPushButton>
#include <QTimer>
#include <string>

#include "app/interp/pause_dialog.h"
#include "app/interp/ui/key_pause_window.h"
#include "app/mainwin/shutdown.h"
#include "app/mainwin/state.h"
#include "app/manual/move_to_point.h"
#include "app/manual/state.h"
#include "app/manual/ui/move_to_point_dialog.h"
#include "app/probe/ui/find_edges_dialog.h"
#include "app/ui/qt_dialogs.h"
#include "tests/probe/edges_fixture.h"
#include "tests/support/installed.h"
#include "tests/support/program_state.h"
#include "tests/support/wire_checks.h"
#include "tests/ui/modal_guard.h"

namespace qv::test {
namespace {

class EndSignalWindows : public EdgesFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        EdgesFixture::SetUp();
        gProbe.ProbeDelayTime = 0;
        PlacePart(ProbePart());  // nothing within reach: the search runs long
        StandFromPowerUp(0, 0, 0);
    }
};

// The Find Part Edges window three seconds into its search of the top
// surface: the search stops at once and reports nothing, and the window,
// which stays while its search runs, closes once the search has given up.
TEST_P(EndSignalWindows, TheFindEdgesWindowClosesOnceItsSearchHasGivenUp) {
    FindEdgesDialog dialog;
    const Installed<FindEdgesView> installed(gScreen.findEdges, dialog);
    EndSignalCloser closer;
    SelectMode(&FindEdgesControls::optZAxis);
    Fill("2", "2", "2");
    dialogs.Answer(vbYes);  // the instruction
    double firstMoveAt = -1;
    size_t atSignal = 0, boxesAtSignal = 0;
    bool searching = false;
    clock.OnPump([&] {
        QApplication::processEvents();
        if (firstMoveAt < 0 && !SentBeginning('M').empty()) firstMoveAt = clock.Elapsed();
        if (atSignal > 0 || firstMoveAt < 0 || clock.Elapsed() - firstMoveAt < 3) return;
        atSignal = Sent().size();
        boxesAtSignal = dialogs.Messages().size();
        searching = w.Busy != 0;
        EXPECT_EQ(SignalTheProgram(GetParam()), "");
        closer.Start();
    });
    QTimer::singleShot(0, &dialog, [this] { w.cmdFindEdge_Click(); });
    const ModalGuard guard;
    dialog.ShowModal(w);
    clock.OnPump(nullptr);

    ASSERT_GT(atSignal, 0u);
    EXPECT_TRUE(searching) << "the signal came during the search";
    EXPECT_FALSE(guard.hung) << "the window stayed open after its search";
    EXPECT_EQ(w.Busy, 0);
    EXPECT_EQ(dialogs.Messages().size(), boxesAtSignal) << dialogs.LastMessageText();
    ExpectNoMoveAndNothingSwitchedOn(Sent(), atSignal);
    ExpectBoardStaysPut();
}

// Move To Point's window half a second into its move. Its close box would
// close it at once (it stops the move as Exit does), but the signal comes in
// through a pump of that move: the window stays open until the move has
// given up, and closes then.
TEST_P(EndSignalWindows, TheMoveToPointWindowClosesOnceItsMoveHasGivenUp) {
    Move2PointDialog dialog(nullptr);
    EndSignalCloser closer;
    gMotion.SpecialOp = 2;  // the main window's Move To Point
    gManual.MoveToPointMode = 2;
    bool moving = false, signalled = false, closedDuringTheMove = false;
    double firstMoveAt = -1;
    size_t atSignal = 0;
    clock.OnPump([&] {
        QApplication::processEvents();
        if (!moving) return;
        if (firstMoveAt < 0 && !SentBeginning('M').empty()) firstMoveAt = clock.Elapsed();
        if (!signalled && firstMoveAt >= 0 && clock.Elapsed() - firstMoveAt >= 0.5) {
            signalled = true;
            atSignal = Sent().size();
            EXPECT_EQ(SignalTheProgram(GetParam()), "");
            closer.Start();
        }
        if (signalled && !dialog.isVisible()) closedDuringTheMove = true;
    });
    QTimer::singleShot(0, &dialog, [&] {
        gManual.move2Point.txtXdist = "5";
        gManual.move2Point.txtYdist = "3";
        Move2PointFeedBox_Click();
        dialog.Sync();
        moving = true;
        dialog.findChild<QPushButton*>("cmdAccept")->click();
        moving = false;
    });
    const ModalGuard guard;
    dialog.Run();
    clock.OnPump(nullptr);

    ASSERT_TRUE(signalled) << "the signal came during the move";
    EXPECT_FALSE(closedDuringTheMove) << "the window closed while its move was still under way";
    EXPECT_FALSE(guard.hung) << "the window stayed open after its move";
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialogs.Messages().size(), 0u) << dialogs.LastMessageText();
    ExpectNoMoveAndNothingSwitchedOn(Sent(), atSignal);
    ExpectBoardStaysPut();
}

// The pause window a key opens during a run waits for the operator in a loop
// of its own, above the run's pump: nothing of its own is under way, and the
// signal closes it at once, as its close box would. The run then stops.
TEST_P(EndSignalWindows, APauseWindowOpenedDuringARunClosesAtOnce) {
    KeyPauseWindow pause;
    const Installed<KeyPauseView> installed(gScreen.keyPause, pause);
    EndSignalCloser closer;
    gInterp.ProgramTested = 1;
    Program({"G01 X5 F10", "G01 X10", "M02"});
    bool paused = false, signalled = false;
    size_t atSignal = 0;
    QTimer signal;
    QObject::connect(&signal, &QTimer::timeout, [&] {
        if (signalled || !pause.isVisible()) return;
        signalled = true;
        atSignal = Sent().size();
        EXPECT_EQ(SignalTheProgram(GetParam()), "");
        closer.Start();
    });
    signal.start(10);
    clock.OnPump([&] {
        QApplication::processEvents();
        if (paused || SentBeginning('M').empty()) return;
        paused = true;
        ShowKeyPause();  // as a key does, from within the run's pump
    });
    const ModalGuard guard;
    Run();
    clock.OnPump(nullptr);

    ASSERT_TRUE(paused);
    EXPECT_TRUE(signalled) << "the signal came while the pause window was open";
    EXPECT_FALSE(guard.hung) << "the pause window stayed open";
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    ExpectNoMoveAndNothingSwitchedOn(Sent(), atSignal);
    ExpectBoardStaysPut();
}

// A question without Cancel (it has no close box) open as the signal comes,
// and a box that opens afterwards: each is closed at once, answering as a
// box closed without a choice.
TEST(EndSignalBoxes, OpenAndLaterBoxesCloseAsClosedWithoutAChoice) {
    QtDialogs boxes;
    EndSignalCloser closer;
    QTimer::singleShot(0, [&closer] { closer.Start(); });
    const ModalGuard guard;
    EXPECT_EQ(boxes.MsgBox("Open as the signal comes", vbYesNo + vbQuestion, "Question"), vbNo);
    EXPECT_EQ(boxes.MsgBox("Opened afterwards", vbOKCancel, "Later"), vbCancel);
    EXPECT_FALSE(guard.hung) << "a box stayed open";
}

// A termination or hang-up signal, Ctrl+C or Ctrl+\\ in the terminal that
// started the program.
INSTANTIATE_TEST_SUITE_P(EveryEndSignal, EndSignalWindows, ::testing::Values(SIGTERM, SIGHUP, SIGINT, SIGQUIT),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(sigabbrev_np(info.param)); });

}  // namespace
}  // namespace qv::test
