// Find Part Edges on the screen against the in-process board: the key that
// stops a search does nothing more. Held on, its repeats and its late
// release neither press Find Edge again (Enter is its key) nor close the
// window (Esc is Exit's), in every kind of search.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <string>

#include "app/probe/ui/find_edges_dialog.h"
#include "app/screen.h"
#include "tests/probe/edges_fixture.h"

namespace qv::test {
namespace {

class SearchStoppingKey : public EdgesFixture {
protected:
    void SetUp() override {
        EdgesFixture::SetUp();
        gScreen.findEdges = &dialog;
        gProbe.ProbeDelayTime = 0;
        PlacePart(ProbePart());  // nothing within reach: every approach runs long
        const auto sink = board.CommandSink();
        board.SetCommandSink([this, sink](const std::string& command) {
            sink(command);
            if (MoveSteps(command) > 1 && firstMoveAt < 0) firstMoveAt = clock.Elapsed();
        });
    }
    void TearDown() override {
        clock.OnPump(nullptr);
        EdgesFixture::TearDown();
    }
    // A key as the keyboard gives it to the window's focused control.
    void Key(QEvent::Type type, Qt::Key key, quint32 code, bool repeat) {
        QWidget* target = dialog.focusWidget() != nullptr ? dialog.focusWidget() : &dialog;
        QKeyEvent e(type, key, Qt::NoModifier, code, 0, 0, key == Qt::Key_Escape ? "\x1b" : "\r", repeat);
        QApplication::sendEvent(target, &e);
    }

    FindEdgesDialog dialog;
    double firstMoveAt = -1;
};

TEST_F(SearchStoppingKey, AKeyThatStopsASearchStartsNoneAndClosesNothing) {
    const struct {
        FindEdgesControl FindEdgesControls::*mode;
        Qt::Key key;
        quint32 code;  // X11
        const char* what;
    } cases[] = {
        {&FindEdgesControls::optXAxis, Qt::Key_Return, 36, "X-Axis Only, Enter held"},
        {&FindEdgesControls::optXAxis, Qt::Key_Escape, 9, "X-Axis Only, Esc held"},
        {&FindEdgesControls::optRectCenter, Qt::Key_Return, 36, "a rectangular pocket, Enter held"},
        {&FindEdgesControls::optCircleCenter, Qt::Key_Return, 36, "a bore, Enter held"},
        {&FindEdgesControls::optCircularBoss, Qt::Key_Return, 36, "a circular boss, Enter held"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TheFindEdgesWindow() = FindEdgesWindow{};
        w.Form_Load();
        w.c.Frame1.enabled = w.c.cmdFindEdge.enabled = true;  // the probe tested
        SelectMode(c.mode);
        Fill("0.5", "0.5", "0.5");
        StandFromPowerUp(0, 0, 0);
        dialogs.Clear();
        firstMoveAt = -1;
        bool stopped = false, openAfter = false;
        size_t sentAfterSearch = 0, boxesAfterSearch = 0;
        QTimer::singleShot(0, &dialog, [&] {
            clock.OnPump([&] {
                if (stopped || firstMoveAt < 0 || clock.Elapsed() - firstMoveAt < 2) return;
                stopped = true;
                Key(QEvent::KeyPress, c.key, c.code, false);
            });
            QTest::mouseClick(dialog.control<QPushButton>("cmdFindEdge"), Qt::LeftButton);
            clock.OnPump(nullptr);
            sentAfterSearch = Sent().size();
            boxesAfterSearch = dialogs.Messages().size();
            // Held on after the search has ended, then let go.
            for (int i = 0; i < 3; ++i) {
                Key(QEvent::KeyRelease, c.key, c.code, true);
                Key(QEvent::KeyPress, c.key, c.code, true);
            }
            Key(QEvent::KeyRelease, c.key, c.code, false);
            openAfter = dialog.isVisible();
            if (dialog.isVisible()) {
                w.Busy = 0;
                dialog.done(QDialog::Rejected);
            }
        });
        dialog.ShowModal(w);

        ASSERT_TRUE(stopped) << "the search ended before the key";
        EXPECT_EQ(w.Cancelled, -1) << "the key stopped the search";
        std::vector<std::string> later;
        for (size_t i = sentAfterSearch; i < Sent().size(); ++i)
            if (MoveSteps(Sent()[i]) != 0) later.push_back(Sent()[i]);
        EXPECT_EQ(later, std::vector<std::string>{}) << "no search started again";
        EXPECT_EQ(dialogs.Messages().size(), boxesAfterSearch) << "nothing asked again";
        EXPECT_TRUE(openAfter) << "the window stays open";
        ExpectStaysPut();
    }
}

}  // namespace
}  // namespace qv::test
