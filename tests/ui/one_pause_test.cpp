// A key pauses a running program or command once, modifiers and all: the
// real main window and the real pause window over the simulated board. The
// character of a key whose Shift has already paused comes while the pause
// window opens (its hold is exchanged and the machine's stop waited for,
// with events let in): no second window opens, the board stays held for as
// long as the one window shows, and Continue lets the run go on watched.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <optional>

#include "app/interp/ui/key_pause_window.h"
#include "app/link/state.h"
#include "app/mainwin/state.h"
#include "app/mainwin/ui/main_window.h"
#include "tests/support/pause_window_operator.h"
#include "tests/ui/machine_window_fixture.h"
#include "tests/ui/modal_guard.h"

namespace qv::test {
namespace {

class OnePause : public MachineWindow {
protected:
    void SetUp() override {
        MachineWindow::SetUp();
        // The operator at the pause window: notes what it shows and whether
        // the board is held meanwhile, then continues.
        pause.emplace(&*main, [this](KeyPauseWindow& window) {
            if (!window.continueButton()->isVisible()) return;
            ++windowsShown;
            captions.push_back(window.label1()->text().trimmed().toStdString());
            heldWhileShown = heldWhileShown && board.Machine().Held();
            window.continueButton()->click();
        });
    }
    void TearDown() override {
        clock.OnPump(nullptr);
        pause.reset();
        MachineWindow::TearDown();
    }
    void Key(int key, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(Focused(), &press);
    }
    // Once the machine has moved `steps` on X: Shift, then `key` with Shift
    // held, its character coming in while the pause window opens.
    void TypeWithShiftOnceMoved(int32_t steps, int key, const QString& text) {
        clock.OnPump([=, this] {
            if (!shiftAt && std::abs(Counter(sim::kX) - startX) >= steps) {
                shiftAt = wire.size() + 1;
                QApplication::setActiveWindow(&*main);
                Key(Qt::Key_Shift, Qt::ShiftModifier);
            } else if (shiftAt && !typed && Count("{") > 0) {
                typed = true;
                Key(key, Qt::ShiftModifier, text);
            }
        });
    }
    int Count(const std::string& command) const { return static_cast<int>(std::count(wire.begin(), wire.end(), command)); }

    std::optional<PauseWindowOperator> pause;
    int32_t startX = 0;
    size_t shiftAt = 0;
    bool typed = false;
    int windowsShown = 0;
    bool heldWhileShown = true;
    std::vector<std::string> captions;
};

TEST_F(OnePause, AKeyWithItsShiftPausesOnceAndContinueLetsTheRunGoOnWatched) {
    struct Case {
        const char* what;
        int key;
        const char* text;
        bool returnToStart;  // Control > Return Tool to Start instead of a run
    };
    const Case cases[] = {
        {"a capital Q in a run", Qt::Key_Q, "Q", false},
        {"an exclamation mark in a run", Qt::Key_Exclam, "!", false},
        {"a capital Q in Return Tool to Start", Qt::Key_Q, "Q", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shiftAt = 0;
        typed = false;
        windowsShown = 0;
        heldWhileShown = true;
        captions.clear();
        const ModalGuard guard;
        if (c.returnToStart) {
            PlaceAt(16000, 0, 0);
            startX = 16000;
            wire.clear();
            TypeWithShiftOnceMoved(2000, c.key, c.text);
            main->findChild<QAction*>("mnuCtrlRetToStrt")->trigger();
        } else {
            PlaceAt(0, 0, 0);
            startX = 0;
            Program({"G90", "G01 X4 F60", "M02"});
            TypeWithShiftOnceMoved(2000, c.key, c.text);
            Run();
        }
        clock.OnPump(nullptr);

        ASSERT_TRUE(typed) << "the character came while the pause window opened";
        EXPECT_FALSE(guard.hung);
        EXPECT_EQ(Count("{"), 1) << "the board was held once";
        EXPECT_EQ(windowsShown, 1) << "one pause window";
        EXPECT_TRUE(heldWhileShown) << "the board ran on while a pause window showed";
        // The run's or the return's end drops the board's hold again later.
        const auto resumed = std::find(std::find(wire.begin(), wire.end(), "{"), wire.end(), "}");
        ASSERT_NE(resumed, wire.end());
        ASSERT_NE(resumed + 1, wire.end());
        EXPECT_EQ(*(resumed + 1), "E") << "the resumed move is watched at once";
        EXPECT_EQ(captions, std::vector<std::string>{c.returnToStart ? "<Motion Paused>" : "<PROGRAM PAUSE>"});
        EXPECT_EQ(Counter(sim::kX), c.returnToStart ? 0 : 8000) << "the move went on to its end";
        EXPECT_EQ(gInterp.ProgramRunning, 0);
        ExpectBoardStaysPut();
    }
}

}  // namespace
}  // namespace qv::test
