// The windows at a termination signal's end, on the screen, offscreen: a
// window whose work is under way stays until that work has given up and then
// closes; a box open as the signal comes, and one that opens afterwards, is
// closed as a box closed without a choice. Every modal loop ends, so that the
// program can end.
#include "app/ui/end_signal_closer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <string>

#include "app/mainwin/shutdown.h"
#include "app/mainwin/state.h"
#include "app/probe/ui/find_edges_dialog.h"
#include "app/ui/qt_dialogs.h"
#include "tests/probe/edges_fixture.h"
#include "tests/support/wire_checks.h"
#include "tests/ui/modal_guard.h"

namespace qv::test {
namespace {

class EndSignalWindows : public EdgesFixture {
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
TEST_F(EndSignalWindows, TheFindEdgesWindowClosesOnceItsSearchHasGivenUp) {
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
        EndOnSignal();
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
    EXPECT_EQ(dialogs.Messages().size(), boxesAtSignal) << dialogs.Messages().back().text;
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

}  // namespace
}  // namespace qv::test
