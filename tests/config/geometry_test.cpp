#include "app/config/geometry.h"

#include <gtest/gtest.h>

#include "tests/support/recording_canvas.h"

namespace qv {
namespace {

TEST(GetAngle, Quadrants) {
    struct Case {
        float x1, y1, x2, y2, angle;
    };
    const Case cases[] = {
        {1, 0, 0, 0, 0.0f},
        {0, 1, 0, 0, 3.1415927f / 2},
        {-1, 0, 0, 0, 3.1415927f},
        {0, -1, 0, 0, 3.1415927f * 1.5f},
        {0.000005f, 0, 0, 0, 3.1415927f},   // vertical with no length
        {1, 1, 0, 0, 3.1415927f / 4},
        {1, -1, 0, 0, 7 * 3.1415927f / 4},
        {-1, -1, 0, 0, 5 * 3.1415927f / 4},
        {5, 5, 4, 5, 0.0f},                 // relative to the second point
    };
    for (const Case& c : cases)
        EXPECT_NEAR(GetAngle(c.x1, c.y1, c.x2, c.y2), c.angle, 1e-6) << c.x1 << "," << c.y1;
}

TEST(DrawArrowHead, DrawsTwoStrokesOnlyOnLongSegments) {
    test::RecordingCanvas canvas;
    canvas.unitsPerPixel = 0.5;  // 12 pixels = 6 units; needs more than 9 units
    DrawArrowHead(0, 0, 9, 0, 255, canvas);
    DrawArrowHead(3, 3, 3, 3, 255, canvas);
    EXPECT_TRUE(canvas.CallsOf("Line").empty());

    DrawArrowHead(0, 0, 10, 0, 255, canvas);
    const auto lines = canvas.CallsOf("Line");
    ASSERT_EQ(lines.size(), 2u);
    // Strokes point back from the tip at 20 degrees either side: 6·cos20 = 5.638156.
    EXPECT_EQ(lines[0], "Line 10 0 4.361844 -2.052121 255");
    EXPECT_EQ(lines[1], "Line 10 0 4.361844 2.05212 255");
}

}  // namespace
}  // namespace qv
