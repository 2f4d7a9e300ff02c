// Run > Retract Last Move out of an arc of every kind (counter-clockwise, in
// the XZ and YZ planes, a helix), in the real main window against the
// in-process board, contouring on beside off: the retract goes back round
// the arc in its own plane to its start, never across it, the axis off the
// plane staying where the arc holds it, and Continue then cuts the whole arc
// again and the program to its end.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "tests/ui/machine_window_fixture.h"

namespace qv::test {
namespace {

// Counter indexes in XYZ().
constexpr int kX = 0, kY = 1, kZ = 2;

struct PlaneArc {
    const char* name;
    std::vector<std::string> program;
    // The arc's plane (its first and second axis) and the axis off it.
    int a, b, off;
    // In steps: the arc's centre in its plane and its radius; where it
    // starts and ends, and where the program ends.
    int32_t centreA, centreB, radius;
    std::vector<int32_t> start, end, programEnd;
    bool contouring;
};

void PrintTo(const PlaneArc& c, std::ostream* os) { *os << c.name; }

// Each arc of an inch's radius at F120 with signed centre offsets (G75): a
// quarter circle, in YZ three quarters. A faster lead-in and a slower
// lead-out, so that the retract's feed is the arc's own.
const std::vector<std::string> kCounterClockwise = {"G90", "G75", "G00 X0 Y0 Z0.1", "G01 Z-0.1 F60", "G01 X1 F120",
                                                    "G01 Y1 F240", "G03 X2 Y0 I1 J0 F120", "G01 X3 F60", "G00 Z0.5",
                                                    "M02"};
const std::vector<std::string> kInXZ = {"G90", "G75", "G00 X0 Y0 Z0.1", "G01 X1 F240", "G18", "G02 X2 Z1.1 I1 K0 F120",
                                        "G17", "G01 X3 F60", "G00 Z1.5", "M02"};
const std::vector<std::string> kInYZ = {"G90", "G75", "G00 X0 Y0 Z0.1", "G01 Y1 F240", "G19", "G03 Y2 Z1.1 J1 K0 F120",
                                        "G17", "G01 Y3 F60", "G00 Z1.5", "M02"};
// Round at the cutting depth, then down to Z -0.3 along the block's closing
// move.
const std::vector<std::string> kHelix = {"G90", "G75", "G00 X0 Y0 Z0.1", "G01 Z-0.1 F60", "G01 X1 F120",
                                         "G01 Y1 F240", "G02 X2 Y2 Z-0.3 I1 J0 F120", "G01 X3 F60", "G00 Z0.5",
                                         "M02"};

// Each row: the plane's axes and the one off it, the centre and radius, the
// arc's start and end, where the program ends; contouring on, then off.
const PlaneArc kArcs[] = {
    {"CounterClockwise", kCounterClockwise, kX, kY, kZ, 4000, 2000, 2000,
     {2000, 2000, -200}, {4000, 0, -200}, {6000, 0, 1000}, true},
    {"CounterClockwiseWithoutContouring", kCounterClockwise, kX, kY, kZ, 4000, 2000, 2000,
     {2000, 2000, -200}, {4000, 0, -200}, {6000, 0, 1000}, false},
    {"InXZ", kInXZ, kX, kZ, kY, 4000, 200, 2000,
     {2000, 0, 200}, {4000, 0, 2200}, {6000, 0, 3000}, true},
    {"InXZWithoutContouring", kInXZ, kX, kZ, kY, 4000, 200, 2000,
     {2000, 0, 200}, {4000, 0, 2200}, {6000, 0, 3000}, false},
    {"InYZ", kInYZ, kY, kZ, kX, 4000, 200, 2000,
     {0, 2000, 200}, {0, 4000, 2200}, {0, 6000, 3000}, true},
    {"InYZWithoutContouring", kInYZ, kY, kZ, kX, 4000, 200, 2000,
     {0, 2000, 200}, {0, 4000, 2200}, {0, 6000, 3000}, false},
    {"Helix", kHelix, kX, kY, kZ, 4000, 2000, 2000,
     {2000, 2000, -200}, {4000, 4000, -600}, {6000, 4000, 1000}, true},
    {"HelixWithoutContouring", kHelix, kX, kY, kZ, 4000, 2000, 2000,
     {2000, 2000, -200}, {4000, 4000, -600}, {6000, 4000, 1000}, false},
};

class RetractAlongAnArc : public MachineWindow, public ::testing::WithParamInterface<PlaneArc> {
protected:
    void SetUp() override {
        MachineWindow::SetUp();
        // The tool half an inch up, where it starts.
        gParams.ZStartPos = 0.5f;
        PlaceAt(0, 0, 1000);
        gParams.UseChords = -1;
        // Room on the board for every chord of the arc.
        gLink.ContourCapacity = 20000;
    }
    const PlaneArc& Arc() const { return GetParam(); }
    double FromCentre(const std::vector<int32_t>& at) const {
        return std::hypot(at[Arc().a] - Arc().centreA, at[Arc().b] - Arc().centreB);
    }
    // How far round from the arc's start, in degrees, either way.
    double Round(const std::vector<int32_t>& at) const {
        const double angle = std::atan2(at[Arc().b] - Arc().centreB, at[Arc().a] - Arc().centreA);
        const double start = std::atan2(Arc().start[Arc().b] - Arc().centreB, Arc().start[Arc().a] - Arc().centreA);
        double d = (angle - start) * 180 / 3.14159265358979;
        while (d > 180) d -= 360;
        while (d < -180) d += 360;
        return std::abs(d);
    }
    // On the arc's circle, with the axis off its plane where the arc's
    // start has it.
    void ExpectOnTheArc(const std::vector<int32_t>& at, const std::string& what) const {
        EXPECT_NEAR(FromCentre(at), Arc().radius, 3) << what << " off the circle";
        EXPECT_EQ(at[Arc().off], Arc().start[Arc().off]) << what << " left the arc's plane";
    }
    // F5, and Stop once the tool has come round 40 degrees or more from the
    // arc's start (no lead-in passes the arc's circle there).
    void StopInTheArc() {
        RunAndStopWhen(Arc().program, Arc().contouring, [this] {
            const std::vector<int32_t> at = XYZ();
            return at[Arc().off] == Arc().start[Arc().off] && std::abs(FromCentre(at) - Arc().radius) < 5 &&
                   Round(at) > 40;
        });
    }
};

// Stopped inside the arc, the retract goes back round it chord by chord to
// its start; Continue then cuts the whole arc again and the rest of the
// program.
TEST_P(RetractAlongAnArc, GoesBackRoundTheArcToItsStartAndContinueCutsItAgain) {
    StopInTheArc();
    if (HasFatalFailure()) return;
    const std::vector<int32_t> at = XYZ();
    ExpectOnTheArc(at, "the stop");
    EXPECT_GT(Round(at), 35) << "stopped inside the arc";

    dialogs.Clear();
    size_t from = wire.size();
    Choose("mnuRetractLastMove");
    EXPECT_TRUE(Texts().empty()) << ::testing::PrintToString(Texts());
    EXPECT_EQ(XYZ(), Arc().start);
    const std::vector<std::vector<int32_t>> back = PointsSince(from, at);
    ASSERT_GT(back.size(), 5u) << "chord by chord";
    double round = Round(at);
    for (const std::vector<int32_t>& point : back) {
        ExpectOnTheArc(point, "a retract chord's end");
        EXPECT_LE(Round(point), round + 0.01) << "back towards the start";
        round = Round(point);
    }
    ExpectBoardStaysPut();

    dialogs.Clear();
    from = wire.size();
    Choose("mnuRunCont");
    ExpectEndOfProgram();
    EXPECT_EQ(XYZ(), Arc().programEnd);
    // Round the whole arc from its start; a helix then down its closing move.
    const std::vector<std::vector<int32_t>> again = PointsSince(from, Arc().start);
    ASSERT_GT(again.size(), 5u);
    size_t i = 0;
    std::vector<int32_t> arcEnd = Arc().end;
    arcEnd[Arc().off] = Arc().start[Arc().off];
    for (; i < again.size() && again[i] != arcEnd; ++i) ExpectOnTheArc(again[i], "a chord's end");
    ASSERT_LT(i, again.size()) << "round to the arc's end";
    if (arcEnd != Arc().end) {
        ASSERT_LT(i + 1, again.size());
        EXPECT_EQ(again[i + 1], Arc().end) << "down the closing move";
    }
    ExpectBoardStaysPut();
}

INSTANTIATE_TEST_SUITE_P(Cuts, RetractAlongAnArc, ::testing::ValuesIn(kArcs),
                         [](const ::testing::TestParamInfo<PlaneArc>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv::test
