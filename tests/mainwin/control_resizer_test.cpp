/*
 * Checks how ControlResizer moves and sizes a window's controls when the window changes size.
 * InitResizer takes the starting size, the test then changes ScaleWidth, ScaleHeight or
 * WindowState by hand, and FormResized works out the change and writes the new places into the
 * window's own Controls. A control's Tag steers this with five comma-separated fields: an order
 * number, then a rule character for left, top, width and height in that order.
 */
#include "app/mainwin/control_resizer.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

ResizableWindow Window(double w, double h, std::vector<ResizableControl> controls) {
    ResizableWindow window;
    window.ScaleWidth = w;
    window.ScaleHeight = h;
    window.Controls = std::move(controls);
    return window;
}

TEST(ControlResizer, RefusesToResizeBeforeItIsInitiated) {
    ControlResizer resizer;
    ResizableWindow window = Window(100, 100, {{"1,2,2,2,2", 10, 10, 10, 10}});
    EXPECT_EQ(resizer.FormResized(window), kErrResizerNotInitiated);
    EXPECT_STREQ(kResizerNotInitiatedText, "Initiate resize module before resizing");
    EXPECT_EQ(window.Controls[0].Left, 10);
}

TEST(ControlResizer, EachRuleByItsCharacter) {
    // Grows from 400 x 300 by 100 x 30: +25 % and +10 %.
    ResizableWindow window = Window(400, 300, {
                                                  {"1,1,1,1,1", 40, 30, 80, 60},     // scale
                                                  {"2,2,2,2,2", 40, 30, 80, 60},     // add the change
                                                  {"3,3,3,3,3", 40, 30, 80, 60},     // add, not below 0
                                                  {"4,0,x,,9", 40, 30, 80, 60},      // leave alone
                                                  {"", 40, 30, 80, 60},              // takes no part
                                              });
    ControlResizer resizer;
    resizer.InitResizer(window);
    window.ScaleWidth = 500;
    window.ScaleHeight = 330;
    ASSERT_EQ(resizer.FormResized(window), 0);
    // Rule 1 multiplies, 40 x 1.25 = 50 and 30 x 1.1 = 33. Rules 2 and 3 add, 40 + 100 = 140 and
    // 30 + 30 = 60, and agree while the result stays above 0. The characters 0, x and 9 and an
    // empty field leave the value as it was.
    struct Want {
        float left, top, width, height;
    } want[] = {{50, 33, 100, 66}, {140, 60, 180, 90}, {140, 60, 180, 90}, {40, 30, 80, 60}, {40, 30, 80, 60}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(window.Controls[i].Left, want[i].left) << i;
        EXPECT_FLOAT_EQ(window.Controls[i].Top, want[i].top) << i;
        EXPECT_FLOAT_EQ(window.Controls[i].Width, want[i].width) << i;
        EXPECT_FLOAT_EQ(window.Controls[i].Height, want[i].height) << i;
    }

    // Shrinking below the control: rule 3 stops at 0, rule 2 goes negative.
    ResizableWindow small = Window(400, 300, {{"1,2,2,3,3", 40, 30, 80, 60}, {"2,3,3,2,2", 40, 30, 80, 60}});
    ControlResizer again;
    again.InitResizer(small);
    // The window loses 150 in width and 100 in height: Left under rule 2 becomes 40 - 150 = -110,
    // while Width under rule 3 stops at 0 instead of 80 - 150 = -70.
    small.ScaleWidth = 250;
    small.ScaleHeight = 200;
    again.FormResized(small);
    EXPECT_FLOAT_EQ(small.Controls[0].Left, -110);
    EXPECT_FLOAT_EQ(small.Controls[0].Width, 0);
    EXPECT_FLOAT_EQ(small.Controls[0].Height, 0);
    EXPECT_FLOAT_EQ(small.Controls[1].Left, 0);
    EXPECT_FLOAT_EQ(small.Controls[1].Height, -40);
}

TEST(ControlResizer, OrderNumbersBeyondNineWork) {
    std::vector<ResizableControl> controls;
    // A two-digit order number pushes the rule characters one place to the right, so a rule has to
    // be found by its comma and not by a fixed position in the tag.
    for (int i = 1; i <= 12; ++i) controls.push_back({std::to_string(i) + ",2,0,0,0", 10, 0, 0, 0});
    ResizableWindow window = Window(100, 100, controls);
    ControlResizer resizer;
    resizer.InitResizer(window);
    window.ScaleWidth = 110;
    resizer.FormResized(window);
    for (const ResizableControl& c : window.Controls) EXPECT_FLOAT_EQ(c.Left, 20) << c.Tag;
}

TEST(ControlResizer, MinimisedWindowsAreLeftAndOnlyMaximisingResizesAfterward) {
    ResizableWindow window = Window(100, 100, {{"1,2,0,0,0", 10, 0, 0, 0}});
    ControlResizer resizer;
    resizer.InitResizer(window);
    window.ScaleWidth = 0;
    window.WindowState = 1;
    resizer.FormResized(window);
    EXPECT_FLOAT_EQ(window.Controls[0].Left, 10);
    window.ScaleWidth = 150;
    window.WindowState = 0;
    resizer.FormResized(window);  // restored: skipped once
    EXPECT_FLOAT_EQ(window.Controls[0].Left, 10);
    resizer.FormResized(window);
    EXPECT_FLOAT_EQ(window.Controls[0].Left, 60);

    window.WindowState = 1;
    resizer.FormResized(window);
    window.WindowState = 2;
    window.ScaleWidth = 200;
    resizer.FormResized(window);  // maximised straight from minimised: resized
    // The 160 is 60 + 100: the change added is the whole distance from the 100 seen by InitResizer
    // to 200.
    EXPECT_FLOAT_EQ(window.Controls[0].Left, 160);
}

}  // namespace
}  // namespace qv
