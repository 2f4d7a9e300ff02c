#include "app/interp/circular_interpolation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/config/state.h"
#include "tests/interp/arc_fixture.h"

namespace qv::test {
namespace {

using Drawing = std::vector<std::string>;

class ArcChords : public ArcTest {};

// Every chord of the loop is drawn, the first one to the start point
// itself; then the chord to the exact end point and the closing straight
// move, both to the end point.
TEST_F(ArcChords, ChordEndPointsInTheXYPlane) {
    struct Case {
        const char* name;
        int16_t centreMode, g;
        float x0, y0, x1, y1, i, j;
        Drawing chords;
    } cases[] = {
        {"G75 G02 three quarters clockwise", 1, 2, 1, 0, 0, 1, -1, 0, {"1 0", "0 -1", "-1 0", "0 1"}},
        {"G75 G03 one quarter counter-clockwise", 1, 3, 1, 0, 0, 1, -1, 0, {"1 0"}},
        {"G75 G02 half circle over the top", 1, 2, -1, 0, 1, 0, 1, 0, {"-1 0", "0 1", "1 0"}},
        {"G75 G03 half circle under the bottom", 1, 3, -1, 0, 1, 0, 1, 0, {"-1 0", "0 -1", "1 0"}},
        {"G75 G02 full circle: a square", 1, 2, 1, 0, 1, 0, -1, 0, {"1 0", "0 -1", "-1 0", "0 1", "1 0"}},
        {"G75 G03 full circle the other way", 1, 3, 1, 0, 1, 0, -1, 0, {"1 0", "0 1", "-1 0", "0 -1", "1 0"}},
        {"G75 about a centre off the origin", 1, 3, 3, 2, 1, 4, -2, 0, {"3 2"}},
        // G74: unsigned offsets; the quadrant comes from the end points and
        // the direction.
        {"G74 G03 quarter", 0, 3, 1, 0, 0, 1, 1, 0, {"1 0"}},
        {"G74 G02 quarter", 0, 2, 0, 1, 1, 0, 0, -1, {"0 1"}},
        {"G74 G02 quarter below the centre", 0, 2, 0, -1, -1, 0, 0, 1, {"0 -1"}},
        {"G74 start = end: no chord", 0, 2, 1, 0, 1, 0, 1, 0, {}},
    };
    for (const auto& c : cases) {
        screen_.canvas.ClearCalls();
        gInterp.ArcCenterMode = c.centreMode;
        ArcXY(c.g, c.x0, c.y0, c.x1, c.y1);
        gInterp.IParam = c.i;
        gInterp.JParam = c.j;
        CircularMove();
        Drawing expected = c.chords;
        const std::string end = CanvasNumber(c.x1) + " " + CanvasNumber(c.y1);
        expected.insert(expected.end(), {end, end});
        EXPECT_EQ(Drawn(), expected) << c.name;
        EXPECT_EQ(gInterp.IParam, 0) << c.name;
        EXPECT_EQ(gInterp.JParam, 0) << c.name;
        EXPECT_TRUE(dialogs_.Messages().empty()) << c.name;
    }
}

// A G74 arc at a finer step stays on its circle and within its quadrant.
TEST_F(ArcChords, QuadrantArcFollowsItsCircle) {
    gParams.ChordsPerCircle = 360;
    gInterp.ArcCenterMode = 0;
    ArcXY(2, 3, 4, 8, -1);  // clockwise about (3, -1), radius 5, from the top to the right
    gInterp.IParam = 0;
    gInterp.JParam = 5;
    CircularMove();
    const auto points = DrawnPoints();
    ASSERT_EQ(points.size(), 90u + 2);  // one-degree steps up to 89 degrees
    double lastX = 2.9;
    for (const auto& p : points) {
        EXPECT_NEAR(std::hypot(p.x - 3, p.y + 1), 5, 1e-5) << p.x << " " << p.y;
        EXPECT_GE(p.x, lastX) << p.x << " " << p.y;
        lastX = p.x;
    }
}

TEST_F(ArcChords, ChordsPerFullCircle) {
    struct Case {
        int32_t setting;
        size_t chords;  // the loop's chords; the end point and the closing move follow
    } cases[] = {{4, 5}, {360, 361}, {7200, 7201}, {3, 361}, {7201, 361}, {0, 361}};
    for (const auto& c : cases) {
        for (const int16_t g : {2, 3}) {
            screen_.canvas.ClearCalls();
            gParams.ChordsPerCircle = c.setting;
            ArcXY(g, 1, 0, 1, 0);
            gInterp.IParam = -1;
            CircularMove();
            EXPECT_EQ(screen_.canvas.CallsOf("Line").size(), c.chords + 2) << c.setting << " G0" << g;
        }
    }
}

// The radius and units do not change the number of chords.
TEST_F(ArcChords, ChordCountDoesNotDependOnTheRadius) {
    gParams.ChordsPerCircle = 360;
    for (const float radius : {1e-6f, 0.5f, 2000.0f, 1e6f}) {
        screen_.canvas.ClearCalls();
        ArcXY(3, radius, 0, radius, 0);
        gInterp.IParam = -radius;
        CircularMove();
        EXPECT_EQ(screen_.canvas.CallsOf("Line").size(), 361u + 2) << radius;
    }
}

class ArcChordsOnCard : public ArcOnCard {};

// The machine follows each chord; a zero-length chord moves nothing.
TEST_F(ArcChordsOnCard, ChordEndPointsInEveryPlane) {
    struct Case {
        const char* name;
        int16_t plane, centreMode, g;
        float a0, b0, a1, b1, p, q, third;
        Drawing visited;  // x y z after each move
    } cases[] = {
        {"XY G75 G02", 1, 1, 2, 1, 0, 0, 1, -1, 0, 0.5f, {"0 -1 0.5", "-1 0 0.5", "0 1 0.5"}},
        {"XZ G75 G02", 2, 1, 2, 1, 0, 0, 1, -1, 0, 0.5f, {"0 0.5 -1", "-1 0.5 0", "0 0.5 1"}},
        {"YZ G75 G02", 3, 1, 2, 1, 0, 0, 1, -1, 0, 0.25f, {"0.25 0 -1", "0.25 -1 0", "0.25 0 1"}},
        {"XZ G75 G03", 2, 1, 3, 0, 1, 1, 0, 0, -1, 0, {"-1 0 0", "0 0 -1", "1 0 0"}},
        {"YZ G75 G03", 3, 1, 3, 0, 1, 1, 0, 0, -1, 0, {"0 -1 0", "0 0 -1", "0 1 0"}},
        {"XY G74 G02", 1, 0, 2, 0, 1, 1, 0, 0, 1, 0, {"1 0 0"}},
        {"XZ G74 G03", 2, 0, 3, 1, 0, 0, 1, 1, 0, 0, {"0 0 1"}},
        {"YZ G74 G02", 3, 0, 2, 0, 1, 1, 0, 0, 1, 0, {"0 1 0"}},
        {"YZ G74 G03", 3, 0, 3, 1, 0, 0, 1, 1, 0, 0, {"0 0 1"}},
    };
    for (const auto& c : cases) {
        card = sim::CardSim();
        Arc(c.plane, c.g, c.a0, c.b0, c.a1, c.b1, c.p, c.q, c.third);
        gInterp.ArcCenterMode = c.centreMode;
        const bool xz = c.plane == 2, yz = c.plane == 3;
        StartAt(yz ? c.third : c.a0, xz ? c.third : (yz ? c.a0 : c.b0), c.plane == 1 ? c.third : c.b0);
        CircularMove();
        EXPECT_EQ(Visited(), c.visited) << c.name;
        EXPECT_EQ(gInterp.ProgramRunning, -1) << c.name;
    }
}

// The arc is cut at the start point's height, whatever the third axis's and
// the A axis's targets held before (an offset change leaves them behind);
// the closing straight move then takes the third axis to its word, and an A
// word moves nothing.
TEST_F(ArcChordsOnCard, ThirdAxisStaysAtTheStartUntilTheClosingMove) {
    gParams.Axis4Type = 1;
    Arc(1, 2, 1, 0, 0, 1, -1, 0, 0);
    StartAt(1, 0, 0);
    gLink.ZTarget = 5;
    gLink.ATarget = 7;
    gInterp.ZParam = -0.5f;
    gInterp.AParam = 90;
    CircularMove();
    EXPECT_EQ(Visited(), (Drawing{"0 -1 0", "-1 0 0", "0 1 0", "0 1 -0.5"}));
    for (const auto& c : card.Commands())
        if (c[0] == 'm') { EXPECT_EQ(c.substr(c.rfind(',')), ",0") << c; }
    EXPECT_EQ(card.Counter(sim::kA), 0);
}

}  // namespace
}  // namespace qv::test
