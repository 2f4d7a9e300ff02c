// Arcs given by a radius (R word) instead of centre offsets.
#include <gtest/gtest.h>

#include <cmath>

#include "app/interp/circular_interpolation.h"
#include "tests/interp/arc_fixture.h"

namespace qv::test {
namespace {

const char* const kTooSmall =
    "The R (Radius) parameter specified is too small.\r\n\r\n"
    "Would you like to continue by substituting a straight line for the circle ?";

class ArcRadiusWords : public ArcTest {
protected:
    ArcRadiusWords() { gParams.ChordsPerCircle = 360; }
};

// R > 0 cuts the arc of at most half a turn, R < 0 the longer one, each in
// the commanded direction; the centre comes from the radius whatever I and
// J said.
TEST_F(ArcRadiusWords, PositiveRadiusCutsTheShortArcNegativeTheLongOne) {
    struct Case {
        int16_t g;
        float r;
        double centreY;  // centre (1, centreY)
        bool above;      // the arc runs above the chord
        size_t minChords, maxChords;
    } cases[] = {
        // Clockwise from the left end to the right end runs over the top,
        // counter-clockwise under the bottom, on either circle.
        {2, 5, -4.89898, true, 20, 30},
        {2, -5, 4.89898, true, 330, 345},
        {3, 5, 4.89898, false, 20, 30},
        {3, -5, -4.89898, false, 330, 345},
    };
    for (const auto& c : cases) {
        screen_.canvas.ClearCalls();
        ArcXY(c.g, 0, 0, 2, 0);
        gInterp.RParam = c.r;
        gInterp.IParam = 7;  // overruled by R
        gInterp.JParam = -3;
        CircularMove();
        const auto points = DrawnPoints();
        ASSERT_GE(points.size(), c.minChords) << c.g << " R" << c.r;
        EXPECT_LE(points.size(), c.maxChords) << c.g << " R" << c.r;
        bool anyOffChord = false;
        for (const auto& p : points) {
            EXPECT_NEAR(std::hypot(p.x - 1, p.y - c.centreY), 5, 2e-5) << c.g << " R" << c.r;
            if (std::fabs(p.y) > 0.1) {
                anyOffChord = true;
                EXPECT_EQ(p.y > 0, c.above) << c.g << " R" << c.r << " at " << p.x << " " << p.y;
            }
        }
        EXPECT_TRUE(anyOffChord);
        EXPECT_EQ(gInterp.RParam, 0);
        EXPECT_EQ(gInterp.IParam, 0);
        EXPECT_EQ(gInterp.JParam, 0);
    }
    EXPECT_TRUE(dialogs_.Messages().empty());
}

// R equal to half the chord (within 0.0001): a half circle about the chord's
// midpoint.
TEST_F(ArcRadiusWords, HalfTheChordGivesAHalfCircleAboutTheMidpoint) {
    ArcXY(2, 0, 0, 2, 0);
    gInterp.RParam = 0.99995f;
    CircularMove();
    const auto points = DrawnPoints();
    ASSERT_EQ(points.size(), 181u + 2);
    for (const auto& p : points) {
        EXPECT_NEAR(std::hypot(p.x - 1, p.y), 1, 1e-5);
        EXPECT_GE(p.y, -1e-6);  // clockwise from the left end: over the top
    }
    EXPECT_TRUE(dialogs_.Messages().empty());
}

// An R word in G74: the centre found from the radius loses its signs and gets
// the quadrant's, so only an arc within one quadrant comes out.
TEST_F(ArcRadiusWords, RadiusInQuadrantMode) {
    gInterp.ArcCenterMode = 0;
    ArcXY(2, 0, 1, 1, 0);
    gInterp.RParam = 1;  // centre (0, 0) or (1, 1); the short clockwise arc is about (0, 0)
    CircularMove();
    const auto points = DrawnPoints();
    ASSERT_EQ(points.size(), 90u + 2);
    for (const auto& p : points) EXPECT_NEAR(std::hypot(p.x, p.y), 1, 1e-5) << p.x << " " << p.y;
}

// R shorter than half the chord: the operator may have a straight cut.
TEST_F(ArcRadiusWords, TooSmallAQuestionNoStopsYesCutsStraight) {
    gDisplay.mnuRunCheckSyntax = 0;
    ArcXY(2, 0, 0, 2, 0);
    gInterp.RParam = 0.9f;
    gInterp.LastZParam = 0.25f;
    gInterp.ZParam = 0.25f;
    dialogs_.Answer(vbNo);
    CircularMove();
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(dialogs_.Messages()[0].text, kTooSmall);
    EXPECT_EQ(dialogs_.Messages()[0].style, vbYesNo + vbExclamation);
    EXPECT_EQ(dialogs_.Messages()[0].title, "System Message");
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    EXPECT_TRUE(screen_.canvas.CallsOf("Line").empty());
    // The tool has not moved, and the program knows it.
    EXPECT_EQ(gInterp.XParam, 0);
    EXPECT_EQ(gInterp.YParam, 0);
    EXPECT_GT(gInterp.WaitForUserTime, 0);
    EXPECT_EQ(gInterp.RParam, 0);

    // Yes: the offsets stay 0, the centre is the start point; every chord
    // ends there and the end point is reached by a straight cut.
    dialogs_.Clear();
    gInterp.ProgramRunning = -1;
    ArcXY(2, 0, 0, 2, 0);
    gInterp.RParam = 0.9f;
    dialogs_.Answer(vbYes);
    CircularMove();
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(gInterp.ProgramRunning, -1);
    const auto drawn = screen_.canvas.CallsOf("Line");
    ASSERT_EQ(drawn.size(), 361u + 2);
    for (size_t k = 0; k < 361; ++k) EXPECT_EQ(drawn[k], "Line 0 0 0 0 65280") << k;
    EXPECT_EQ(drawn[361], "Line 0 0 2 0 65280");
}

// With the start point equal to the end point no circle of the radius is
// found: the R message, then the question.
TEST_F(ArcRadiusWords, StartEqualToEndShowsTheRMessageThenTheQuestion) {
    ArcXY(3, 1, 1, 1, 1);
    gInterp.RParam = 2;
    dialogs_.Answer(vbOK);
    dialogs_.Answer(vbNo);
    CircularMove();
    const auto boxes = dialogs_.Messages();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text,
              "The R-parameter can only be used when the start and end points are different.\r\n\r\n"
              "To draw a complete circle, use I and/or J parameters.");
    EXPECT_EQ(boxes[0].title, "G02/G03 Command");
    EXPECT_EQ(boxes[1].text, kTooSmall);
    EXPECT_EQ(gInterp.ProgramRunning, 0);
}

// A radius whose square a single cannot hold is a run-time error of the
// centre search; recovered, the arc has no centre and the question follows;
// not recovered, the program is ending and asks nothing more.
TEST_F(ArcRadiusWords, RadiusBeyondASingleIsAnError) {
    ArcXY(2, 0, 0, 2, 0);
    gInterp.RParam = 1e30f;
    dialogs_.Answer(vbOK);
    dialogs_.Answer(vbYes);  // recover
    dialogs_.Answer(vbNo);   // no straight line
    CircularMove();
    auto boxes = dialogs_.Messages();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, "GetCenterPoints ( )\r\n\r\nError #6 :  Overflow");
    EXPECT_EQ(boxes[2].text, kTooSmall);
    EXPECT_EQ(gInterp.ProgramRunning, 0);

