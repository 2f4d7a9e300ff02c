/*
 * Turns the four wall contacts of a pocket into the texts the operator sees and the G-code that
 * goes to the clipboard. The contacts are probe centres, so the centre comes from the midpoints of
 * opposite contacts and the outline is moved out by half the probe's diameter. The G-code is built
 * first, then embedded in the question, so what the operator approves is exactly what gets copied.
 * Nothing is kept between calls, and the caller shows the texts and fills the clipboard.
 */
#include "app/probe/pocket_report.h"

#include <cmath>

#include "app/probe/probe_search.h"
#include "app/vb/plain_digits.h"
#include "app/vb/vb.h"

namespace qv {
namespace {

constexpr const char* kCrLf = "\r\n";

// A value rounded to `decimals` and kept as a single, as the measurement
// holds it.
float RoundSingle(double v, int decimals) { return static_cast<float>(vb::Round(v, decimals)); }

// A G-code word's value: rounded to five decimals, plain digits (the dialect
// would read an exponent's "E" as a word of its own).
std::string Word(double v) { return PlainDigits(RoundSingle(v, 5)); }

// A value only shown in the message: the general form of a single.
std::string Shown(float v) { return vb::PlainNumber(v); }

std::string Tail(const std::string& gcode) {
    return std::string("G-Code to be created:") + kCrLf + kCrLf + gcode + kCrLf + kCrLf +
           "If these values are correct, and you would like to move to the " +
           "copy the generated G-Code to the Clipboard, press <Yes>. " + kCrLf + kCrLf + "Otherwise press <No>." +
           kCrLf + kCrLf + "Do you want to continue ?";
}

}  // namespace

// Shape 2 takes the circle branch and returns from it; any other value is treated as a rectangle.
PocketReport PocketShapeReport(int16_t shape, const PocketContacts& c, float d) {
    const float xc = RoundSingle((c.p2x + c.p1x) / 2.0f, 6);
    const float yc = RoundSingle((c.p4y + c.p3y) / 2.0f, 6);
    PocketReport out;
    if (shape == 2) {
        // The first two contacts may lie on a chord off the centre line, so the full distance to
        // the centre is averaged, not half the X span. With the centre at (0, 0), contacts (0.8,
        // 0.6) and (-0.8, 0.6) each give 1.
        const float sum = PointDistance(c.p1x, c.p1y, xc, yc) + PointDistance(c.p2x, c.p2y, xc, yc) +
                          PointDistance(c.p3x, c.p3y, xc, yc) + PointDistance(c.p4x, c.p4y, xc, yc);
        const float r = RoundSingle(sum / 4.0f, 5) + d * 0.5f;
        const float diameter = 2 * r;
        out.gcode = std::string("G90    /Absolute Programming Mode") + kCrLf + "G75    /Multiple Quadrant Mode  " +
                    kCrLf + "G00 X" + Word(xc - r) + " Y" + Word(yc) + kCrLf +
                    "G01 Z-0.05   /-- Choose your Z-Depth Here --/" + kCrLf + "G02 I" + Word(r) + kCrLf;
        out.title = "Center of a Circle";
        out.question = std::string("The calculated center point is:  ") + kCrLf + "(Xc, Yc) = (" + Shown(xc) + ", " +
                       Shown(yc) + ")" + kCrLf + kCrLf + "And the diameter is:  " + kCrLf + "d = " +
                       Shown(diameter) + "  (based on probe diameter of " + Shown(d) + ")" + kCrLf + kCrLf +
                       Tail(out.gcode);
        return out;
    }
    // Left and bottom move down, right and top move up: X contacts 1 and -1 with a 0.25 probe give
    // 1.125 and -1.125.
    const float r = d / 2;
    const std::string left = Word(c.p2x - r), right = Word(c.p1x + r), bottom = Word(c.p4y - r),
                      top = Word(c.p3y + r);
    const auto line = [](const std::string& g, const std::string& x, const std::string& y) {
        return g + " X" + x + " Y" + y + kCrLf;
    };
    // Anticlockwise from bottom left; the fifth move returns to the start and closes the outline.
    out.gcode = std::string("G90    /Absolute Programming Mode") + kCrLf + line("G00", left, bottom) +
                "G01 Z-0.05   /-- Choose your Z-Depth Here --/" + kCrLf + line("G01", right, bottom) +
                line("G01", right, top) + line("G01", left, top) + line("G01", left, bottom);
    out.title = "Collect Geometry";
    const auto corner = [](const char* name, const std::string& x, const std::string& y) {
        return std::string("   ") + name + " = (" + x + ", " + y + ")" + kCrLf;
    };
    // The corners reuse the G-code's own strings, so both agree digit for digit.
    out.question = std::string("The calculated center point is:  ") + kCrLf + "     (Xc, Yc) = (" + Shown(xc) + ", " +
                   Shown(yc) + ")" + kCrLf + kCrLf + "Width:   " +
                   Shown(RoundSingle(std::fabs(c.p1x - c.p2x) + d, 4)) + kCrLf + "Height:  " +
                   Shown(RoundSingle(std::fabs(c.p3y - c.p4y) + d, 4)) + kCrLf + " (based on probe diameter of " +
                   Shown(d) + ")" + kCrLf + kCrLf + "The 4 corners of the rectangle are:" + kCrLf +
                   corner("(x1, y1)", left, bottom) + corner("(x2, y2)", right, bottom) +
                   corner("(x3, y3)", right, top) + corner("(x4, y4)", left, top) + kCrLf + Tail(out.gcode);
    return out;
}

std::string PocketCopiedText(const std::string& gcode) {
    return std::string("The following G-Code has been placed on the Clipboard:  ") + kCrLf + kCrLf + gcode + kCrLf +
           kCrLf + "To paste this code in your program:" + kCrLf +
           "    - Position cursor to the insertion point in your G-Code program." + kCrLf +
           "    - Press <Ctrl> V to paste." + kCrLf;
}

}  // namespace qv
