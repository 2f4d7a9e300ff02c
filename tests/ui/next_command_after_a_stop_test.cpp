// A machine command stopped on its way, in its pause window (Esc, or the
// window's Stop Program / Abort button) or, in the jog window, by that
// window's own stop, leaves nothing behind that holds the next command: the
// real main window, pause window and Move To Point window over the
// in-process board, which runs on after every stop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/interp/ui/key_pause_window.h"
#include "app/link/stopping_keys.h"
#include "app/manual/jog_motion.h"
#include "app/manual/qb710_jog_window.h"
#include "platform/keys.h"
#include "tests/support/pause_window_operator.h"
#include "tests/ui/machine_window_fixture.h"
#include "tests/ui/modal_guard.h"

namespace qv::test {
namespace {

const std::string kCommError = "QB710 Communication Error.";

// The stopped commands.
enum class Command { Retract, Continue, MoveToPoint, ReturnToStart, ExitsReturn, JogWindowZUp, HomeToLimits };

// How it is stopped: in the pause window, Esc or its stop button; in the
// jog window (which opens none), a key that is no jog key, or its Exit.
enum class Stop { Escape, StopButton };

struct StoppedCommand {
    const char* name;
    Command command;
    Stop stop;
};

void PrintTo(const StoppedCommand& c, std::ostream* os) { *os << c.name; }

class NextCommandAfterAStop : public MachineWindow, public ::testing::WithParamInterface<StoppedCommand> {
protected:
    void SetUp() override {
        MachineWindow::SetUp();
        // The operator at the pause window, once he has seen and read it,
        // stops the command there (a key pressed sooner would not be his
        // answer).
        pause.emplace(&*main, [this](KeyPauseWindow& window) {
            if (!window.stopButton()->isEnabled()) return;
            ++pausesShown;
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            QApplication::processEvents();
            clock.Advance(kStopWindowUnseen);
            if (GetParam().stop == Stop::Escape) QTest::keyClick(window.keyCatch(), Qt::Key_Escape);
            else window.stopButton()->click();
        });
        gParams.ZStartPos = 0.5f;
        PlaceAt(0, 0, 1000);
    }
    void TearDown() override {
        clock.OnPump(nullptr);
        pause.reset();
        MachineWindow::TearDown();
    }
    // Once `motor` has gone 200 steps from where it stands now, `stop` runs
    // once; unstopped the command would take the motor to `end`.
    void StopOnTheWay(int motor, int32_t end, std::function<void()> stop) {
        const int32_t from = Counter(motor);
        stopMotor = motor;
        stopEnd = end;
        stopped = false;
        clock.OnPump([this, motor, from, stop] {
            if (stopped || std::abs(Counter(motor) - from) < 200) return;
            stopped = true;
            stop();
        });
    }
    // A key the main window takes as the operator's pause.
    void KeyToMainWindow() {
        QApplication::setActiveWindow(&*main);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_P, Qt::NoModifier, "p");
        QApplication::sendEvent(Focused(), &press);
    }
    // The same key into the Move To Point window, which has the keys while
    // its move runs.
    static void KeyToMoveToPointWindow() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || w->objectName() != "frmMove2Point") continue;
            QApplication::setActiveWindow(w);
            QWidget* focus = QApplication::focusWidget();
            QKeyEvent press(QEvent::KeyPress, Qt::Key_P, Qt::NoModifier, "p");
            QApplication::sendEvent(focus != nullptr && focus->window() == w ? focus : w, &press);
        }
    }
    // The run of a square's first side (X 1 at F60, 200 steps a second),
    // stopped half-way.
    void StoppedRun() {
        RunAndStopAfter({"G90", "G01 X1 F60", "G01 Y1", "M02"}, false, 5);
        dialogs.Clear();
    }
    // Runs the command and stops it on its way.
    void RunAndStop(Command command, Stop stop) {
        switch (command) {
            case Command::Retract:
                StoppedRun();
                StopOnTheWay(sim::kX, 0, [this] { KeyToMainWindow(); });
                return Choose("mnuRetractLastMove");
            case Command::Continue:
                StoppedRun();
                StopOnTheWay(sim::kX, 2000, [this] { KeyToMainWindow(); });
                return Choose("mnuRunCont");
            case Command::MoveToPoint:
                StopOnTheWay(sim::kX, 4000, [] { KeyToMoveToPointWindow(); });
                return MoveToPoint({{.x = "2", .feed = "10"}});
            case Command::ReturnToStart:
                PlaceAt(4000, 0, 1000);
                StopOnTheWay(sim::kX, 0, [this] { KeyToMainWindow(); });
                return Choose("mnuCtrlRetToStrt");
            case Command::ExitsReturn:
                // Yes to the exit's return, and once it has been stopped
                // Cancel to saving the program: the program stays.
                PlaceAt(4000, 0, 1000);
                gInterp.ProgSaved = 0;
                dialogs.Answer(vbYes);
                dialogs.Answer(vbCancel);
                StopOnTheWay(sim::kX, 0, [this] { KeyToMainWindow(); });
                Choose("mnuFileExit");
                EXPECT_FALSE(gMainWin.QuitRequested);
                return;
            case Command::JogWindowZUp:
                // The window's Z to Tool Change Pos, 2 inches up.
                gParams.ToolChgUseZ = -1;
                gParams.ToolChgClearance = 2;
                screen.jogWindow.onShow = [stop, this](JogWindowKind kind) {
                    ASSERT_EQ(kind, JogWindowKind::QB710Jog);
                    ASSERT_TRUE(LoadQb710Jog());
                    StopOnTheWay(sim::kZ, 4000, [stop] {
                        if (stop == Stop::Escape) Qb710JogKeyDown(VK_ESCAPE, 0, false, false);
                        else Qb710JogExit_Click();
                    });
                    JogZToolChgPos_Click();
                    if (gManual.qb710Jog.Loaded) Qb710JogExit_Click();
                };
                Choose("mnuCtrlJog");
                screen.jogWindow.onShow = nullptr;
                return;
            case Command::HomeToLimits:
                gParams.XLimitDir = gParams.YLimitDir = gParams.ZLimitDir = -1;
                for (int motor : {sim::kX, sim::kY, sim::kZ}) board.Machine().SetTravel(motor, -4000, 1000000);
                StopOnTheWay(sim::kZ, -4000, [this] { KeyToMainWindow(); });
                return Choose("mnuCtrlHomeLmts");
        }
    }

    std::optional<PauseWindowOperator> pause;
    int pausesShown = 0;
    bool stopped = false;
    int stopMotor = sim::kX;
    int32_t stopEnd = 0;
};

