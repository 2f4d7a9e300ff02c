// Run > Step in the real main window with the real pause window, against the
// in-process board: before each line from the second on the window offers
// the next line, and by then the machine has done every line stepped so far,
// contouring or not; nothing waits in a contour buffer that only a later
// block would close.
#include <gtest/gtest.h>

#include <QPushButton>
#include <optional>
#include <string>
#include <vector>

#include "app/interp/ui/key_pause_window.h"
#include "app/link/state.h"
#include "tests/support/pause_window_operator.h"
#include "tests/ui/machine_window_fixture.h"
#include "tests/ui/modal_guard.h"

namespace qv::test {
namespace {

class StepRun : public MachineWindow {
protected:
    void SetUp() override {
        MachineWindow::SetUp();
        Menu(MenuId::mnuRunFromFirstLine).Checked = -1;
        // The operator at the pause window: notes where the machine stands
        // and whether it still moves, then steps on.
        pause.emplace(&*main, [this](KeyPauseWindow& window) {
            if (!window.stepButton()->isVisible()) return;
            board.Advance(clock.MonotonicSeconds());
            movingAtAPause = movingAtAPause || board.Machine().Moving();
            atPauses.push_back(XYZ());
            window.stepButton()->click();
        });
    }
    void TearDown() override {
        pause.reset();
        MachineWindow::TearDown();
    }

    std::optional<PauseWindowOperator> pause;
    std::vector<std::vector<int32_t>> atPauses;
    bool movingAtAPause = false;
};

TEST_F(StepRun, EachPauseFindsTheLinesSteppedSoFarDoneOnTheMachine) {
    // 2000 steps an inch; a pause before each line from the second on.
    const std::vector<std::vector<int32_t>> kSquareCorners = {
        {0, 0, 0}, {2000, 0, 0}, {2000, 2000, 0}, {0, 2000, 0}, {0, 0, 0}};
    for (const bool contouring : {true, false}) {
        SCOPED_TRACE(contouring ? "contouring" : "without contouring");
        PlaceAt(0, 0, 0);
        atPauses.clear();
        movingAtAPause = false;
        dialogs.Clear();
        gParams.UseContinuousContouring = contouring ? -1 : 0;
        Program({"G90 G20", "G01 X1 F120", "G01 Y1", "G01 X0", "G01 Y0", "M02"});
        const ModalGuard guard;
        Choose("mnuRunStep");

        EXPECT_FALSE(guard.hung);
        EXPECT_EQ(atPauses, kSquareCorners);
        EXPECT_FALSE(movingAtAPause) << "the machine still moved while the window offered the next line";
        ExpectEndOfProgram();
        EXPECT_EQ(XYZ(), (std::vector<int32_t>{0, 0, 0}));
        ExpectBoardStaysPut();
    }
}

}  // namespace
}  // namespace qv::test
