// Run > Continue in the real main window against the in-process board, after
// the toolbar's Stop inside a hole cycle, and after Run > Retract Last Move
// took the tool back out of it, whole or stopped on its way: the tool comes
// straight up out of the hole to the height its block starts from, the hole
// is made again in full, to its whole depth and out, and the run goes on.
// The next block is never cut from inside the hole. A tool taken off the
// hole's path is not moved.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "app/interp/state.h"
#include "app/mainwin/state.h"
#include "tests/support/run_messages.h"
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

// Two holes from Z 0.1, 0.5 deep (to Z -0.45 with the clearance) at F50: at
// X 0.5 Y 0.25, then X 1 Y 0.25; then back over the start, up at Z 0.5. The
// peck cycles go down 0.2 a pass: to Z -0.15, -0.35, then the bottom.
std::vector<std::string> TwoHoles(const std::string& cycle) {
    return {"G90", "G00 X0 Y0 Z0.1", cycle + " X0.5 Y0.25 Z-0.5 F50", "X1 Y0.25", "G80", "G00 X0 Y0 Z0.5", "M02"};
}
const std::vector<std::string> kDrills = TwoHoles("G81");
const std::vector<std::string> kDwellDrills = TwoHoles("G82 D0.5");
const std::vector<std::string> kPeckDrills = TwoHoles("G83 K0.2");
const std::vector<std::string> kChipBreakingDrills = TwoHoles("G87 K0.2");
const std::vector<std::string> kBores = TwoHoles("G85");
const std::vector<std::string> kDwellBores = TwoHoles("G89 D0.5");
// The same two holes in increments: the second hole's block starts over
// the first.
const std::vector<std::string> kDrillsInIncrements = {"G90", "G00 X0 Y0 Z0.1", "G91", "G81 X0.5 Y0.25 Z-0.5 F50",
                                                      "X0.5", "G90", "G80", "G00 X0 Y0 Z0.5", "M02"};
// Down 0.1 a pass from X 0.5 Y 0.25, across to X 1 at that depth and back,
// to Z -0.25 on the third pass, at X 0.5: a cycle that cuts more than a
// hole.
const std::vector<std::string> kZigZag = {"G90", "G00 X0.5 Y0.25 Z0.1", "G79 X1 Y0.25 Z0.3 K0.1 F50", "G80",
                                          "G00 X0 Y0 Z0.5", "M02"};

// In steps: the holes, the height their blocks start from, their bottom,
// where the programs end.
const std::vector<std::vector<int32_t>> kHoles = {{1000, 500}, {2000, 500}};
constexpr int32_t kTop = 200, kBottom = -900;
const std::vector<int32_t> kEnd = {0, 0, 1000};

// How the retract after the stop went.
enum class Retract {
    Whole,
    // A key, then Stop Program in the pause window: while the tool rises
    // in the hole once Z is up to `keyAt`, or on its straight move back to
    // the block's start once X is back to `keyAt`.
    StoppedRising,
    StoppedOnItsWayBack,
};

struct HoleRetract {
    const char* name;
    const std::vector<std::string>* program;
    size_t hole;          // the hole of kHoles the run stopped in
    int32_t stopAt;       // once Z is down to this there
    Retract retract;
    int32_t keyAt = 0;
};

void PrintTo(const HoleRetract& c, std::ostream* os) { *os << c.name; }

class HoleRetractWindow : public MachineWindow {
protected:
    // Stopped in `hole` once Z is down to `z`.
    void StopInTheHole(const std::vector<std::string>& program, bool contouring, size_t hole, int32_t z) {
        RunAndStopWhen(program, contouring, [&] {
            return Counter(sim::kX) == kHoles[hole][0] && Counter(sim::kY) == kHoles[hole][1] &&
                   Counter(sim::kZ) <= z;
        });
    }
    // Run > Retract Last Move, with a key as the window pumps once `now` is
    // true, and Stop Program in the pause window it opens.
    void RetractStoppedWhen(const std::function<bool()>& now) {
        screen.keyPause.Script({RecordingKeyPauseView::Act::Stop});
        bool keyed = false;
        clock.OnPump([&] {
            if (keyed || !now()) return;
            keyed = true;
            QApplication::setActiveWindow(&*main);
            QTest::keyClick(Focused(), Qt::Key_Down);
        });
        Choose("mnuRetractLastMove");
        clock.OnPump(nullptr);
        EXPECT_TRUE(keyed) << "the retract moved";
        EXPECT_EQ(screen.keyPause.shown.size(), 1u) << "the key paused the retract";
    }
};

class ContinueAfterARetractOutOfAHole : public HoleRetractWindow,
                                        public ::testing::WithParamInterface<std::tuple<HoleRetract, bool>> {};