// The next command, Move To Point's absolute X 0.25 Y 0.25 at the rapid
// rate, goes out whole from where the board stopped (its rate, the jog's
// end, its rate again and the move) and ends there; nothing is asked.
TEST_P(NextCommandAfterAStop, RunsAsOnAFreshStart) {
    const StoppedCommand& c = GetParam();
    const ModalGuard guard;
    RunAndStop(c.command, c.stop);
    clock.OnPump(nullptr);
    ASSERT_TRUE(stopped) << "the command was stopped on its way";
    EXPECT_NE(Counter(stopMotor), stopEnd) << "the stop did not reach the board";
    EXPECT_FALSE(guard.hung);
    EXPECT_EQ(pausesShown, c.command == Command::JogWindowZUp ? 0 : 1);
    for (const std::string& text : Texts()) EXPECT_NE(text.rfind(kCommError, 0), 0u) << text;
    ExpectBoardStaysPut();

    dialogs.Clear();
    const std::vector<int32_t> at = XYZ();
    const size_t from = wire.size();
    const std::string z = std::to_string(at[2] / 2000.0);
    MoveToPoint({{.absolute = true, .x = "0.25", .y = "0.25", .z = z.c_str()}});
    std::vector<std::string> sent;
    for (size_t i = from; i < wire.size(); ++i)
        if (!wire[i].empty() && (wire[i][0] == 'V' || wire[i][0] == 'J' || wire[i][0] == 'M')) sent.push_back(wire[i]);
    const std::string move = "M" + std::to_string(500 - at[0]) + ",0," + std::to_string(500 - at[1]) + ",0";
    EXPECT_EQ(sent, (std::vector<std::string>{"V20000", "J0", "V20000", move}));
    EXPECT_EQ(XYZ(), (std::vector<int32_t>{500, 500, at[2]}));
    EXPECT_EQ(Texts(), std::vector<std::string>{});
    EXPECT_EQ(gLink.QB710InUse, 1);
    ExpectBoardStaysPut();
}

INSTANTIATE_TEST_SUITE_P(
    Stops, NextCommandAfterAStop,
    ::testing::Values(StoppedCommand{"RetractEscape", Command::Retract, Stop::Escape},
                      StoppedCommand{"RetractStopProgram", Command::Retract, Stop::StopButton},
                      StoppedCommand{"ContinueEscape", Command::Continue, Stop::Escape},
                      StoppedCommand{"ContinueStopProgram", Command::Continue, Stop::StopButton},
                      StoppedCommand{"MoveToPointEscape", Command::MoveToPoint, Stop::Escape},
                      StoppedCommand{"MoveToPointAbort", Command::MoveToPoint, Stop::StopButton},
                      StoppedCommand{"ReturnToStartEscape", Command::ReturnToStart, Stop::Escape},
                      StoppedCommand{"ReturnToStartAbort", Command::ReturnToStart, Stop::StopButton},
                      StoppedCommand{"ExitsReturnEscape", Command::ExitsReturn, Stop::Escape},
                      StoppedCommand{"ExitsReturnStopProgram", Command::ExitsReturn, Stop::StopButton},
                      StoppedCommand{"JogWindowEscape", Command::JogWindowZUp, Stop::Escape},
                      StoppedCommand{"JogWindowExit", Command::JogWindowZUp, Stop::StopButton},
                      StoppedCommand{"HomeToLimitsEscape", Command::HomeToLimits, Stop::Escape},
                      StoppedCommand{"HomeToLimitsAbort", Command::HomeToLimits, Stop::StopButton}),
    [](const ::testing::TestParamInfo<StoppedCommand>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv::test
