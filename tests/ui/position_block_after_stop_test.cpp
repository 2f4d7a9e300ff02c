// A G92 read ahead of the tool, in the real main window against the
// in-process board: it waits for the contour before it, and a stop during
// that wait leaves the frame as it was (the tool never reached the block);
// Continue then finishes the stopped block and sets the frame where that
// block ended, as without contouring.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/ui/machine_window_fixture.h"

namespace qv::test {
namespace {

// F120 reads as 0.2 inch a second: stopped 2.5 s into G01 X1.
const std::vector<std::string> kProgram = {"G90 G20", "G00 Z0.1", "G01 X1 F120", "G92 X0 Y0", "G01 Y0.5",
                                           "G01 X0.5", "M02"};

class G92AfterStop : public MachineWindow, public ::testing::WithParamInterface<bool> {};

TEST_P(G92AfterStop, SetsNoFrameUntilTheToolReachesIt) {
    RunAndStopAfter(kProgram, GetParam(), 2.5);
    if (HasFatalFailure()) return;
    const std::vector<int32_t> at = XYZ();
    ASSERT_GT(at[0], 0);
    ASSERT_LT(at[0], 2000);
    EXPECT_EQ(gLink.XOffset, 0.0f);
    EXPECT_EQ(gLink.YOffset, 0.0f);
    EXPECT_FLOAT_EQ(gDisplay.XDisplayPos, at[0] / 2000.0f) << "the read-out shows the machine's X";

    const size_t from = wire.size();
    Choose("mnuRunCont");
    EXPECT_EQ(MovesSince(from), (std::vector<std::string>{"M" + std::to_string(2000 - at[0]) + ",0,0,0",
                                                          "M0,0,1000,0", "M1000,0,0,0"}));
    EXPECT_EQ(XYZ(), (std::vector<int32_t>{3000, 1000, 200}));
    EXPECT_FLOAT_EQ(gLink.XOffset, -1.0f);
    ExpectBoardStaysPut();
}

INSTANTIATE_TEST_SUITE_P(Stops, G92AfterStop, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Contoured" : "Uncontoured");
                         });

}  // namespace
}  // namespace qv::test
