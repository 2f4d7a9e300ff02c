// The radius warning of G75 arcs and arcs that cannot be computed.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/config/product.h"
#include "app/interp/circular_interpolation.h"
#include "tests/interp/arc_fixture.h"

namespace qv::test {
namespace {

std::string Warning(const char* head, const char* words, const char* r0, const char* r1, const char* tail) {
    return std::string(head) + words + "\r\n\r\nCenter Distance from Start Point = " + r0 +
           "\r\nCenter Distance from End Point = " + r1 + "\r\n\r\n" + tail;
}

const std::string kXYWarning =
    Warning("Warning:  Arc Start Point, End Point or Center Point may be incorrect.  ",
            "Check the I and J parameters as well as the G74/G75 mode.", " 1", " 1.1",
            "Press <OK> to continue or <Cancel> to quit.");
const std::string kXZWarning =
    Warning("Warning: Arc Start Point, End Point or Center Point may be incorrect.  ",
            "Check the I and K parameters as well as the G74/G75 mode.", " 1", " 1.1", "Do you want to continue ?");
const std::string kYZWarning =
    Warning("Warning: Arc Start Point, End Point or Center Point may be incorrect.  ",
            "Check the J and K parameters as well as the G74/G75 mode.", " 1", " 1.1", "Do you want to continue ?");

class ArcWarnings : public ArcTest {
protected:
    // From (1, 0) about (0, 0) to (0, 1.1): the end lies off the circle.
    void OffCircleArc(int16_t plane) {
        Arc(plane, 3, 1, 0, 0, 1.1f, -1, 0, 0.5f);
        gInterp.LastAParam = gInterp.AParam = 0;
    }
    // Where the program believes the tool stands after the block.
    bool WordsAtStart() const {
        return gInterp.XParam == gInterp.LastXParam && gInterp.YParam == gInterp.LastYParam &&
               gInterp.ZParam == gInterp.LastZParam && gInterp.AParam == gInterp.LastAParam;
    }
};

TEST_F(ArcWarnings, TextsButtonsAndWhatEachAnswerDoes) {
    struct Case {
        int16_t plane;
        int answer;
        const std::string* text;
        int style;
        bool cut;          // the arc is drawn
        bool running;      // the run goes on
        bool waitCounted;  // the warning's time is the operator's waiting time
    } cases[] = {
        {1, vbOK, &kXYWarning, vbOKCancel + vbExclamation, true, true, true},
        {1, vbCancel, &kXYWarning, vbOKCancel + vbExclamation, false, false, true},
        {2, vbYes, &kXZWarning, vbYesNoCancel + vbQuestion, true, true, false},
        {2, vbNo, &kXZWarning, vbYesNoCancel + vbQuestion, false, true, false},
        {2, vbCancel, &kXZWarning, vbYesNoCancel + vbQuestion, false, false, false},
        {3, vbYes, &kYZWarning, vbYesNoCancel + vbQuestion, true, true, false},
        {3, vbNo, &kYZWarning, vbYesNoCancel + vbQuestion, false, true, false},
        {3, vbCancel, &kYZWarning, vbYesNoCancel + vbQuestion, false, false, false},
    };
    for (const auto& c : cases) {
        dialogs_.Clear();
        screen_.canvas.ClearCalls();
        gInterp.ProgramRunning = -1;
        gInterp.WaitForUserTime = 0;
        OffCircleArc(c.plane);
        dialogs_.Answer(c.answer);
        CircularMove();
        const std::string name = "plane " + std::to_string(c.plane) + " answer " + std::to_string(c.answer);
        ASSERT_EQ(dialogs_.Messages().size(), 1u) << name;
        EXPECT_EQ(dialogs_.Messages()[0].text, *c.text) << name;
        EXPECT_EQ(dialogs_.Messages()[0].style, c.style) << name;
        EXPECT_EQ(dialogs_.Messages()[0].title, "Circular Move") << name;
        EXPECT_EQ(!screen_.canvas.CallsOf("Line").empty(), c.cut) << name;
        EXPECT_EQ(gInterp.ProgramRunning != 0, c.running) << name;
        EXPECT_EQ(gInterp.WaitForUserTime > 0, c.waitCounted) << name;
        // An arc left out leaves the program's idea of the position where
        // the tool is: the next block starts from there.
        EXPECT_EQ(WordsAtStart(), !c.cut) << name;
        EXPECT_EQ(gInterp.IParam, 0) << name;
        EXPECT_EQ(gInterp.KParam, 0) << name;
    }
}

// XY checks the radii only while "Check Syntax" is ticked; unticked, the arc
// of the start point's radius is cut and a straight cut reaches the end.
TEST_F(ArcWarnings, XYChecksOnlyWithTheSyntaxCheckTicked) {
    gDisplay.mnuRunCheckSyntax = 0;
    OffCircleArc(1);
    CircularMove();
    EXPECT_TRUE(dialogs_.Messages().empty());
    const auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u + 2);  // the start chord, the end point, the closing move
    EXPECT_EQ(drawn[0], "1 0");
    EXPECT_EQ(drawn[1], "0 1.1");
    for (const int16_t plane : {2, 3}) {
        OffCircleArc(plane);
        CircularMove();
    }
    EXPECT_EQ(dialogs_.Messages().size(), 2u);
}

// The tolerance is 0.0001 inch in either units.
TEST_F(ArcWarnings, ToleranceIsATenThousandthOfAnInch) {
    struct Case {
        const char* units;
        float endY;
        bool warned;
    } cases[] = {{"i", 1.0002f, true}, {"i", 1.00005f, false}, {"m", 1.002f, false}, {"m", 1.003f, true}};
    for (const auto& c : cases) {
        dialogs_.Clear();
        gParams.Units = c.units;
        Arc(2, 3, 1, 0, 0, c.endY, -1, 0);
        CircularMove();
        EXPECT_EQ(dialogs_.Messages().size(), c.warned ? 1u : 0u) << c.units << " " << c.endY;
    }
}

// Offsets that make no circle still give a sound result: a zero radius cuts
// every chord at the start point and then straight to the end; G74 with no
// offsets likewise; a tiny radius as well.
TEST_F(ArcWarnings, ZeroAndTinyRadiiCutStraight) {
    gDisplay.mnuRunCheckSyntax = 0;
    struct Case {
        int16_t centreMode;
        float i;
    } cases[] = {{1, 0}, {0, 0}, {1, 1e-30f}, {0, 1e-30f}};
    for (const auto& c : cases) {
        screen_.canvas.ClearCalls();
        gInterp.ArcCenterMode = c.centreMode;
        ArcXY(2, 1, 1, 3, 2);
        gInterp.IParam = c.i;
        gInterp.RParam = 0;  // R 0 is no R word
        CircularMove();
        const auto drawn = Drawn();
        ASSERT_GE(drawn.size(), 2u) << c.centreMode << " " << c.i;
        for (size_t k = 0; k + 2 < drawn.size(); ++k) EXPECT_EQ(drawn[k], "1 1") << c.centreMode << " " << c.i;
        EXPECT_EQ(drawn.back(), "3 2");
        EXPECT_LE(drawn.size(), 5u + 2);
        EXPECT_EQ(gInterp.ProgramRunning, -1);
    }
    EXPECT_TRUE(dialogs_.Messages().empty());
}

// Centre words or points beyond what a single can hold: the error is
// reported as the plane routine's, the run ends, nothing is drawn or moved.
TEST_F(ArcWarnings, ArcsThatCannotBeComputedEndTheRun) {
    const float huge = 3e38f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        int16_t plane, centreMode;
        float a0, a1, p, q;
        const char* proc;
    } cases[] = {
        {1, 1, huge, -huge, huge, 0, "CircleXY ( )"},
        // Centre and radius fit in a single; the circle's far side does not.
        {2, 1, 2e38f, 2e38f, 1.2e38f, 0, "CircleXZ ( )"},
        {3, 0, -huge, huge, huge, 0, "CircleYZ ( )"},
        {1, 1, 0, 0, nan, 0, "CircleXY ( )"},
    };
    for (const auto& c : cases) {
        dialogs_.Clear();
        screen_.canvas.ClearCalls();
        gInterp.ProgramRunning = -1;
        gInterp.ArcCenterMode = c.centreMode;
        Arc(c.plane, 2, c.a0, 0, c.a1, 0, c.p, c.q);
        CircularMove();
        ASSERT_GE(dialogs_.Messages().size(), 1u) << c.proc;
        EXPECT_EQ(dialogs_.Messages()[0].text, std::string(c.proc) + "\r\n\r\nError #6 :  Overflow") << c.proc;
        EXPECT_EQ(dialogs_.Messages()[0].title, kAppTitle) << c.proc;
        EXPECT_TRUE(screen_.canvas.CallsOf("Line").empty()) << c.proc;
        EXPECT_EQ(gInterp.ProgramRunning, 0) << c.proc;
        EXPECT_TRUE(WordsAtStart()) << c.proc;
    }
}

}  // namespace
}  // namespace qv::test