    dialogs_.Clear();
    gInterp.ProgramRunning = -1;
    ArcXY(2, 0, 0, 2, 0);
    gInterp.RParam = -1e30f;
    dialogs_.Answer(vbOK);
    dialogs_.Answer(vbNo);  // do not recover
    CircularMove();
    EXPECT_EQ(dialogs_.Messages().size(), 2u);
    EXPECT_TRUE(screen_.canvas.CallsOf("Line").empty());
}

// The same in the other planes: the radius is taken in the plane's axes.
TEST_F(ArcRadiusWords, RadiusInTheOtherPlanes) {
    for (const int16_t plane : {2, 3}) {
        screen_.canvas.ClearCalls();
        Arc(plane, 3, 0, 0, 2, 0, 0, 0);
        gInterp.RParam = 0.99995f;  // half circle about (1, 0) in the plane
        CircularMove();
        EXPECT_TRUE(dialogs_.Messages().empty()) << plane;
        // The drawing shows X and Y: XZ moves along X only, YZ along Y only.
        const auto points = DrawnPoints();
        ASSERT_EQ(points.size(), 181u + 2) << plane;
        const auto& mid = points[90];
        EXPECT_NEAR(plane == 2 ? mid.x : mid.y, 1, 1e-5) << plane;
        EXPECT_NEAR(plane == 2 ? mid.y : mid.x, 0, 1e-9) << plane;
    }
}

}  // namespace
}  // namespace qv::test
