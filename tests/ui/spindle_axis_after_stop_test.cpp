// After the toolbar's Stop in the real main window against the in-process
// board, with the fourth axis turning the spindle's speed pot: the S word's
// move of the A motor is no part of where the tool stands, so the window
// shows the tool's line, Retract Last Move goes back along the block and
// Continue goes on, as without the S word.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/display/state.h"
#include "tests/ui/machine_window_fixture.h"

namespace qv::test {
namespace {

// F100 reads as a sixth of an inch a second: stopped 6 s into the motion,
// about X 0.85 along G01 X2 (line 5), the decoder read on to M05.
const std::vector<std::string> kSpeedThenCut = {"G90",         "G00 X0 Y0 Z0.1", "S100", "M03",
                                                "G01 X2 F100", "G01 X3",         "M05",  "M02"};

class AfterAStopWithTheSpindleOnTheFourthAxis : public MachineWindow, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        MachineWindow::SetUp();
        gParams.Axis4Type = 2;
        gParams.Axis4TypeName = "spindle";
        gParams.StepsPerDegRPM = 80.5f;
    }
};

// The stop's box shows line 5; the retract goes straight back to X 0 and
// Continue cuts G01 X2 again in full, then G01 X3, to the program's end.
TEST_P(AfterAStopWithTheSpindleOnTheFourthAxis, TheToolStandsOnItsBlock) {
    std::optional<std::string> line;
    dialogs.onMessage = [&](const RecordedBox& shown) {
        if (!line && shown.text.rfind("Program stopped.", 0) == 0) line = gDisplay.lblLineStat;
    };
    RunAndStopAfter(kSpeedThenCut, GetParam(), 6);
    dialogs.onMessage = nullptr;
    if (HasFatalFailure()) return;
    EXPECT_NE(Counter(sim::kA), 0) << "the S word turned the pot";
    EXPECT_EQ(line, std::optional<std::string>("5")) << "under the stop's box";
    const std::vector<int32_t> at = XYZ();
    ASSERT_GT(at[0], 0);
    ASSERT_LT(at[0], 4000);

    dialogs.Clear();
    size_t from = wire.size();
    Choose("mnuRetractLastMove");
    EXPECT_EQ(MovesSince(from), std::vector<std::string>{"M" + std::to_string(-at[0]) + ",0,0,0"});
    EXPECT_TRUE(Texts().empty()) << ::testing::PrintToString(Texts());
    EXPECT_EQ(XYZ(), (std::vector<int32_t>{0, 0, 200}));
    ExpectBoardStaysPut();

    dialogs.Clear();
    from = wire.size();
    Choose("mnuRunCont");
    EXPECT_EQ(MovesSince(from), (std::vector<std::string>{"M4000,0,0,0", "M2000,0,0,0"}));
    ExpectEndOfProgram();
    EXPECT_EQ(XYZ(), (std::vector<int32_t>{6000, 0, 200}));
    ExpectBoardStaysPut();
}

// Straight after the stop, Continue finishes G01 X2 from where the tool
// stands.
TEST_P(AfterAStopWithTheSpindleOnTheFourthAxis, ContinueFinishesItsBlock) {
    RunAndStopAfter(kSpeedThenCut, GetParam(), 6);
    if (HasFatalFailure()) return;
    const std::vector<int32_t> at = XYZ();
    dialogs.Clear();
    const size_t from = wire.size();
    Choose("mnuRunCont");
    EXPECT_EQ(MovesSince(from),
              (std::vector<std::string>{"M" + std::to_string(4000 - at[0]) + ",0,0,0", "M2000,0,0,0"}));
    ExpectEndOfProgram();
    EXPECT_EQ(XYZ(), (std::vector<int32_t>{6000, 0, 200}));
    ExpectBoardStaysPut();
}

INSTANTIATE_TEST_SUITE_P(Stops, AfterAStopWithTheSpindleOnTheFourthAxis, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Contouring" : "WithoutContouring");
                         });

}  // namespace
}  // namespace qv::test
