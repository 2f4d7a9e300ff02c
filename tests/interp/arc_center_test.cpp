/*
 * Checks GetCenterPoints, which finds the centres of the circles of a given radius through two
 * points. The centres and their count come back through reference arguments, while the direction
 * is read from gInterp.GCode, so each test sets that first. A count of 0 means no centre, with or
 * without a message box.
 */
#include "app/interp/arc_center.h"

#include "app/config/product.h"
#include "platform/dialogs.h"
#include "tests/interp/interp_fixture.h"

namespace qv::test {
namespace {

using ArcCenterTest = InterpTest;

// The centres lie on the perpendicular through the chord's midpoint, at sqrt(R * R - half * half)
// from it: R 2 on a chord of 2 gives sqrt(4 - 1) = 1.732. For G02 and G03 the first centre is the
// one of the short arc. The 0.0001 tolerance works only below half the chord: 0.99995 gives the
// midpoint, 1.00005 still gives two centres.
TEST_F(ArcCenterTest, CentresOrderedForTheShortArcInTheCommandedDirection) {
    const float r3 = 1.7320508f;
    const struct {
        int16_t gcode;
        float x1, y1, x2, y2, r;
        int16_t count;
        float cx1, cy1, cx2, cy2;
    } cases[] = {
        {2, 0, 0, 2, 0, 1, 1, 1, 0, 0, 0},            // R is half the chord: the midpoint
        {2, 0, 0, 2, 0, 1.00005f, 2, 1, -0.01f, 1, 0.01f},
        {2, 0, 0, 2, 0, 2, 2, 1, -r3, 1, r3},
        {3, 0, 0, 2, 0, 2, 2, 1, r3, 1, -r3},
        {2, 0, 0, 0, 2, 2, 2, r3, 1, -r3, 1},         // vertical chord: centres on Y = 1
        {3, 0, 0, 0, 2, 2, 2, -r3, 1, r3, 1},
        {2, 2, 0, 0, 0, 2, 2, 1, r3, 1, -r3},         // the other way along the chord
        {1, 0, 0, 2, 0, 2, 2, 1, r3, 1, -r3},         // another code keeps the computed order
        {2, 0, 0, 1, 1, 1, 2, 1, 0, 0, 1},
        {2, 0, 0, 4, 0, 1.5f, 0, 0, 0, 0, 0},         // R too small: nothing, silently
        {2, 0, 0, 2, 0, 0.99995f, 1, 1, 0, 0, 0},     // within 0.0001 of half the chord
    };
    for (const auto& c : cases) {
        gInterp.GCode = c.gcode;
        float cx1 = 0, cy1 = 0, cx2 = 0, cy2 = 0;
        int16_t count = 0;
        GetCenterPoints(c.x1, c.y1, c.x2, c.y2, c.r, cx1, cy1, cx2, cy2, count);
        SCOPED_TRACE(::testing::Message() << "G" << c.gcode << " (" << c.x1 << "," << c.y1 << ")->(" << c.x2 << ","
                                          << c.y2 << ") R" << c.r);
        ASSERT_EQ(count, c.count);
        if (count >= 1) {
            // Wide enough for rounding, yet it tells 1.73 from -1.73 and so checks the order; the
            // next test holds the precision.
            EXPECT_NEAR(cx1, c.cx1, 2e-2);
            EXPECT_NEAR(cy1, c.cy1, 2e-2);
        }
        if (count == 2) {
            EXPECT_NEAR(cx2, c.cx2, 2e-2);
            EXPECT_NEAR(cy2, c.cy2, 2e-2);
        }
    }
    // Includes the row with R too small: the question about a straight line comes from
    // CircularMove, not from here.
    EXPECT_TRUE(dialogs_.Messages().empty());
}

TEST_F(ArcCenterTest, ExactCentresForTheTextbookCase) {
    gInterp.GCode = 2;
    float cx1 = 0, cy1 = 0, cx2 = 0, cy2 = 0;
    int16_t count = 0;
    GetCenterPoints(0, 0, 2, 0, 2, cx1, cy1, cx2, cy2, count);
    EXPECT_EQ(count, 2);
    EXPECT_FLOAT_EQ(cx1, 1);
    EXPECT_NEAR(cy1, -1.7320508f, 1e-6);
    EXPECT_NEAR(cy2, 1.7320508f, 1e-6);
}

TEST_F(ArcCenterTest, CoincidingPointsAreReported) {
    gInterp.GCode = 2;
    // The value 5 is no possible result here, so finding it afterwards proves that the outputs
    // were not touched.
    float cx1 = 5, cy1 = 5, cx2 = 5, cy2 = 5;
    int16_t count = 0;
    GetCenterPoints(1, 1, 1, 1, 3, cx1, cy1, cx2, cy2, count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(cx1, 5);  // no centre written
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(dialogs_.Messages()[0].text,
              "The R-parameter can only be used when the start and end points are different.\r\n\r\n"
              "To draw a complete circle, use I and/or J parameters.");
    EXPECT_EQ(dialogs_.Messages()[0].style, vbCritical);
    EXPECT_EQ(dialogs_.Messages()[0].title, "G02/G03 Command");
}

TEST_F(ArcCenterTest, OverflowIsReportedAndNothingWritten) {
    gInterp.GCode = 3;
    float cx1 = 5, cy1 = 5, cx2 = 5, cy2 = 5;
    int16_t count = 0;
    // The square of 1e30 is 1e60, beyond the largest single of about 3.4e38.
    GetCenterPoints(0, 0, 1, 0, 1e30f, cx1, cy1, cx2, cy2, count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(cx1, 5);
    // The common error routine: the error, then whether to recover.
    ASSERT_EQ(dialogs_.Messages().size(), 2u);
    EXPECT_EQ(dialogs_.Messages()[0].text, "GetCenterPoints ( )\r\n\r\nError #6 :  Overflow");
    EXPECT_EQ(dialogs_.Messages()[0].title, kAppTitle);
}

}  // namespace
}  // namespace qv::test
