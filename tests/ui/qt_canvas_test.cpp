#include "app/ui/qt_canvas.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(QtCanvas, DrawsInWorldUnitsIntoItsImage) {
    QtCanvas canvas(100, 50);
    int refreshed = 0;
    canvas.onRefresh = [&] { ++refreshed; };
    canvas.Scale(0, 5, 10, 0);  // y upward: 10 units across, 5 high
    canvas.Line(0, 2.5, 10, 2.5, RGB(255, 0, 0));
    EXPECT_EQ(canvas.CurrentX(), 10);
    EXPECT_EQ(canvas.Image().pixelColor(50, 25), QColor(255, 0, 0));
    EXPECT_EQ(canvas.Image().pixelColor(50, 10), QColor(Qt::white));
    canvas.Box(1, 1, 2, 2, RGB(0, 0, 255), true);
    EXPECT_EQ(canvas.Image().pixelColor(15, 35), QColor(0, 0, 255));
    canvas.PSet(9, 4, RGB(0, 255, 0));
    EXPECT_EQ(canvas.Image().pixelColor(90, 10), QColor(0, 255, 0));
    EXPECT_DOUBLE_EQ(canvas.PixelsToScaleX(10), 1.0);
    EXPECT_GT(canvas.TextWidth("X"), 0);
    canvas.Refresh();
    EXPECT_EQ(refreshed, 1);
    canvas.Cls();
    EXPECT_EQ(canvas.Image().pixelColor(50, 25), QColor(Qt::white));
}

}  // namespace
}  // namespace qv
