/*
 * Composes the texts shown after a pocket or boss centre search, and says through `then` what the
 * caller is to do next. Nothing here moves the machine or opens a box. Both report functions take
 * the four contacts and a centre already worked out, pick one of four cases from shape and
 * calibration, and share the helpers for distances and wording. `known` counts only when
 * calibrating and `probe` only when measuring. A pocket's contact figures are smaller than the
 * part by one probe diameter and a boss's larger by one, so the two functions use opposite signs.
 */
#include "app/probe/centre_reports.h"

#include <cmath>

#include "app/probe/probe_search.h"
#include "app/vb/vb.h"
#include "platform/dialogs.h"

namespace qv {

namespace {

constexpr const char* kLine = "\r\n";
constexpr const char* kParagraph = "\r\n\r\n";

std::string N(float v) { return vb::PlainNumber(v); }
// Rounding to decimal places, ties to even, kept in single precision.
float Rounded(double v, int places) { return static_cast<float>(vb::Round(v, places)); }

// The mean distance from the centre to the four contacts.
float MeanRadius(const CentreContacts& c, float xc, float yc) {
    // The centre is passed in, not derived here, so an error in it shows up as unequal distances
    // that the mean evens out only partly.
    const float sum = PointDistance(xc, yc, c.x1, c.y1) + PointDistance(xc, yc, c.x2, c.y2) +
                      PointDistance(xc, yc, c.x3, c.y3) + PointDistance(xc, yc, c.x4, c.y4);
    return sum / 4;
}

// The span between the two X contacts of the probe centre, not yet the part: contacts at 1.4 and
// -1.4 give 2.8. The absolute value makes the order of the two sides irrelevant.
float Width(const CentreContacts& c) { return std::fabs(c.x1 - c.x2); }
float Height(const CentreContacts& c) { return std::fabs(c.y3 - c.y4); }

// Closes the parenthesis that the caller's text must already have opened.
std::string CentrePair(float xc, float yc) { return N(xc) + ", " + N(yc) + ")"; }

constexpr const char* kMoveAndReset =
    "If these values are correct, and you would like to move to the "
    "center point and reset the X, Y counters to zero, press <Yes>. ";
constexpr const char* kCannotDetermine = "The Probe Width cannot be determined.";
constexpr const char* kResetOrLog = "Do you want to reset the X and Y counters to zero or log the values ? ";

// Calibration against a rectangle: the probe diameter along each axis and
// their mean; `px` and `py` come from the caller, whose sign rules differ
// inside a pocket and around a boss.
CentreReport RectangleCalibration(const CentreContacts& c, float xc, float yc, const KnownSize& known, float px,
                                  float py) {
    // Taken from values the callers have rounded to 4 places and not rounded again: 0.25 and
    // 0.2502 average 0.2501.
    const float average = (py + px) / 2;
    CentreReport r;
    // A rectangle calibration only informs; unlike the circular ones it never goes on to move to
    // the centre.
    r.then = CentreReport::Then::End;
    r.style = vbOKOnly | vbInformation;
    r.title = "Center of a Rectangle";
    // The chain has to start with a std::string, since two character pointers cannot be added.
    r.text = std::string("The calculated center point is:") + std::string(33, ' ') + kLine + "     (Xc, Yc) = (" +
             CentrePair(xc, yc) + kParagraph + "Computed Width:   " + N(Rounded(Width(c), 4)) + kLine +
             "Computed Height:  " + N(Rounded(Height(c), 4)) + kParagraph + "Known Width:   " +
             N(Rounded(known.width, 4)) + kLine + "Known Height:  " + N(Rounded(known.height, 4)) + kParagraph +
             "Computed Probe Diameter:" + kLine + "    (X-Axis) = " + N(px) + kLine + "    (Y-Axis) = " + N(py) +
             kLine + "    Average = " + N(average);
    return r;
}

std::string LogLine(float xc, float yc, const char* what) {
    return "/ X" + N(xc) + "  Y" + N(yc) + "  /" + what;
}

}  // namespace

// The order of the tests matters: both circular cases return first, so the later test of
// `calibrating` alone can only mean a rectangle.
CentreReport PocketCentreReport(int16_t shape, bool calibrating, const CentreContacts& c, float xc, float yc,
                                const KnownSize& known, float probe) {
    CentreReport r;
    if (shape == 1 && calibrating) {
        // The circle the probe centre reaches is the bore less the probe.
        const float reach = 2 * Rounded(MeanRadius(c, xc, yc), 5);
        // With `then` left at its default End, this OK box is what remains when the diameters do
        // not fit together; only the last branch below replaces it.
        r.style = vbOKOnly | vbInformation;
        r.title = "Probe Calibration";
        r.text = std::string("The calculated center point is:  ") + kParagraph + "      (Xc, Yc) = (" +
                 CentrePair(xc, yc) + kParagraph + "      Computed Diameter = " + N(reach) + kLine +
                 "      Known Diameter = " + N(known.diameter) + kParagraph;
        // The probe diameter is bore less reach. A known 1.0 with a reach of 1.2 would make it
        // negative, and with a reach of 0.4 it would be 0.6, more than the reach itself; both are
        // refused. A reach of 0.8 passes and gives 0.2.
        if (reach > known.diameter) {
            r.text += std::string(kLine) + "The Known Diameter is smaller than the Computed Diameter.  " + kLine +
                      kCannotDetermine + "      ";
        } else if (known.diameter / 2 > reach) {
            r.text += std::string(kLine) + "The Known Diameter is more than twice the Computed Diameter.  " + kLine +
                      kCannotDetermine;
        } else {
            const float probeDiameter = Rounded(known.diameter - reach, 5);
            r.then = CentreReport::Then::AskCentre;
            r.style = vbYesNo | vbQuestion;
            r.title = "Center of a Circle";
            r.text += std::string("Based on these results, the computed Probe Diameter is:") + kParagraph +
                      "      Probe Diameter = " + N(probeDiameter) + kParagraph + kMoveAndReset + kParagraph +
                      "Otherwise press <No>." + kParagraph + "Do you want to continue ?";
        }
        return r;
    }
    if (shape == 1) {
        // The contacts lie half a probe inside the wall: a mean radius of 0.4 with a 0.2 probe
        // gives 2 x (0.4 + 0.1) = 1.0. The radius is rounded before the probe is added.
        const float bore = 2 * (Rounded(MeanRadius(c, xc, yc), 4) + probe / 2);
        // No box style is set here, because the Reset/Log dialog brings its own buttons.
        r.then = CentreReport::Then::ResultDialog;
        r.title = "Center of Circle";
        r.text = std::string("The calculated center point is:  ") + kLine + "(Xc, Yc) = (" + CentrePair(xc, yc) +
                 kParagraph + "And the diameter is:  d = " + N(bore) + kLine + "(based on probe diameter of " +
                 N(probe) + ")" + kParagraph + kResetOrLog + kLine;
        r.logLine = LogLine(xc, yc, "Circle Center");
        return r;
    }
    if (calibrating) {
        // Inside a pocket the probe travels less than the known size: 3 known and 2.8 travelled
        // give a probe of 0.2.
        return RectangleCalibration(c, xc, yc, known, Rounded(known.width - Width(c), 4),
                                    Rounded(known.height - Height(c), 4));
    }
    r.then = CentreReport::Then::ResultDialog;
    r.title = "Center of Rectangle";
    r.text = std::string("The calculated center point is:  ") + kLine + "     (Xc, Yc) = (" + CentrePair(xc, yc) +
             kParagraph + "Width:   " + N(Rounded(Width(c) + probe, 4)) + kLine + "Height:  " +
             N(Rounded(Height(c) + probe, 4)) + kLine + " (based on probe diameter of " + N(probe) + ")" +
             kParagraph + kResetOrLog + kLine;
    r.logLine = LogLine(xc, yc, "Rectangle Center");
    return r;
}

CentreReport BossCentreReport(int16_t shape, bool calibrating, const CentreContacts& c, float xc, float yc,
                              const KnownSize& known, float probe) {
    CentreReport r;
    // Used by the two measuring cases only, which end in a Yes/No box; the calibrations return
    // before it is needed.
    const std::string ask = std::string(kMoveAndReset) + kParagraph + "Otherwise press <No>." + kParagraph +
                            "Do you want to continue ?";
    if (shape == 1 && calibrating) {
        // Around a boss the probe centre's circle is the boss plus the probe.
        const float reach = 2 * Rounded(MeanRadius(c, xc, yc), 4);
        r.style = vbOKOnly | vbInformation;
        r.title = "Probe Calibration";
        r.text = std::string("The calculated center point is:  ") + kParagraph + "    (Xc, Yc) = (" +
                 CentrePair(xc, yc) + kParagraph + "    Computed Diameter = " + N(reach) + kLine +
                 "    Known Diameter = " + N(known.diameter) + kParagraph;
        // A reach below the known size would mean a negative probe diameter. Equal values pass and
        // give 0.
        if (reach < known.diameter) {
            r.text += std::string(kLine) + "The Known Diameter is larger than the Computed Diameter.  " + kLine +
                      kCannotDetermine + "      ";
        } else if (known.diameter / 2 > reach) {
            r.text += std::string(kLine) + "The Known Diameter is more than twice the Computed Diameter.  " + kLine +
                      kCannotDetermine;
        } else {
            // The style stays OK only, so the operator is told the result but not asked before the
            // centre is taken over.
            r.then = CentreReport::Then::Centre;
            // The first test has already ruled out a reach below the known diameter, so the
            // difference is not negative here.
            r.text += std::string("Based on these results, the computed Probe Diameter is:") + kParagraph +
                      "    Probe Diameter = " + N(Rounded(std::fabs(reach - known.diameter), 4)) + kLine;
        }
        return r;
    }
    if (calibrating) {
        // The reverse of the pocket's subtraction: around a boss 3.2 travelled and 3 known give
        // 0.2.
        return RectangleCalibration(c, xc, yc, known, Rounded(Width(c) - known.width, 4),
                                    Rounded(Height(c) - known.height, 4));
    }
    r.then = CentreReport::Then::AskCentre;
    r.style = vbYesNo | vbQuestion;
    if (shape == 1) {
        // Here the contacts lie half a probe outside: a mean radius of 0.6 with a 0.2 probe gives
        // 2 x (0.6 - 0.1) = 1.0.
        const float boss = 2 * (Rounded(MeanRadius(c, xc, yc), 4) - probe / 2);
        r.title = "Center of a Circle";
        r.text = std::string("The calculated center point is:  ") + kLine + "(Xc, Yc) = (" + CentrePair(xc, yc) +
                 kParagraph + "And the diameter is:  " + kLine + "d = " + N(boss) + "  (based on probe diameter of " +
                 N(probe) + ")" + kParagraph + ask;
        return r;
    }
    r.title = "Center of a Rectangle";
    // The X size is called Length and the Y size Width here, where the pocket report says Width
    // and Height. No log line is filled in, as a Yes/No box cannot log.
    r.text = std::string("The calculated center point is:  ") + kLine + "(Xc, Yc) = (" + CentrePair(xc, yc) +
             kParagraph + "Length:   " + N(Rounded(Width(c) - probe, 4)) + kLine + "Width:  " +
             N(Rounded(Height(c) - probe, 4)) + kLine + " (based on probe diameter of " + N(probe) + ")" +
             kParagraph + ask;
    return r;
}

}  // namespace qv
