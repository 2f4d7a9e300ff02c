#pragma once
// The real main window over a machine on the in-process QB710 board (2000
// steps an inch on X, Y and Z, start position 0): the operator's commands are
// its menu items and toolbar buttons, Move To Point's window and the jog
// window's buttons, and every command the board executed is kept.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/link/state.h"
#include "app/mainwin/state.h"
#include "app/mainwin/ui/key_preview.h"
#include "app/mainwin/ui/main_window.h"
#include "app/manual/move_to_point.h"
#include "app/manual/qb710_jog_window.h"
#include "app/manual/ui/move_to_point_dialog.h"
#include "app/manual/view.h"
#include "tests/interp/machine_run_fixture.h"
#include "tests/support/installed.h"
#include "tests/support/recording_key_pause_view.h"
#include "tests/support/temp_registry.h"

namespace qv::test {

class MachineWindow : public MachineRun {
protected:
    void SetUp() override {
        MachineRun::SetUp();
        gDisplay.GraphicsMode = 0;
        gLink.ControllerStatus = 4;
        gParams.XStartPos = gParams.YStartPos = gParams.ZStartPos = gParams.AStartPos = 0;
        gParams.ReturnToStartPrompt = 0;
        gLink.ContourCapacity = 1000;
        gMainWin.lblGcodeFile = "PART.CNC";
        gInterp.ProgSaved = -1;
        gInterp.ProgramTested = 1;
        main.emplace();
        keyPreview.emplace(&*main);
        mainShell.emplace(gScreen.shell, *main);
        main->MainWindowChanged();
        main->show();
    }
    void TearDown() override {
        clock.OnPump(nullptr);
        mainShell.reset();
        keyPreview.reset();
        main.reset();
        MachineRun::TearDown();
    }
    // Keys go where the window system sends them: to the main window's
    // focused control.
    QWidget* Focused() { return main->focusWidget() != nullptr ? main->focusWidget() : &*main; }
    // A menu item or toolbar button of the window, chosen.
    void Choose(const char* name) {
        QAction* action = main->findChild<QAction*>(name);
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }
    // Move To Point's window, loaded and shown as Control > Move To Point
    // shows it.
    static void ShowMoveToPoint(Move2PointDialog& dialog) {
        LoadMove2Point();
        Move2PointActivate();
        dialog.Sync();
        dialog.show();
    }
    // What the operator types into the Move To Point window; no feed: the
    // rapid rate.
    struct PointEntries {
        bool absolute = false;
        const char* x = "0";
        const char* y = "0";
        const char* z = "0";
        const char* feed = nullptr;
    };
    // Control > Move To Point: for each move the entries typed (the mode
    // clicked when it is not selected already) and Accept; then Exit.
    void MoveToPoint(std::vector<PointEntries> moves) {
        screen.jogWindow.onShow = [&](JogWindowKind kind) {
            ASSERT_EQ(kind, JogWindowKind::MoveToPoint);
            Move2PointDialog dialog(&*main);
            ShowMoveToPoint(dialog);
            const auto type = [&](const char* field, const char* text) {
                auto* edit = dialog.findChild<QLineEdit*>(field);
                edit->selectAll();
                QTest::keyClicks(edit, text);
            };
            for (const PointEntries& entries : moves) {
                auto* mode = dialog.findChild<QRadioButton*>(entries.absolute ? "optAbsolute" : "optRelative");
                if (!mode->isChecked()) mode->click();
                type("txtXdist", entries.x);
                type("txtYdist", entries.y);
                type("txtZdist", entries.z);
                if (entries.feed != nullptr) {
                    // A click on the feed selects it.
                    QTest::mouseClick(dialog.findChild<QLineEdit*>("txtM2P_feedrate"), Qt::LeftButton);
                    type("txtM2P_feedrate", entries.feed);
                } else {
                    dialog.findChild<QRadioButton*>("optMaxSpeed")->click();
                }
                dialog.findChild<QPushButton*>("cmdAccept")->click();
            }
            dialog.findChild<QPushButton*>("cmdExit")->click();
        };
        Choose("cmdMoveTool");
        screen.jogWindow.onShow = nullptr;
    }
    // Control > Jog Tool: the QB710 jog window's `button`, then its Exit.
    void InJogWindow(void (*button)()) {
        screen.jogWindow.onShow = [button](JogWindowKind kind) {
            ASSERT_EQ(kind, JogWindowKind::QB710Jog);
            ASSERT_TRUE(LoadQb710Jog());
            button();
            Qb710JogExit_Click();
        };
        Choose("mnuCtrlJog");
        screen.jogWindow.onShow = nullptr;
    }
    // Asked as the window pumps: true once the board has been moving for
    // `seconds`, from its first move.
    std::function<bool()> MovedFor(double seconds) {
        auto since = std::make_shared<double>(-1);
        return [this, since, seconds] {
            if (*since < 0 && board.Machine().Moving()) *since = clock.Elapsed();
            return *since >= 0 && clock.Elapsed() - *since >= seconds;
        };
    }
    // The operator's key during a run: Space in the main window.
    void PressSpace() {
        QApplication::setActiveWindow(&*main);
        QTest::keyClick(Focused(), Qt::Key_Space);
    }
    // Asked as the window pumps: Space, once, when the board has been moving
    // for `seconds`.
    std::function<void()> SpaceOnceMovedFor(double seconds) {
        auto pressed = std::make_shared<bool>(false);
        return [this, pressed, moved = MovedFor(seconds)] {
            if (*pressed || !moved()) return;
            *pressed = true;
            PressSpace();
        };
    }
    // Asked as the window pumps: the board falls silent (its line hears and
    // answers nothing), once, when it has been moving for `seconds`.
    std::function<void()> SilentOnceMovedFor(double seconds) {
        auto silent = std::make_shared<bool>(false);
        return [this, silent, moved = MovedFor(seconds)] {
            if (*silent || !moved()) return;
            *silent = true;
            port.Pause();
        };
    }
    // F5, and the toolbar's Stop once the board has moved for `seconds`;
    // OK to "Program stopped.". The board stays where it stopped.
    void RunAndStopAfter(const std::vector<std::string>& program, bool contouring, double seconds) {
        RunAndStopWhen(program, contouring, MovedFor(seconds));
    }
    // The same, the Stop once `now` is true (asked as the window pumps).
    void RunAndStopWhen(const std::vector<std::string>& program, bool contouring, std::function<bool()> now) {
        gParams.UseContinuousContouring = contouring ? -1 : 0;
        Program(program);
        ASSERT_TRUE(RunActingOnce(now, [this] { Choose("Toolbar1.Buttons(15)"); }))
            << "the run was stopped while it moved";
        ASSERT_FALSE(Texts().empty());
        EXPECT_EQ(Texts().back().rfind("Program stopped.", 0), 0u) << Texts().back();
        ExpectBoardStaysPut();
    }
    // F5, and `act` once, when `now` is true (asked as the window pumps).
    // False when `now` never was.
    bool RunActingOnce(const std::function<bool()>& now, const std::function<void()>& act) {
        bool acted = false;
        clock.OnPump([&] {
            if (acted || !now()) return;
            acted = true;
            act();
        });
        Choose("mnuRunAutoRun");
        clock.OnPump(nullptr);
        return acted;
    }
    // Escape in the main window, which opens the pause window during a run,
    // and `act` there: a key that types nothing into the editor a stop gives
    // back.
    void EscapeAnswering(RecordingKeyPauseView::Act act) {
        screen.keyPause.Script({act});
        QApplication::setActiveWindow(&*main);
        QTest::keyClick(Focused(), Qt::Key_Escape);
    }
    // The move commands the board executed from command `from` on.
    std::vector<std::string> MovesSince(size_t from) const {
        std::vector<std::string> out;
        for (size_t i = from; i < wire.size(); ++i)
            if (!wire[i].empty() && wire[i][0] == 'M') out.push_back(wire[i]);
        return out;
    }
    // Run > Continue, refused: its box says `text`, and nothing moves,
    // however long the board runs on.
    void ExpectContinueRefused(const std::string& text) {
        const std::vector<int32_t> at = XYZ();
        dialogs.Clear();
        const size_t from = wire.size();
        Choose("mnuRunCont");
        EXPECT_EQ(MovesSince(from), std::vector<std::string>{});
        EXPECT_EQ(Texts(), std::vector<std::string>{text});
        EXPECT_EQ(XYZ(), at);
        ExpectBoardStaysPut();
    }
    // The points the straight moves from command `from` on took the tool
    // through, from `start`.
    std::vector<std::vector<int32_t>> PointsSince(size_t from, std::vector<int32_t> start) const {
        std::vector<std::vector<int32_t>> points;
        for (const std::string& move : MovesSince(from)) {
            int32_t x = 0, z = 0, y = 0, a = 0;
            EXPECT_EQ(std::sscanf(move.c_str(), "M%d,%d,%d,%d", &x, &z, &y, &a), 4) << move;
            start = {start[0] + x, start[1] + y, start[2] + z};
            points.push_back(start);
        }
        return points;
    }
    // The X, Y and Z counters of the board.
    std::vector<int32_t> XYZ() { return {Counter(sim::kX), Counter(sim::kY), Counter(sim::kZ)}; }

    TempRegistry registry;
    std::optional<MainWindow> main;
    // The main window's keys as the program takes them (app/main.cpp).
    std::optional<KeyPreview> keyPreview;
    std::optional<Installed<MainWindowShell>> mainShell;
};

}  // namespace qv::test
