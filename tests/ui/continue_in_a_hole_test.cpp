// Run > Continue in the real main window against the in-process board, after
// the toolbar's Stop inside a hole cycle: the tool comes straight up out of
// the hole to the height its block starts from, the hole is made again in
// full, to its whole depth and out, and the run goes on. The next block is
// never cut from inside the hole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/ui/machine_window_fixture.h"

namespace qv::test {
namespace {

// Pecks of 0.1 at F20 (1/30 inch a second) into a hole at X 0.2 from Z 0,
// to Z -0.35 with the clearance: down to -0.15, up, back down at rapid to
// -0.15, on to -0.25, up, down, on to -0.35, up; then across at Z 0.
const std::vector<std::string> kPecks = {"G90", "G00 X0 Y0 Z0", "G83 X0.2 Y0 Z-0.3 K0.1 F20",
                                         "G80", "G01 X0.5 Y0.2 F40", "M02"};
// One hole at X 1 Y 1 from Z 0.1 to Z -0.45 at F60, then up.
const std::vector<std::string> kDrill = {"G90", "G00 X1 Y1 Z0.1", "G81 X1 Y1 Z-0.5 F60", "G00 Z1", "M02"};
// Bored to Z -0.45 and fed back out at F60, then across.
const std::vector<std::string> kBore = {"G90", "G00 X1 Y1 Z0.1", "G85 X1 Y1 Z-0.5 F60", "G80", "G01 X2 F120", "M02"};

struct HoleStop {
    const char* name;
    const std::vector<std::string>* program;
    // The stop, asked as the window pumps with the Z counter and how deep
    // the run has been so far.
    std::function<bool(int32_t z, int32_t deepest, int passes)> when;
    int32_t x, y;          // the hole
    int32_t top, bottom;   // the height its block starts from, its full depth
    std::vector<int32_t> end;  // where the program ends (X, Y, Z)
};

void PrintTo(const HoleStop& c, std::ostream* os) { *os << c.name; }

const HoleStop kStops[] = {
    // The second peck's rapid down to Z -0.15 done, its feed not begun.
    {"PeckAfterItsRapidDown", &kPecks, [](int32_t z, int32_t, int passes) { return passes == 1 && z <= -298; },
     400, 0, 0, -700, {1000, 400, 0}},
    // Half-way through the second peck's feed.
    {"PeckDuringItsFeed", &kPecks, [](int32_t z, int32_t, int) { return z <= -400; }, 400, 0, 0, -700,
     {1000, 400, 0}},
    {"DrillGoingDown", &kDrill, [](int32_t z, int32_t, int) { return z <= -400; }, 2000, 2000, 200, -900,
     {2000, 2000, 2000}},
    // Fed back out half-way from the bore's bottom.
    {"BoreComingOut", &kBore, [](int32_t z, int32_t deepest, int) { return deepest <= -898 && z >= -350; }, 2000,
     2000, 200, -900, {4000, 2000, 200}},
};

class ContinueInAHole : public MachineWindow, public ::testing::WithParamInterface<std::tuple<HoleStop, bool>> {};

// Wherever in the hole it stopped: straight up first, then down to the full
// depth and out at the hole, and only then on to the next block, at the
// height the hole began.
TEST_P(ContinueInAHole, MakesTheHoleAgainInFullThenGoesOn) {
    const HoleStop& c = std::get<0>(GetParam());
    const bool contouring = std::get<1>(GetParam());
    int32_t deepest = 0;
    int passes = 0;  // feeds ended and come back up to the top
    bool below = false;
    RunAndStopWhen(*c.program, contouring, [&] {
        const int32_t z = Counter(sim::kZ);
        deepest = std::min(deepest, z);
        if (z < c.top - 250) below = true;
        if (below && z >= c.top - 2) {
            below = false;
            ++passes;
        }
        return Counter(sim::kX) == c.x && Counter(sim::kY) == c.y && z < c.top - 2 && c.when(z, deepest, passes);
    });
    if (HasFatalFailure()) return;
    const std::vector<int32_t> at = XYZ();
    ASSERT_LT(at[2], c.top) << "stopped in the hole";
    dialogs.Clear();
    const size_t from = wire.size();
    int32_t lowest = at[2];
    std::vector<std::string> awayBelowTheTop;
    clock.OnPump([&] {
        const std::vector<int32_t> now = XYZ();
        lowest = std::min(lowest, now[2]);
        if ((now[0] != c.x || now[1] != c.y) && now[2] < c.top - 2)
            awayBelowTheTop.push_back(std::to_string(now[0]) + "," + std::to_string(now[1]) + "," +
                                      std::to_string(now[2]));
    });
    Choose("mnuRunCont");
    clock.OnPump(nullptr);
    const std::vector<std::string> moves = MovesSince(from);
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.front(), "M0," + std::to_string(c.top - at[2]) + ",0,0") << "straight up out of the hole";
    EXPECT_EQ(lowest, c.bottom) << "the hole to its full depth";
    EXPECT_EQ(awayBelowTheTop, std::vector<std::string>{}) << "nothing cut sideways in the hole";
    ExpectEndOfProgram();
    EXPECT_EQ(XYZ(), c.end);
    ExpectBoardStaysPut();
}

INSTANTIATE_TEST_SUITE_P(Stops, ContinueInAHole, ::testing::Combine(::testing::ValuesIn(kStops), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<HoleStop, bool>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "" : "WithoutContouring");
                         });

}  // namespace
}  // namespace qv::test
