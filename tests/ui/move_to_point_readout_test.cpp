// Move To Point after a program that set a G92 offset, in the real main
// window and Move To Point window against the in-process board: it works in
// the read-out's coordinates. A relative move goes by what was typed, and
// Absolute shows the read-out's position and takes a point in the same
// coordinates. With contouring on and off the same.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <string>
#include <vector>

#include "app/display/state.h"
#include "tests/ui/machine_window_fixture.h"

namespace qv::test {
namespace {

// Ends at machine X 0.5, Y 0.25 (1000, 500 steps), where the read-out then
// shows X 0, Y 0.
const std::vector<std::string> kOffsetProgram = {"G90", "G00 X0 Y0 Z0.1", "G01 X0.5 Y0.25 F300", "G92 X0 Y0",
                                                 "M02"};

class MoveToPointAfterG92 : public MachineWindow, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        MachineWindow::SetUp();
        gParams.UseContinuousContouring = GetParam() ? -1 : 0;
        Program(kOffsetProgram);
        Choose("mnuRunAutoRun");
        ASSERT_EQ(XYZ(), (std::vector<int32_t>{1000, 500, 200}));
        ASSERT_EQ(Texts().size(), 1u);
        ASSERT_EQ(Texts()[0].rfind("End of Program.", 0), 0u) << Texts()[0];
        ASSERT_EQ(gDisplay.lblCounterX, "0.0000");
        ASSERT_EQ(gDisplay.lblCounterY, "0.0000");
        dialogs.Clear();
    }
    // Control > Move To Point: Absolute clicked, the fields as the window
    // fills them; `x` typed into X when given; Accept, Exit.
    std::vector<std::string> AbsoluteAsShown(const char* x) {
        std::vector<std::string> shown;
        screen.jogWindow.onShow = [&](JogWindowKind) {
            Move2PointDialog dialog(&*main);
            ShowMoveToPoint(dialog);
            auto* absolute = dialog.findChild<QRadioButton*>("optAbsolute");
            if (!absolute->isChecked()) absolute->click();
            for (const char* field : {"txtXdist", "txtYdist", "txtZdist"})
                shown.push_back(dialog.findChild<QLineEdit*>(field)->text().toStdString());
            if (x != nullptr) {
                auto* edit = dialog.findChild<QLineEdit*>("txtXdist");
                edit->selectAll();
                QTest::keyClicks(edit, x);
            }
            dialog.findChild<QPushButton*>("cmdAccept")->click();
            dialog.findChild<QPushButton*>("cmdExit")->click();
        };
        Choose("cmdMoveTool");
        screen.jogWindow.onShow = nullptr;
        return shown;
    }
};

// Relative X 0.1: 0.1 inch along X alone, not X 0.6 and Y 0.25 more.
TEST_P(MoveToPointAfterG92, ARelativeMoveGoesByWhatWasTyped) {
    const size_t from = wire.size();
    MoveToPoint({{.absolute = false, .x = "0.1", .y = "0", .z = "0"}});
    EXPECT_EQ(MovesSince(from), std::vector<std::string>{"M200,0,0,0"});
    EXPECT_EQ(XYZ(), (std::vector<int32_t>{1200, 500, 200}));
    EXPECT_EQ(gDisplay.lblCounterX, "0.1000");
    EXPECT_EQ(Texts(), std::vector<std::string>{});
    ExpectBoardStaysPut();
}

// Absolute shows the read-out's 0, 0, 0.1; accepted unchanged the tool stays.
// A typed X 0.25 is the read-out's 0.25: machine X 0.75.
TEST_P(MoveToPointAfterG92, AbsoluteShowsAndTakesTheReadOutsCoordinates) {
    size_t from = wire.size();
    EXPECT_EQ(AbsoluteAsShown(nullptr), (std::vector<std::string>{"0", "0", "0.1"}));
    EXPECT_EQ(MovesSince(from), std::vector<std::string>{}) << "accepted unchanged";
    EXPECT_EQ(XYZ(), (std::vector<int32_t>{1000, 500, 200}));

    from = wire.size();
    AbsoluteAsShown("0.25");
    EXPECT_EQ(MovesSince(from), std::vector<std::string>{"M500,0,0,0"});
    EXPECT_EQ(XYZ(), (std::vector<int32_t>{1500, 500, 200}));
    EXPECT_EQ(gDisplay.lblCounterX, "0.2500");
    EXPECT_EQ(gDisplay.lblCounterY, "0.0000");
    EXPECT_EQ(Texts(), std::vector<std::string>{});
    ExpectBoardStaysPut();
}

INSTANTIATE_TEST_SUITE_P(Contouring, MoveToPointAfterG92, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Contoured" : "Uncontoured");
                         });

}  // namespace
}  // namespace qv::test
