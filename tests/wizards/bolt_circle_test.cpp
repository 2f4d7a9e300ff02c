/*
 * Drives the bolt circle window through its text fields and event handlers, with a recording
 * screen taking its dialogs, drawing, clipboard and editor calls. A compute turns the typed fields
 * into hole entries, G-code, two distances and circles on the diagram. Removing an entry goes the
 * other way: the G-code is rebuilt by reading the coordinates back from the entry texts. The
 * window also depends on two globals, the remembered settings and the interpreter's distance mode,
 * so the fixture resets both around each test. Two smaller pieces, the line writer and the number
 * reader, are tested directly as well.
 */
#include "app/wizards/bolt_circle_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/interp/state.h"
#include "app/wizards/bolt_circle_gcode.h"
#include "tests/support/recording_screen.h"

namespace qv::test {
namespace {

using Lines = std::vector<std::string>;

// The line break follows the last line too, as it does in the window's G-code, so an expected text
// without it would never match.
std::string Joined(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

class BoltCircle : public ::testing::Test {
protected:
    // The globals are reset before Form_Load because loading fills the fields from the remembered
    // settings and picks absolute or incremental from IncrementalMode. In the other order a test
    // would start with values left by an earlier one.
    BoltCircle() {
        gBoltCircleSettings = BoltCircleSettings();
        gInterp.IncrementalMode = 0;
        window.Form_Load();
    }
    ~BoltCircle() override {
        gBoltCircleSettings = BoltCircleSettings();
        gInterp.IncrementalMode = 0;
    }

    // Sets both the index and the text, as choosing an entry would, because the click handler
    // works from the text. The index must lie within the loaded list, since the lookup does not
    // check it.
    void Cycle(int index) {
        window.lstCycleTypeIndex = index;
        window.lstCycleTypeText = window.lstCycleTypeItems[static_cast<size_t>(index)];
        window.lstCycleType_Click();
    }
    // The two options are independent flags here, so both are set to keep exactly one of them on.
    void Incremental() {
        window.optIncremental = true;
        window.optAbsolute = false;
    }
    // Each recorded call reads as centre x, centre y, radius and colour, in the order drawn.
    std::vector<std::string> Circles() const { return screen.boltCircle.diagram.CallsOf("Circle"); }

    RecordingScreen screen;
    BoltCircleWindow window;
};

struct GoldenCase {
    const char* reason;
    const char* holes;
    const char* diameter;
    const char* offset;
    const char* centreX;
    const char* centreY;
    const char* hole;
    int cycle;  // entry of the cycle box
    const char* finalDepth;
    const char* incrDepth;
    const char* dwell;
    const char* feed;
    bool incremental;
    Lines gcode;
    Lines entries;
    // The edge distance is the centre distance less one hole diameter: 1.414214 - 0.375 =
    // 1.039214. With a single hole both read 0.
    const char* centres;
    const char* edges;
};

TEST_F(BoltCircle, ComputedHolesGiveTheirEntriesLinesAndDistances) {
    // Coordinates are rounded to four decimals first, and steps and distances are taken from the
    // rounded values. In the six-hole case neighbours differ by 1.2375 in both X and Y, giving
    // 1.750089 where the exact chord is 1.75. The step 0.4529998 is the single-precision
    // difference of -2.2374 and -2.6904. In the three-hole case the offset of 90 degrees puts hole
    // 1 straight above the centre (1, 2) at radius 2, hence X=1, Y=4.
    const GoldenCase cases[] = {
        {"absolute, feed on the first line only", "4", "2", "0", "0", "0", "0.375", 0, "0.1", "0.02", "0.5", "20",
         false,
         {"G90    /-- Set Absolute Programming", "G81 X1 Y0 Z0.1 F20", "G81 X0 Y1 Z0.1", "G81 X-1 Y0 Z0.1",
          "G81 X0 Y-1 Z0.1"},
         {"1 - X=1, Y=0", "2 - X=0, Y=1", "3 - X=-1, Y=0", "4 - X=0, Y=-1"},
         "1.414214",
         "1.039214"},
        {"incremental steps from the program zero", "4", "2", "0", "0", "0", "0.375", 0, "0.1", "0.02", "0.5", "20",
         true,
         {"G91    /-- Set Incremental Programming", "G81 X1 Y0 Z0.1 F20", "G81 X-1 Y1 Z0.1", "G81 X-1 Y-1 Z0.1",
          "G81 X1 Y-1 Z0.1"},
         {"1 - X=1, Y=0", "2 - X=0, Y=1", "3 - X=-1, Y=0", "4 - X=0, Y=-1"},
         "1.414214",
         "1.039214"},
        {"offset centre, increment depth of G83", "3", "4", "90", "1", "2", "0.25", 2, "0.5", "0.1", "0.5", "12",
         false,
         {"G90    /-- Set Absolute Programming", "G83 X1 Y4 Z0.5 K0.1 F12", "G83 X-0.7321 Y1 Z0.5 K0.1",
          "G83 X2.7321 Y1 Z0.5 K0.1"},
         {"1 - X=1, Y=4", "2 - X=-0.7321, Y=1", "3 - X=2.7321, Y=1"},
         "3.464126",
         "3.214126"},
        {"G82 dwell, single-precision steps", "6", "3.5", "15", "2", "-1", "0.5", 1, "0.2", "0.02", "1.5", "10", true,
         {"G91    /-- Set Incremental Programming", "G82 X3.6904 Y-0.5471 Z0.2 D1.5 F10",
          "G82 X-1.2375 Y1.2375 Z0.2 D1.5", "G82 X-1.6903 Y-0.453 Z0.2 D1.5", "G82 X-0.453 Y-1.6903 Z0.2 D1.5",
          "G82 X1.2375 Y-1.2375 Z0.2 D1.5", "G82 X1.6903 Y0.4529998 Z0.2 D1.5"},
         {"1 - X=3.6904, Y=-0.5471", "2 - X=2.4529, Y=0.6904", "3 - X=0.7626, Y=0.2374", "4 - X=0.3096, Y=-1.4529",
          "5 - X=1.5471, Y=-2.6904", "6 - X=3.2374, Y=-2.2374"},
         "1.750089",
         "1.250089"},
        {"nine holes: distances from the rounded coordinates", "9", "2", "0", "0", "0", "0.375", 0, "0", "0", "0",
         "0", false,
         {"G90    /-- Set Absolute Programming", "G81 X1 Y0", "G81 X0.766 Y0.6428", "G81 X0.1736 Y0.9848",
          "G81 X-0.5 Y0.866", "G81 X-0.9397 Y0.342", "G81 X-0.9397 Y-0.342", "G81 X-0.5 Y-0.866",
          "G81 X0.1736 Y-0.9848", "G81 X0.766 Y-0.6428"},
         {"1 - X=1, Y=0", "2 - X=0.766, Y=0.6428", "3 - X=0.1736, Y=0.9848", "4 - X=-0.5, Y=0.866",
          "5 - X=-0.9397, Y=0.342", "6 - X=-0.9397, Y=-0.342", "7 - X=-0.5, Y=-0.866", "8 - X=0.1736, Y=-0.9848",
          "9 - X=0.766, Y=-0.6428"},
         "0.684067",
         "0.309067"},
        {"one hole carries the feed; no distances", "1", "2", "45.5", "0", "0", "0", 0, ".10", "0", "0", "5", false,
         {"G90    /-- Set Absolute Programming", "G81 X0.7009 Y0.7133 Z.10 F5"},
         {"1 - X=0.7009, Y=0.7133"},
         "0",
         "0"},
    };
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.reason);
        // Loading again also puts the option back to absolute. Without it the third case would
        // inherit the incremental mode of the second.
        window.Form_Load();
        window.txtNumberOfHoles = c.holes;
        window.txtBoltCircleDiameter = c.diameter;
        window.txtDegreesOffset = c.offset;
        window.txtOrigX = c.centreX;
        window.txtOrigY = c.centreY;
        window.txtBoltHoleDiameter = c.hole;
        Cycle(c.cycle);
        window.txtcyclefinaldepth = c.finalDepth;
        window.txtcycleincrdepth = c.incrDepth;
        window.txtcycledwell = c.dwell;
        window.txtcyclefeedrate = c.feed;
        if (c.incremental) Incremental();
        window.cmdCompute_Click();
        EXPECT_TRUE(screen.dialogs.Messages().empty());
        EXPECT_EQ(window.txtGCode, Joined(c.gcode));
        EXPECT_EQ(window.lstBoltHoleResults, c.entries);
        EXPECT_EQ(window.lblDistanceBetweenHoleCenters, c.centres);
        EXPECT_EQ(window.lblDistanceBetweenHoleEdges, c.edges);
    }
}

// The words that follow the coordinates come from the texts as typed and
// from which boxes are in use.
TEST_F(BoltCircle, CycleWordsFollowTheTextsAndTheBoxesInUse) {
    struct Case {
        const char* reason;
        const char* cycleText;
        bool incrInUse, dwellInUse;
        const char* finalDepth;
        const char* feed;
        const char* line;
    } cases[] = {
        {"an operator's cycle text gives its first three characters", "G73 peck", true, false, "0.1", "20",
         "G73 X1 Y0 Z0.1 K0.02 F20"},
        {"an emptied cycle text starts with the X word", "   ", false, false, "0.1", "20", "X1 Y0 Z0.1 F20"},
        {"a negative depth and a zero feed write no word", "G81 - Drill Hole", false, false, "-0.1", "0", "G81 X1 Y0"},
        {"a text beginning with a number is written as typed", "G81 - Drill Hole", false, false, "2.5mm", "abc",
         "G81 X1 Y0 Z2.5mm"},
        {"a positive dwell stays out while its box is disabled", "G82", false, false, "0.1", "", "G82 X1 Y0 Z0.1"},
        {"both in use", "G89", true, true, "0.1", "", "G89 X1 Y0 Z0.1 K0.02 D0.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // The increment depth and dwell texts are the same positive numbers in each case, so the
        // two flags alone decide whether the K and D words appear.
        BoltCycleWords words{c.cycleText, c.finalDepth, "0.02", "0.5", c.feed, c.incrInUse, c.dwellInUse};
        // A new writer is needed for each case because the feed goes out with the first line a
        // writer produces.
        BoltHoleLines lines(BoltDistanceMode::Absolute, words);
        EXPECT_EQ(lines.Next(1, 0), std::string(c.line) + "\r\n");
    }
    EXPECT_EQ(BoltCircleHeader(BoltDistanceMode::None), "");
}

TEST_F(BoltCircle, TheCycleTypeEnablesTheBoxesItUses) {
    struct Case {
        const char* text;
        bool incr, dwell;
    } cases[] = {{"G83 - Deep Hole", true, false}, {"G82 - Spot Face", false, true}, {"G81 - Drill Hole", false, false},
                 {"G87 - Deep Hole/Chip Break", true, false}, {"G89 - Boring w/Dwell", false, true},
                 {"XYZ", false, true}};  // unknown: nothing changes after G89
    // The window is not reloaded between cases, so each click starts from the boxes the case
    // before left. That is what lets the last case show that an unknown cycle keeps the state of
    // G89, and the G82 case show that the depth box is switched off again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        window.lstCycleTypeText = c.text;
        window.lstCycleType_Click();
        EXPECT_EQ(window.incrDepthEnabled, c.incr);
        EXPECT_EQ(window.dwellEnabled, c.dwell);
    }
}

// Removing entry 2 of the incremental case rebuilds the text from the
// entries left: the steps lead from hole 1 to hole 3.
TEST_F(BoltCircle, RemovingAHoleRebuildsTheGCodeFromTheEntriesLeft) {
    window.txtNumberOfHoles = "4";
    window.txtcyclefeedrate = "20";
    Incremental();
    window.chkDisplayCoordinates = true;
    window.cmdCompute_Click();
    EXPECT_TRUE(window.lblCoordinates[2].visible);
    // List positions count from 0, so 1 selects the entry of hole 2. The labels are indexed by
    // hole number instead.
    window.lstBoltHoleResultsIndex = 1;
    window.lstBoltHoleResults_KeyUp(65);  // not Delete: nothing
    EXPECT_EQ(window.lstBoltHoleResults.size(), 4u);
    window.lstBoltHoleResults_KeyUp(46);
    // The remaining entries keep their hole numbers, which is how label 3 still belongs to hole 3
    // once it has moved up to position 1.
    EXPECT_EQ(window.lstBoltHoleResults, (Lines{"1 - X=1, Y=0", "3 - X=-1, Y=0", "4 - X=0, Y=-1"}));
    // Hole 3 is now reached from hole 1, so its step is -1 - 1 = -2 in X and 0 in Y. The feed
    // stays on the first line.
    EXPECT_EQ(window.txtGCode, Joined({"G91    /-- Set Incremental Programming", "G81 X1 Y0 Z0.1 F20",
                                       "G81 X-2 Y0 Z0.1", "G81 X1 Y-1 Z0.1"}));
    EXPECT_FALSE(window.lblCoordinates[2].visible);
    EXPECT_TRUE(window.lblCoordinates[3].visible);
    // The distances stay as computed.
    EXPECT_EQ(window.lblDistanceBetweenHoleCenters, "1.414214");
}

// The bolt circle is drawn with radius 1800 around (2066, 2066) whatever its diameter, and the
// holes are scaled to match. Y grows downwards on the diagram, so hole 2 at Y=1 lands at 2066 -
// 1800 = 266.
TEST_F(BoltCircle, TheDiagramDrawsHolesHighlightsAndErases) {
    window.txtNumberOfHoles = "4";
    window.txtBoltHoleDiameter = "0.5";
    window.cmdCompute_Click();
    // Centre mark, bolt circle, then holes of radius 0.5 / 2 * 1800; hole 1
    // also at half that.
    EXPECT_EQ(Circles(), (Lines{"Circle 2066 2066 15 0", "Circle 2066 2066 1800 0", "Circle 3866 2066 450 0",
                                "Circle 3866 2066 225 0", "Circle 2066 266 450 0", "Circle 266 2066 450 0",
                                "Circle 2066 3866 450 0"}));
    screen.boltCircle.diagram.ClearCalls();
    window.lstBoltHoleResultsIndex = 2;
    window.lstBoltHoleResults_Click();
    window.lstBoltHoleResultsIndex = 1;
    window.lstBoltHoleResults_Click();
    // The removal must also forget hole 2 as the highlighted one. Otherwise the next click would
    // draw it back in black, as the click on hole 2 did for hole 3.
    window.lstBoltHoleResults_KeyUp(46);
    window.lstBoltHoleResultsIndex = 0;
    window.lstBoltHoleResults_Click();
    EXPECT_EQ(Circles(), (Lines{"Circle 266 2066 450 255",  // hole 3 red
                                "Circle 266 2066 450 0",    // back to black
                                "Circle 2066 266 450 255",  // hole 2 red
                                "Circle 2066 266 450 16777215",  // erased with the removal
                                "Circle 3866 2066 450 255"}));  // no black circle where hole 2 was
}

// Highlight and removal divide by the circle's diameter as it reads now; a
// hole of no size has no outline.
TEST_F(BoltCircle, AnUnusableDiameterSkipsTheDrawingButStillRemoves) {
    // A full drawing of four holes takes 7 circles: the centre mark, the bolt circle, four holes
    // and the inner mark of hole 1. Without a usable hole size the first 2 remain.
    struct Case {
        const char* reason;
        const char* diameterAfterCompute;
        const char* hole;
        size_t circlesAfterCompute;
        size_t circlesAfterClickAndRemove;
    } cases[] = {
        {"diameter 0 after Compute", "0", "0.375", 7, 0},
        {"diameter not a number", "abc", "0.375", 7, 0},
        {"negative diameter", "-2", "0.375", 7, 0},
        {"hole diameter 0 draws no hole", "2", "0", 2, 0},
        {"hole diameter below 0", "2", "-1", 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        window.Form_Load();
        window.txtNumberOfHoles = "4";
        window.txtBoltHoleDiameter = c.hole;
        screen.boltCircle.diagram.ClearCalls();
        window.cmdCompute_Click();
        EXPECT_EQ(Circles().size(), c.circlesAfterCompute);
        screen.boltCircle.diagram.ClearCalls();
        // The diameter changes after the compute, so the entries are valid while the scale for
        // drawing them is not. The click and the removal must then draw nothing, yet the entry
        // still goes and 3 are left.
        window.txtBoltCircleDiameter = c.diameterAfterCompute;
        window.lstBoltHoleResultsIndex = 0;
        window.lstBoltHoleResults_Click();
        window.lstBoltHoleResults_KeyUp(46);
        EXPECT_EQ(Circles().size(), c.circlesAfterClickAndRemove);
        EXPECT_EQ(window.lstBoltHoleResults.size(), 3u);
        // Counts non-finite values passed to the diagram; dividing by a diameter of 0 could
        // produce them.
        EXPECT_EQ(screen.boltCircle.diagram.nonFinite, 0);
    }
}

// Problems are gathered in field order and shown together: count, offset, circle diameter, hole
// diameter, then centre. A field that isn't numeric gets that message in place of its range
// message. With a circle of 0 and a hole of 0 two messages appear, because 0 is not less than 0.
// The value 1e39 is a valid number but exceeds the single-precision maximum of about 3.4e38, so it
// gets a message of its own.
TEST_F(BoltCircle, BadInputIsReportedInOneBoxAndNothingIsComputed) {
    struct Case {
        const char* reason;
        const char* holes;
        const char* offset;
        const char* diameter;
        const char* hole;
        const char* x;
        const char* text;
    } cases[] = {
        {"count 0 and no centre X", "0", "0", "2", "0.375", "",
         "Number of Bolt Holes must be between 1 and 999.\r\n"
         "Initial X and Y coordinates are required and must be numeric.\r\n"},
        {"999.5 rounds to 1000", "999.5", "0", "2", "0.375", "0", "Number of Bolt Holes must be between 1 and 999.\r\n"},
        {"a count with more digits than 16 bits hold", "123456789012", "0", "2", "0.375", "0",
         "Number of Bolt Holes must be between 1 and 999.\r\n"},
        {"every field wrong", "x", "y", "", "z", "0",
         "Number of Bolt Holes is required and must be numeric.\r\nDegrees Offset must be numeric.\r\n"
         "Bolt Circle Diameter is required and must be numeric.\r\n"
         "Bolt Hole Diameter is required and must be numeric.\r\n"},
        {"offset out of range, circle 0 and hole as large", "4", "361", "0", "0", "0",
         "Degrees Offset must be between 0 and 360.\r\nBolt Circle diameter must be between greater than 0.\r\n"
         "Bolt Hole Diameter must be less than Bolt Circle Diameter.\r\n"},
        {"hole equal to the circle", "4", "-0.6", "2", "2", "0",
         "Degrees Offset must be between 0 and 360.\r\nBolt Hole Diameter must be less than Bolt Circle Diameter.\r\n"},
        {"beyond the single range", "4", "0", "1e39", "0.375", "0", "The values are too large to compute.\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        window.Form_Load();
        // A compute with the loaded fields first produces a G-code text, which the failed compute
        // must leave as it was.
        window.cmdCompute_Click();
        const std::string before = window.txtGCode;
        screen.dialogs.Clear();
        window.txtNumberOfHoles = c.holes;
        window.txtDegreesOffset = c.offset;
        window.txtBoltCircleDiameter = c.diameter;
        window.txtBoltHoleDiameter = c.hole;
        window.txtOrigX = c.x;
        window.cmdCompute_Click();
        // The test stops here if there is no dialog, since the lines below index the first
        // message.
        ASSERT_EQ(screen.dialogs.Messages().size(), 1u);
        EXPECT_EQ(screen.dialogs.Messages()[0].text, c.text);
        EXPECT_EQ(screen.dialogs.Messages()[0].title, "Quarvik Pro");
        EXPECT_EQ(screen.dialogs.Messages()[0].style, vbOKCancel | vbExclamation);
        EXPECT_EQ(window.txtGCode, before);
    }
}

// The fields are remembered as numbers and written out afresh, so 3.0 returns as 3 and .25 as
// 0.25. A text that isn't a number leaves the remembered value alone, which is 0 after the
// fixture's reset.
TEST_F(BoltCircle, ClosingRemembersTheFieldsForTheNextOpening) {
    window.txtNumberOfHoles = "12";
    window.txtBoltCircleDiameter = "3.0";
    window.txtBoltHoleDiameter = ".25";
    window.txtcyclefeedrate = "not a number";
    Cycle(2);
    window.chkDisplayCoordinates = true;
    window.Form_Unload();
    // The distance mode comes from the interpreter at each load and not from the remembered
    // fields, so this change alone selects incremental.
    gInterp.IncrementalMode = 1;
    window.Form_Load();
    EXPECT_EQ(window.txtNumberOfHoles, "12");
    EXPECT_EQ(window.txtBoltCircleDiameter, "3");
    EXPECT_EQ(window.txtBoltHoleDiameter, "0.25");
    EXPECT_EQ(window.txtcyclefeedrate, "0");  // nothing remembered for it before
    EXPECT_EQ(window.lstCycleTypeText, "G83 - Deep Hole");
    EXPECT_TRUE(window.incrDepthEnabled);
    EXPECT_TRUE(window.chkDisplayCoordinates);
    EXPECT_TRUE(window.optIncremental);
    // Activation empties the results; the fields stay.
    window.cmdCompute_Click();
    window.Form_Activate();
    EXPECT_TRUE(window.lstBoltHoleResults.empty());
    EXPECT_EQ(window.txtGCode, "");
    EXPECT_EQ(window.txtNumberOfHoles, "12");
}

// Labels are indexed by hole number from 1, and label 0 stays hidden. With 100 holes none is
// shown, and those visible from the earlier compute must be hidden again, not just left out of the
// new drawing.
TEST_F(BoltCircle, CoordinateLabelsShowBelowAHundredHoles) {
    window.chkDisplayCoordinates = true;
    window.txtBoltHoleDiameter = "0.01";
    window.txtNumberOfHoles = "99";
    window.cmdCompute_Click();
    EXPECT_TRUE(window.lblCoordinates[1].visible);
    EXPECT_TRUE(window.lblCoordinates[99].visible);
    EXPECT_EQ(window.lblCoordinates[1].caption, "(1, 0)");
    // Hole 1 is at the right end of the circle, 2066 + 1800, and its label starts 75 further
    // right.
    EXPECT_EQ(window.lblCoordinates[1].left, 2066 + 1800 + 75);
    EXPECT_FALSE(window.lblCoordinates[0].visible);
    window.lstBoltHoleResultsIndex = 98;
    window.lstBoltHoleResults_KeyUp(46);
    EXPECT_FALSE(window.lblCoordinates[99].visible);
    window.txtNumberOfHoles = "100";
    window.cmdCompute_Click();
    for (int i = 1; i < 100; ++i) EXPECT_FALSE(window.lblCoordinates[static_cast<size_t>(i)].visible) << i;
}

// Steps below 0.0001 and coordinates of 10,000,000 or more are written with
// plain digits, and the entries still read back.
TEST_F(BoltCircle, NoExponentInAnyWordAndLargeEntriesReadBack) {
    BoltHoleLines lines(BoltDistanceMode::Incremental, BoltCycleWords{"G81", "", "", "", "", false, false});
    EXPECT_EQ(lines.Next(0.0001f, 0), "G81 X0.0001 Y0\r\n");
    // The writer remembers the last position, so this step is 0.00019999 - 0.0001 = 0.00009999,
    // small enough that common number formatting would switch to an exponent.
    EXPECT_EQ(lines.Next(0.00019999f, 0), "G81 X0.00009999 Y0\r\n");
    window.txtNumberOfHoles = "2";
    window.txtBoltCircleDiameter = "40000000";
    window.txtOrigX = "12345678";
    window.cmdCompute_Click();
    // Values are written with seven significant digits: 12345678 + 20000000 = 32345678 becomes
    // 32345680, while -7654322 has just seven digits and stays exact.
    EXPECT_EQ(window.lstBoltHoleResults, (Lines{"1 - X=32345680, Y=0", "2 - X=-7654322, Y=0"}));
    window.lstBoltHoleResultsIndex = -1;
    // With no selection nothing is removed, but the G-code is still rebuilt from the entries. An
    // identical text therefore proves that the large coordinates survive being read back.
    window.lstBoltHoleResults_KeyUp(46);  // nothing selected: rebuilt unchanged
    EXPECT_EQ(window.txtGCode, Joined({"G90    /-- Set Absolute Programming", "G81 X32345680 Y0 Z0.1 F20",
                                       "G81 X-7654322 Y0 Z0.1"}));
    EXPECT_EQ(window.txtGCode.find('E'), std::string::npos);
}

// The letter must match in case, and the comma after a value does not disturb the reading. A
// missing letter, an empty key and an empty text all give 0, so a caller can't tell them from a
// real coordinate of 0.
TEST(ValueAfterLetter, ReadsTheNumberAfterTheLetterUpToABlank) {
    struct Case {
        const char* key;
        const char* text;
        float value;
    } cases[] = {{"X", "3 - X=-1, Y=0", -1}, {"Y", "3 - X=-1, Y=0", 0}, {"Y", "2 - X=-0.7321, Y=1", 1},
                 {"X", "2 - X=-0.7321, Y=1", -0.7321f}, {"", "1 - X=1", 0}, {"X", "", 0}, {"Z", "1 - X=1", 0},
                 {"x", "1 - X=1", 0}};
    for (const Case& c : cases) EXPECT_EQ(ValueAfterLetter(c.key, c.text), c.value) << c.key << " " << c.text;
}

TEST_F(BoltCircle, CopyAndPasteHandTheTextOn) {
    window.txtNumberOfHoles = "1";
    window.cmdCompute_Click();
    window.cmdCopyGCode_Click();
    EXPECT_EQ(screen.clipboard.GetText(), window.txtGCode);
    screen.editor.SetText("G00 X0\r\nM02\r\n");
    // The first line takes 8 characters with its line break, so position 8 is the start of M02.
    // The paste goes in ahead of the selected text and does not replace it, and the G-code's own
    // final line break keeps M02 on a separate line.
    screen.editor.Select(8, 3);  // "M02" selected
    window.cmdPasteGCode_Click();
    EXPECT_EQ(screen.editor.Text(), "G00 X0\r\n" + window.txtGCode + "M02\r\n");
    window.cmdCancel_Click();
    EXPECT_EQ(screen.boltCircle.closed, 1);
}

}  // namespace
}  // namespace qv::test
