/*
 * Checks the arithmetic and exact wording of probing results. Fixed contacts go through
 * PocketCentreReport or BossCentreReport, and the returned CentreReport is compared by text,
 * title, button style, log line and the follow-up in `then`. In these calls, 1 selects a circle
 * and 2 a rectangle, and the flag after it selects calibration, which derives the probe diameter
 * from a known size, or measuring, which corrects the size by a given probe diameter. Pockets
 * measure too small by one probe diameter and bosses too large, so the two families use opposite
 * signs.
 */
#include "app/probe/centre_reports.h"

#include <gtest/gtest.h>

#include <string>

#include "app/probe/centre_steps.h"
#include "platform/dialogs.h"

namespace qv::test {
namespace {

// Four contacts on a circle of radius r about (1.5, -2).
CentreContacts Circle(float r) {
    // The order is the X pair at the centre's Y, then the Y pair at the centre's X, with the
    // larger coordinate first in each pair. Circle(0.375f) touches X at 1.875 and 1.125, which are
    // 0.75 apart.
    return {1.5f + r, -2, 1.5f - r, -2, 1.5f, -2 + r, 1.5f, -2 - r};
}
// A rectangle 3 wide (X 2 .. -1) and 1.5 high (Y 1 .. -0.5).
const CentreContacts kRectangle{2, 0.25f, -1, 0.25f, 0.5f, 1, 0.5f, -0.5f};

// Ends each text that goes with AskCentre. The comparisons are exact, so the spaces before the
// line ends count.
const std::string kMoveAndReset =
    "If these values are correct, and you would like to move to the center point and reset the X, Y counters "
    "to zero, press <Yes>. \r\n\r\nOtherwise press <No>.\r\n\r\nDo you want to continue ?";

// Works in whole steps, where an odd sum has no exact middle: 1002 - 999 = 3, half is 1.5, and the
// even neighbour is 2. The last case adds up to 4294967294, more than an int32_t holds, so the sum
// needs a wider type.
TEST(CentreSteps, TheMiddleStepRoundsAHalfToEven) {
    struct Case {
        int32_t a, b, mid;
        const char* why;
    } cases[] = {
        {1000, -1000, 0, "contacts at 1.0 and -1.0 with 1000 steps per unit"},
        {1001, -1000, 0, "a mean of 0.5 goes down to the even 0"},
        {1002, -999, 2, "a mean of 1.5 goes up to the even 2"},
        {-1002, 999, -2, "the same below zero"},
        {2147483647, 2147483647, 2147483647, "the mean of two large counts does not overflow"},
    };
    for (const Case& c : cases) EXPECT_EQ(MidStep(c.a, c.b), c.mid) << c.why;
}

// Text without a number is not an error: it yields travel 0 with ok() still true, so a caller
// can't tell it from a typed 0 by ok() alone.
TEST(CentreSteps, ATravelTextGivesThePositiveNumberAtItsStart) {
    struct Case {
        const char* text;
        float travel;
        const char* why;
    } cases[] = {
        {"0.5", 0.5f, "plain"},
        {"-0.5", 0.5f, "a negative travel probes the same way"},
        {"0.75 in", 0.75f, "reading stops at what cannot continue the number"},
        {"", 0, "no number"},
        {"abc", 0, "no number"},
    };
    for (const Case& c : cases) {
        const vb::Checked<float> t = TravelOfText(c.text);
        EXPECT_TRUE(t.ok()) << c.why;
        EXPECT_FLOAT_EQ(t.value, c.travel) << c.why;
    }
    // A float ends near 3.4E+38, so this number can't be held and ok() has to be checked before
    // the value is used.
    EXPECT_FALSE(TravelOfText("1E+60").ok()) << "beyond a single: a run-time error, not an endless travel";
}

// The contacts are 0.75 apart in a bore known to be 1, so the probe is 1 - 0.75 = 0.25. The known
// diameter is the third of the known sizes; the 0.1 passed as probe diameter must not show up in a
// calibration.
TEST(PocketReport, BoreCalibrationGivesTheProbeDiameterAndOffersTheCentre) {
    const CentreReport r = PocketCentreReport(1, true, Circle(0.375f), 1.5f, -2, {0, 0, 1}, 0.1f);
    EXPECT_EQ(r.then, CentreReport::Then::AskCentre);
    EXPECT_EQ(r.style, vbYesNo | vbQuestion);
    EXPECT_EQ(r.title, "Center of a Circle");
    EXPECT_EQ(r.text,
              "The calculated center point is:  \r\n\r\n      (Xc, Yc) = (1.5, -2)\r\n\r\n"
              "      Computed Diameter = 0.75\r\n      Known Diameter = 1\r\n\r\n"
              "Based on these results, the computed Probe Diameter is:\r\n\r\n      Probe Diameter = 0.25\r\n\r\n" +
                  kMoveAndReset);
}

TEST(PocketReport, BoreCalibrationThatCannotGiveAProbeDiameterSaysWhy) {
    // Stops right before the measured number, so each case's text starts with its own diameter.
    const std::string head =
        "The calculated center point is:  \r\n\r\n      (Xc, Yc) = (1.5, -2)\r\n\r\n      Computed Diameter = ";
    struct Case {
        float radius;
        std::string text;
        const char* why;
    } cases[] = {
        {0.505f,
         head + "1.01\r\n      Known Diameter = 1\r\n\r\n\r\nThe Known Diameter is smaller than the Computed "
                "Diameter.  \r\nThe Probe Width cannot be determined.      ",
         "the probe centre reached further than the bore is wide"},
        {0.225f,
         head + "0.45\r\n      Known Diameter = 1\r\n\r\n\r\nThe Known Diameter is more than twice the Computed "
                "Diameter.  \r\nThe Probe Width cannot be determined.",
         "a probe as wide as half the bore is not believed"},
    };
    // The accepted range lies between the two cases: 1.01 measured exceeds the known 1, and 0.45
    // doubled is 0.9, still below 1. Both end the run without offering to centre.
    for (const Case& c : cases) {
        const CentreReport r = PocketCentreReport(1, true, Circle(c.radius), 1.5f, -2, {0, 0, 1}, 0.1f);
        EXPECT_EQ(r.then, CentreReport::Then::End) << c.why;
        EXPECT_EQ(r.style, vbOKOnly | vbInformation) << c.why;
        EXPECT_EQ(r.title, "Probe Calibration") << c.why;
        EXPECT_EQ(r.text, c.text) << c.why;
    }
}

TEST(PocketReport, BoreSizeAddsTheProbeAndOffersResetOrLog) {
    const CentreReport r = PocketCentreReport(1, false, Circle(0.375f), 1.5f, -2, {}, 0.25f);
    EXPECT_EQ(r.then, CentreReport::Then::ResultDialog);
    EXPECT_EQ(r.title, "Center of Circle");
    EXPECT_EQ(r.text,
              "The calculated center point is:  \r\n(Xc, Yc) = (1.5, -2)\r\n\r\nAnd the diameter is:  d = 1\r\n"
              "(based on probe diameter of 0.25)\r\n\r\n"
              "Do you want to reset the X and Y counters to zero or log the values ? \r\n");
    EXPECT_EQ(r.logLine, "/ X1.5  Y-2  /Circle Center");
}

// Each axis gets the whole probe diameter once: 3 + 0.25 = 3.25 and 1.5 + 0.25 = 1.75.
TEST(PocketReport, RectangleSizeAddsTheProbeAndOffersResetOrLog) {
    const CentreReport r = PocketCentreReport(2, false, kRectangle, 0.5f, 0.25f, {}, 0.25f);
    EXPECT_EQ(r.then, CentreReport::Then::ResultDialog);
    EXPECT_EQ(r.title, "Center of Rectangle");
    EXPECT_EQ(r.text,
              "The calculated center point is:  \r\n     (Xc, Yc) = (0.5, 0.25)\r\n\r\nWidth:   3.25\r\n"
              "Height:  1.75\r\n (based on probe diameter of 0.25)\r\n\r\n"
              "Do you want to reset the X and Y counters to zero or log the values ? \r\n");
    EXPECT_EQ(r.logLine, "/ X0.5  Y0.25  /Rectangle Center");
}

// Shared by the pocket and boss calibrations, whose texts must agree up to here, including the 33
// spaces after the colon.
const std::string kRectangleCalibrationHead = "The calculated center point is:" + std::string(33, ' ') +
                                              "\r\n     (Xc, Yc) = (0.5, 0.25)\r\n\r\nComputed Width:   3\r\n"
                                              "Computed Height:  1.5\r\n\r\n";

// X gives 3.25 - 3 = 0.25, Y gives 1.8 - 1.5 = 0.3, and the mean is 0.275. In floats the Y
// difference is about 0.29999995, so the text depends on rounding when the number is written.
TEST(PocketReport, RectangleCalibrationGivesTheProbePerAxisAndTheirMeanAndGoesNoFurther) {
    const CentreReport r = PocketCentreReport(2, true, kRectangle, 0.5f, 0.25f, {3.25f, 1.8f, 0}, 0.1f);
    EXPECT_EQ(r.then, CentreReport::Then::End);
    EXPECT_EQ(r.style, vbOKOnly | vbInformation);
    EXPECT_EQ(r.title, "Center of a Rectangle");
    EXPECT_EQ(r.text, kRectangleCalibrationHead +
                          "Known Width:   3.25\r\nKnown Height:  1.8\r\n\r\nComputed Probe Diameter:\r\n"
                          "    (X-Axis) = 0.25\r\n    (Y-Axis) = 0.3\r\n    Average = 0.275");
}

// The probe stays outside a boss, so the known size is subtracted: 1.25 - 1 = 0.25. Unlike the
// bore, the box has only an OK button and centring follows without a question.
TEST(BossReport, CircleCalibrationGivesTheProbeDiameterAndThenCentres) {
    // A 1.0 boss that measures 1.25 from probe centre to probe centre.
    const CentreReport r = BossCentreReport(1, true, Circle(0.625f), 1.5f, -2, {0, 0, 1}, 0.1f);
    EXPECT_EQ(r.then, CentreReport::Then::Centre);
    EXPECT_EQ(r.style, vbOKOnly | vbInformation);
    EXPECT_EQ(r.title, "Probe Calibration");
    EXPECT_EQ(r.text,
              "The calculated center point is:  \r\n\r\n    (Xc, Yc) = (1.5, -2)\r\n\r\n"
              "    Computed Diameter = 1.25\r\n    Known Diameter = 1\r\n\r\n"
              "Based on these results, the computed Probe Diameter is:\r\n\r\n    Probe Diameter = 0.25\r\n");
}

// 0.98 measured against a known 1 would make the probe diameter -0.02, so a message takes the
// place of the result.
TEST(BossReport, CircleCalibrationSmallerThanTheKnownBossSaysSoAndGoesNoFurther) {
    const CentreReport r = BossCentreReport(1, true, Circle(0.49f), 1.5f, -2, {0, 0, 1}, 0.1f);
    EXPECT_EQ(r.then, CentreReport::Then::End);
    EXPECT_EQ(r.title, "Probe Calibration");
    EXPECT_EQ(r.text,
              "The calculated center point is:  \r\n\r\n    (Xc, Yc) = (1.5, -2)\r\n\r\n"
              "    Computed Diameter = 0.98\r\n    Known Diameter = 1\r\n\r\n\r\n"
              "The Known Diameter is larger than the Computed Diameter.  \r\n"
              "The Probe Width cannot be determined.      ");
}

// The circle gives 1.25 - 0.25 = 1. Both shapes ask with Yes and No here, where the pocket reports
// lead to ResultDialog.
TEST(BossReport, SizesTakeTheProbeAwayAndAskBeforeCentring) {
    const CentreReport circle = BossCentreReport(1, false, Circle(0.625f), 1.5f, -2, {}, 0.25f);
    EXPECT_EQ(circle.then, CentreReport::Then::AskCentre);
    EXPECT_EQ(circle.style, vbYesNo | vbQuestion);
    EXPECT_EQ(circle.title, "Center of a Circle");
    EXPECT_EQ(circle.text, "The calculated center point is:  \r\n(Xc, Yc) = (1.5, -2)\r\n\r\nAnd the diameter is:  \r\n"
                           "d = 1  (based on probe diameter of 0.25)\r\n\r\n" +
                               kMoveAndReset);
    // 3 - 0.25 = 2.75 and 1.5 - 0.25 = 1.25. The X extent is labelled Length and the Y extent
    // Width, while the pocket text calls them Width and Height.
    const CentreReport rectangle = BossCentreReport(2, false, kRectangle, 0.5f, 0.25f, {}, 0.25f);
    EXPECT_EQ(rectangle.then, CentreReport::Then::AskCentre);
    EXPECT_EQ(rectangle.title, "Center of a Rectangle");
    EXPECT_EQ(rectangle.text, "The calculated center point is:  \r\n(Xc, Yc) = (0.5, 0.25)\r\n\r\nLength:   2.75\r\n"
                              "Width:  1.25\r\n (based on probe diameter of 0.25)\r\n\r\n" +
                                  kMoveAndReset);
}

// The known sizes lie below the measured ones by the amounts the pocket case has them above: 3 -
// 2.75 = 0.25 and 1.5 - 1.2 = 0.3. Both calibrations therefore report the same probe, and a
// swapped sign would show as a negative diameter.
TEST(BossReport, RectangleCalibrationTakesTheKnownSizeFromTheMeasuredOne) {
    const CentreReport r = BossCentreReport(2, true, kRectangle, 0.5f, 0.25f, {2.75f, 1.2f, 0}, 0.1f);
    EXPECT_EQ(r.then, CentreReport::Then::End);
    EXPECT_EQ(r.title, "Center of a Rectangle");
    EXPECT_EQ(r.text, kRectangleCalibrationHead +
                          "Known Width:   2.75\r\nKnown Height:  1.2\r\n\r\nComputed Probe Diameter:\r\n"
                          "    (X-Axis) = 0.25\r\n    (Y-Axis) = 0.3\r\n    Average = 0.275");
}

}  // namespace
}  // namespace qv::test