// Wherever the retract left the tool on the hole's way (the block's start,
// over the hole, in it), Continue brings it straight up to the height the
// block starts from when it stands lower, drills that hole again in full
// from there, and then the holes after it, and the program to its end.
TEST_P(ContinueAfterARetractOutOfAHole, DrillsTheHoleAgainInFullThenGoesOn) {
    const HoleRetract& c = std::get<0>(GetParam());
    StopInTheHole(*c.program, std::get<1>(GetParam()), c.hole, c.stopAt);
    if (HasFatalFailure()) return;
    switch (c.retract) {
        case Retract::Whole: Choose("mnuRetractLastMove"); break;
        case Retract::StoppedRising: RetractStoppedWhen([&] { return Counter(sim::kZ) >= c.keyAt; }); break;
        case Retract::StoppedOnItsWayBack:
            RetractStoppedWhen([&] { return Counter(sim::kZ) == kTop && Counter(sim::kX) <= c.keyAt; });
            break;
    }
    ExpectBoardStaysPut();
    const std::vector<int32_t> at = XYZ();
    const std::vector<int32_t>& hole = kHoles[c.hole];
    const bool inTheHole = at[2] < kTop;
    if (c.retract == Retract::StoppedRising) {
        EXPECT_EQ((std::vector<int32_t>{at[0], at[1]}), hole) << "on the hole's axis";
        EXPECT_TRUE(inTheHole) << "short of the top";
    } else {
        EXPECT_EQ(at[2], kTop) << "out of the hole";
    }
    if (c.retract == Retract::Whole) {
        const std::vector<int32_t> start = c.hole == 0 ? std::vector<int32_t>{0, 0} : kHoles[c.hole - 1];
        EXPECT_EQ((std::vector<int32_t>{at[0], at[1]}), start) << "at the block's start";
    }

    dialogs.Clear();
    const size_t from = wire.size();
    std::vector<std::vector<int32_t>> bottoms;  // where each dive reached the bottom
    std::vector<std::string> awayBelowTheTop;
    bool down = false;
    clock.OnPump([&] {
        const std::vector<int32_t> now = XYZ();
        const std::vector<int32_t> xy = {now[0], now[1]};
        if (now[2] <= kBottom && !down) bottoms.push_back(xy);
        if (now[2] <= kBottom) down = true;
        if (now[2] >= kTop - 2) down = false;
        if (now[2] < kTop - 2 && std::find(kHoles.begin(), kHoles.end(), xy) == kHoles.end())
            awayBelowTheTop.push_back(std::to_string(now[0]) + "," + std::to_string(now[1]) + "," +
                                      std::to_string(now[2]));
    });
    Choose("mnuRunCont");
    clock.OnPump(nullptr);
    const std::vector<std::string> moves = MovesSince(from);
    ASSERT_FALSE(moves.empty()) << ::testing::PrintToString(Texts());
    const std::string first = inTheHole ? "M0," + std::to_string(kTop - at[2]) + ",0,0"
                                        : "M" + std::to_string(hole[0] - at[0]) + ",0," +
                                              std::to_string(hole[1] - at[1]) + ",0";
    EXPECT_EQ(moves.front(), first) << (inTheHole ? "straight up out of the hole" : "across to the hole");
    EXPECT_EQ(bottoms, std::vector<std::vector<int32_t>>(kHoles.begin() + static_cast<std::ptrdiff_t>(c.hole),
                                                         kHoles.end()))
        << "the hole in full, then the next";
    EXPECT_EQ(awayBelowTheTop, std::vector<std::string>{}) << "nothing cut sideways in the part";
    EXPECT_EQ(Texts().size(), 1u) << ::testing::PrintToString(Texts());
    ExpectEndOfProgram();
    EXPECT_EQ(XYZ(), kEnd);
    ExpectBoardStaysPut();
}

