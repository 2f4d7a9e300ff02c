// A termination signal while a command moves the machine outside a run and
// outside the main window's machine commands: a typed block of Interactive
// Command, and a jog in the jog window a probe window's Jog button opened.
// The real windows over the simulated board: the signal's first command is
// the stop, no output is switched before it, the window closes and the board
// moves no more.
#include <gtest/gtest.h>

#include <QApplication>
#include <csignal>
#include <cstring>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/interp/interactive_command.h"
#include "app/interp/state.h"
#include "app/interp/ui/interactive_command_box.h"
#include "app/link/command_channel.h"
#include "app/machine/state.h"
#include "app/mainwin/shutdown.h"
#include "app/mainwin/state.h"
#include "app/manual/held_input.h"
#include "app/manual/ui/qt_jog_windows.h"
#include "app/probe/collect_geometry_window.h"
#include "app/probe/find_edges_window.h"
#include "app/ui/end_signal_closer.h"
#include "tests/manual/jog_fixture.h"
#include "tests/support/installed.h"
#include "tests/support/program_state.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wire_checks.h"
#include "tests/ui/modal_guard.h"

namespace qv::test {
namespace {

class SignalStopsFirst : public JogFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        JogFixture::SetUp();
        KeypadSixJogsX();
        gInterp.CncFilePath = folder.File("PART.CNC");
        gMainWin.lblGcodeFile = "PART.CNC";
        screen.editor.SetText("G00 X0\r\n");
        gInterp.ProgLines = ProgramLines{"", "G00 X0"};
        gInterp.ProgLineCount = 1;
    }
    void TearDown() override {
        clock.OnPump({});
        ReleaseHeldKeysAndButtons();
        ForgetTheSignal();
        JogFixture::TearDown();
    }
    // The signal, as the program takes it between two events.
    void Signal() {
        SignalNow(GetParam());
        closer.Start();
    }
    // Once the X counter has passed `steps`.
    void SignalOnceXPasses(int32_t steps) {
        clock.OnPump([this, steps] {
            QApplication::processEvents();
            if (!signalled && Counter(sim::kX) >= steps) Signal();
        });
    }
    void ExpectTheStopFirstThenTheOutputsOff() {
        ASSERT_TRUE(signalled);
        EXPECT_TRUE(movingThen) << "the signal came while the machine moved";
        const std::vector<std::string> after = MovesSince(atSignal);
        ASSERT_FALSE(after.empty());
        const size_t first = after[0] == "}" ? 1 : 0;
        ASSERT_LT(first, after.size());
        EXPECT_EQ(after[first], "Q") << "the stop first: " << ::testing::PrintToString(after);
        const std::vector<std::string> off = {"C1,1", "C2,1", "C3,1", "C4,1", "C5,1", "C6,1", "C7,1", "C8,1"};
        EXPECT_NE(std::search(after.begin(), after.end(), off.begin(), off.end()), after.end())
            << "every output off";
        ExpectNoMoveAndNothingSwitchedOn(Sent(), atSignal);
        ExpectBoardStaysPut();
        for (int n = 1; n <= 8; ++n) EXPECT_EQ(board.Machine().Output(n), 1) << "output " << n;  // 1 is off
        EXPECT_TRUE(gMainWin.QuitRequested);
    }
    void SpindleOn() {
        SendAndGet("C1,0");
        gMachine.OutputState[1] = 1;
        gMachine.SpindleState = 1;
    }

    TempFolder folder;
    EndSignalCloser closer;
};

// Run > Interactive Command, "G01 X2 F50" with the spindle on, the signal a
// little over a second into the move.
TEST_P(SignalStopsFirst, DuringATypedBlocksMove) {
    SpindleOn();
    InteractiveCommandBox box;
    Installed<InteractiveCommandView> installed{gScreen.interactiveCommand, box};
    SignalOnceXPasses(2000);
    QTimer::singleShot(0, &box, [&] {
        box.commandText()->setText("G01 X2 F50");
        box.acceptButton()->click();
    });
    const ModalGuard guard;
    mnuRunInterCmd_Click();

    EXPECT_FALSE(guard.hung) << "the window stayed open after the signal";
    EXPECT_FALSE(box.isVisible());
    ExpectTheStopFirstThenTheOutputsOff();
    EXPECT_LT(Counter(sim::kX), 4000) << "the move was stopped short of its end";
}

// A probe window's Jog button (Find Part Edges, Collect Part Geometry), a
// held jog key in the jog window it opened, the signal during the jog.
TEST_P(SignalStopsFirst, DuringAJogOfTheJogWindowAProbeWindowOpened) {
    SpindleOn();
    QtJogWindows jogWindows(nullptr);
    Installed<JogWindowView> installed{gScreen.jogWindow, jogWindows};
    const struct {
        const char* from;
        std::function<void()> jogButton;
    } cases[] = {
        {"Find Part Edges", [] { FindEdgesWindow{}.cmdJog_Click(); }},
        {"Collect Part Geometry", [] { CollectGeometryWindow{}.cmdJog_Click(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        ForgetTheSignal();
        signalled = movingThen = false;
        gManual.qb710Jog = Qb710JogWindow{};
        board.Machine().SetCounter(sim::kX, 0);
        if (c.from != cases[0].from) SpindleOn();
        SignalOnceXPasses(2000);
        QTimer::singleShot(0, [] {
            QWidget* window = QApplication::activeModalWidget();
            ASSERT_NE(window, nullptr);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_6, Qt::KeypadModifier, 85, 0, 0, "6");
            QApplication::sendEvent(window, &press);
        });
        const ModalGuard guard;
        ASSERT_EQ(gMotion.SpecialOp, 0) << "a probe window opens the jog window outside a machine command";
        // The probe window's Jog button, clicked.
        c.jogButton();
        clock.OnPump({});
        ReleaseHeldKeysAndButtons();

        EXPECT_FALSE(guard.hung) << "the jog window stayed open after the signal";
        EXPECT_FALSE(W().Loaded);
        ExpectTheStopFirstThenTheOutputsOff();
    }
}

// A termination or hang-up signal, Ctrl+C or Ctrl+\\ in the terminal that
// started the program.
INSTANTIATE_TEST_SUITE_P(EveryEndSignal, SignalStopsFirst, ::testing::Values(SIGTERM, SIGHUP, SIGINT, SIGQUIT),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(sigabbrev_np(info.param)); });

}  // namespace
}  // namespace qv::test
