/*
 * Checks the texts made from four probe contacts: the G-code, the box title, the question put to
 * the operator and the notice after copying. RectangleContacts turns a shape of known size into
 * the contacts a probe would record, so the walls each report must state are known beforehand. The
 * questions are compared whole, with the expected G-code set between kTail and kTailEnd. No
 * machine or clipboard takes part.
 */
#include "app/probe/pocket_report.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

const std::string kTail =
    "G-Code to be created:\r\n\r\n";
const std::string kTailEnd =
    "\r\n\r\nIf these values are correct, and you would like to move to the copy the generated G-Code to the "
    "Clipboard, press <Yes>. \r\n\r\nOtherwise press <No>.\r\n\r\nDo you want to continue ?";

// The probe centres where a probe of diameter d touches a rectangle's walls
// from its middle.
PocketContacts RectangleContacts(float xc, float yc, float width, float height, float d) {
    // With xc = 3, width 2 and d = 0.25 the X contacts are 3.875 and 2.125, each 0.125 short of
    // its wall. A circle passes its diameter as both width and height.
    PocketContacts c;
    c.p1x = xc + width / 2 - d / 2, c.p1y = yc;
    c.p2x = xc - width / 2 + d / 2, c.p2y = yc;
    c.p3x = xc, c.p3y = yc + height / 2 - d / 2;
    c.p4x = xc, c.p4y = yc - height / 2 + d / 2;
    return c;
}

TEST(PocketReport, CircleOfDiameterTwoMeasuredWithAQuarterProbe) {
    // The contacts lie 0.875 from the centre; the wall is half the probe further.
    const PocketReport r = PocketShapeReport(2, RectangleContacts(3, -1.5f, 2, 2, 0.25f), 0.25f);
    // The cut starts on the left wall, centre 3 less radius 1, and I1 leads from there back to the
    // centre.
    const std::string gcode =
        "G90    /Absolute Programming Mode\r\n"
        "G75    /Multiple Quadrant Mode  \r\n"
        "G00 X2 Y-1.5\r\n"
        "G01 Z-0.05   /-- Choose your Z-Depth Here --/\r\n"
        "G02 I1\r\n";
    EXPECT_EQ(r.gcode, gcode);
    EXPECT_EQ(r.title, "Center of a Circle");
    EXPECT_EQ(r.question, "The calculated center point is:  \r\n(Xc, Yc) = (3, -1.5)\r\n\r\n"
                          "And the diameter is:  \r\nd = 2  (based on probe diameter of 0.25)\r\n\r\n" +
                              kTail + gcode + kTailEnd);
}

// The X contacts are -0.875 and 2.875, the Y contacts 0.125 and 1.875; the corners must come out
// at -1, 3, 0 and 2.
TEST(PocketReport, RectangleReportsItsWallsNotTheProbeCentres) {
    const PocketReport r = PocketShapeReport(1, RectangleContacts(1, 1, 4, 2, 0.25f), 0.25f);
    // The path runs counter-clockwise from the bottom-left corner and repeats that corner at the
    // end, which closes the rectangle.
    const std::string gcode =
        "G90    /Absolute Programming Mode\r\n"
        "G00 X-1 Y0\r\n"
        "G01 Z-0.05   /-- Choose your Z-Depth Here --/\r\n"
        "G01 X3 Y0\r\n"
        "G01 X3 Y2\r\n"
        "G01 X-1 Y2\r\n"
        "G01 X-1 Y0\r\n";
    EXPECT_EQ(r.gcode, gcode);
    EXPECT_EQ(r.title, "Collect Geometry");
    EXPECT_EQ(r.question, "The calculated center point is:  \r\n     (Xc, Yc) = (1, 1)\r\n\r\n"
                          "Width:   4\r\nHeight:  2\r\n (based on probe diameter of 0.25)\r\n\r\n"
                          "The 4 corners of the rectangle are:\r\n"
                          "   (x1, y1) = (-1, 0)\r\n   (x2, y2) = (3, 0)\r\n"
                          "   (x3, y3) = (3, 2)\r\n   (x4, y4) = (-1, 2)\r\n\r\n" +
                              kTail + gcode + kTailEnd);
}

TEST(PocketReport, GCodeNumbersAreWrittenWithPlainDigits) {
    struct Case {
        int16_t shape;
        PocketContacts contacts;
        const char* line;
        const char* why;
    };
    // A bottom-left corner a twentieth of a thousandth from the origin.
    const PocketContacts nearOrigin = RectangleContacts(2.00005f, 1.00005f, 4, 2, 0.25f);
    // Singles of this size are whole numbers, so the 0.125 is lost in the X contacts. The left
    // wall, 11999999, is 12000000 at seven significant digits.
    const PocketContacts bigCircle = RectangleContacts(12000000, 0, 2, 2, 0.25f);
    const Case cases[] = {
        {1, nearOrigin, "G00 X0.00005 Y0.00005\r\n",
         "the general form writes 5E-05, which the dialect reads as X5 and an E word"},
        {2, bigCircle, "G00 X12000000 Y0\r\n", "from 1E+07 the general form takes the exponent as well"},
    };
    for (const Case& c : cases) {
        const PocketReport r = PocketShapeReport(c.shape, c.contacts, 0.25f);
        EXPECT_NE(r.gcode.find(c.line), std::string::npos) << c.why << "\n" << r.gcode;
        // The fixed words of the G-code hold no capital E, so one found here comes from a number.
        EXPECT_EQ(r.gcode.find('E'), std::string::npos) << c.why << "\n" << r.gcode;
    }
}

TEST(PocketReport, CopiedNoticeShowsTheCode) {
    // The code brings its own line end, and two more follow it before the instructions.
    EXPECT_EQ(PocketCopiedText("G90\r\n"),
              "The following G-Code has been placed on the Clipboard:  \r\n\r\nG90\r\n\r\n\r\n"
              "To paste this code in your program:\r\n"
              "    - Position cursor to the insertion point in your G-Code program.\r\n"
              "    - Press <Ctrl> V to paste.\r\n");
}

}  // namespace
}  // namespace qv