INSTANTIATE_TEST_SUITE_P(
    Retracts, ContinueAfterARetractOutOfAHole,
    ::testing::Combine(
        ::testing::Values(
            // Back to the block's start, whole.
            HoleRetract{"Drill", &kDrills, 0, -400, Retract::Whole},
            HoleRetract{"DwellDrill", &kDwellDrills, 0, -400, Retract::Whole},
            HoleRetract{"PeckDrill", &kPeckDrills, 0, -500, Retract::Whole},
            HoleRetract{"ChipBreakingDrill", &kChipBreakingDrills, 0, -500, Retract::Whole},
            HoleRetract{"Bore", &kBores, 0, -400, Retract::Whole},
            HoleRetract{"DwellBore", &kDwellBores, 0, -400, Retract::Whole},
            // To the first hole, where the second hole's block starts.
            HoleRetract{"SecondHoleInIncrements", &kDrillsInIncrements, 1, -400, Retract::Whole},
            HoleRetract{"SecondHole", &kDrills, 1, -400, Retract::Whole},
            // Out of the hole, then stopped half-way back to the start.
            HoleRetract{"DrillStoppedOnItsWayBack", &kDrills, 0, -400, Retract::StoppedOnItsWayBack, 500},
            HoleRetract{"SecondHoleInIncrementsStoppedOnItsWayBack", &kDrillsInIncrements, 1, -400,
                        Retract::StoppedOnItsWayBack, 1500},
            // Stopped in the second pass, the retract stopped on its way up
            // between the first pass's depth (Z -0.15) and the start height.
            HoleRetract{"PeckDrillStoppedRisingAboveTheFirstPass", &kPeckDrills, 0, -500, Retract::StoppedRising, 0},
            HoleRetract{"ChipBreakingDrillStoppedRisingAboveTheFirstPass", &kChipBreakingDrills, 0, -500,
                        Retract::StoppedRising, 0}),
        ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<HoleRetract, bool>>& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "" : "WithoutContouring");
    });

// Stepped through the first hole, Stop Program at the step pause after it:
// the hole is done, and the retract takes the tool back from over it to the
// block's start. Back there the tool has the whole block to cut, as after
// any block it was taken back along: Continue drills the first hole again,
// then the second.
TEST_F(HoleRetractWindow, AHoleDoneThenRetractedIsDrilledAgain) {
    for (const bool contouring : {true, false}) {
        SCOPED_TRACE(contouring ? "contouring" : "without contouring");
        PlaceAt(0, 0, 0);
        gParams.UseContinuousContouring = contouring ? -1 : 0;
        gInterp.CannedCycleSingleStep = 0;
        Menu(MenuId::mnuRunFromFirstLine).Checked = -1;
        Program(kDrills);
        using Act = RecordingKeyPauseView::Act;
        screen.keyPause.Script({Act::Step, Act::Step, Act::Stop});
        Choose("mnuRunStep");
        ASSERT_EQ(XYZ(), (std::vector<int32_t>{1000, 500, kTop})) << "the first hole done";
        Choose("mnuRetractLastMove");
        ASSERT_EQ(XYZ(), (std::vector<int32_t>{0, 0, kTop})) << "back at its block's start";
        dialogs.Clear();
        const size_t from = wire.size();
        int dives = 0;
        bool down = false;
        clock.OnPump([&] {
            const int32_t z = Counter(sim::kZ);
            if (z <= kBottom && !down) ++dives;
            if (z <= kBottom) down = true;
            if (z >= kTop - 2) down = false;
        });
        Choose("mnuRunCont");
        clock.OnPump(nullptr);
        const std::vector<std::string> moves = MovesSince(from);
        ASSERT_FALSE(moves.empty()) << ::testing::PrintToString(Texts());
        EXPECT_EQ(moves.front(), "M1000,0,500,0") << "across to the first hole";
        EXPECT_EQ(dives, 2) << "both holes";
        ExpectEndOfProgram();
        EXPECT_EQ(XYZ(), kEnd);
        ExpectBoardStaysPut();
        screen.keyPause.shown.clear();
    }
}

// Where the tool no longer stands on the hole's way, or the cycle cuts more
// than a hole, Continue refuses and nothing moves, however long the board
// runs on.
struct OffTheHole {
    const char* name;
    const std::vector<std::string>* program;
    bool wholeRetract;
    const char* raised;  // then raised this far by Move To Point (nullptr: not moved)
};

class ContinueOffTheHolesWay : public HoleRetractWindow {};

TEST_F(ContinueOffTheHolesWay, RefusesAndMovesNothing) {
    const OffTheHole cases[] = {
        // Above the block's start.
        {"RaisedOverTheStart", &kDrills, true, "0.2"},
        // Over the hole, above the height the block starts from.
        {"RaisedOutOfTheHoleAboveItsStart", &kDrills, false, "0.5"},
        // Back at the start of a cycle that cuts more than a hole.
        {"ZigZagRetracted", &kZigZag, true, nullptr},
    };
    for (const OffTheHole& c : cases) {
        for (const bool contouring : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (contouring ? "" : "WithoutContouring"));
            PlaceAt(0, 0, 0);
            StopInTheHole(*c.program, contouring, 0, -400);
            if (HasFatalFailure()) return;
            if (c.wholeRetract) Choose("mnuRetractLastMove");
            if (c.raised != nullptr) MoveToPoint({{.z = c.raised}});
            ExpectContinueRefused(kOffThePath);
        }
    }
}

}  // namespace
}  // namespace qv::test
