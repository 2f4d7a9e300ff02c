#include "app/display/ui/qt_canvas.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(QtCanvas, DrawsInWorldUnitsIntoItsImage) {
    QtCanvas canvas(100, 50);
    canvas.TakeChanged();
    canvas.Scale(0, 5, 10, 0);  // y upward: 10 units across, 5 high
    canvas.Line(0, 2.5, 10, 2.5, RGB(255, 0, 0));
    EXPECT_EQ(canvas.CurrentX(), 10);
    EXPECT_EQ(canvas.Snapshot().pixelColor(50, 25), QColor(255, 0, 0));
    EXPECT_EQ(canvas.Snapshot().pixelColor(50, 10), QColor(Qt::white));
    canvas.Box(1, 1, 2, 2, RGB(0, 0, 255), true);
    EXPECT_EQ(canvas.Snapshot().pixelColor(15, 35), QColor(0, 0, 255));
    // An outline fills with the fill colour only while the fill style is solid.
    canvas.Box(4, 1, 6, 2, RGB(0, 0, 0), false);
    EXPECT_EQ(canvas.Snapshot().pixelColor(50, 35), QColor(Qt::white));
    EXPECT_EQ(canvas.Snapshot().pixelColor(40, 35), QColor(Qt::black));
    canvas.SetFillStyle(0);
    canvas.SetFillColor(RGB(255, 255, 0));
    canvas.Box(4, 1, 6, 2, RGB(0, 0, 0), false);
    EXPECT_EQ(canvas.Snapshot().pixelColor(50, 35), QColor(255, 255, 0));
    canvas.SetFillStyle(1);
    canvas.PSet(9, 4, RGB(0, 255, 0));
    EXPECT_EQ(canvas.Snapshot().pixelColor(90, 10), QColor(0, 255, 0));
    EXPECT_DOUBLE_EQ(canvas.PixelsToScaleX(10), 1.0);
    EXPECT_GT(canvas.TextWidth("X"), 0);
    // What was drawn reaches the screen once, at the next frame.
    EXPECT_TRUE(canvas.TakeChanged());
    EXPECT_FALSE(canvas.TakeChanged());
    canvas.Refresh();
    EXPECT_TRUE(canvas.TakeChanged());
    canvas.Cls();
    EXPECT_EQ(canvas.Snapshot().pixelColor(50, 25), QColor(Qt::white));
}

}  // namespace
}  // namespace qv
