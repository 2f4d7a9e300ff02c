// The DXF drawings under dxf/ become the part programs beside them; the
// conversion's refusals and write failures leave no partial file.
#include "app/wizards/dxf/dxf_conversion.h"

#include <sys/resource.h>

#include <algorithm>
#include <csignal>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/config/state.h"
#include "platform/atomic_write.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"
#include "tests/support/temp_folder.h"

namespace qv::test {
namespace {

// Drawings and golden files lie side by side in this folder, which the QV_TEST_DATA_DIR macro
// names at compile time, so a case's name with .dxf or .cnc added reaches either.
std::string DataFile(const std::string& name) { return std::string(QV_TEST_DATA_DIR) + "/wizards/dxf/" + name; }

std::string ReadData(const std::string& name) {
    std::string bytes;
    // The read's result is dropped, so a golden file that cannot be read can show only as a
    // difference in ExpectGolden's comparison.
    ReadTextFile(DataFile(name), bytes);
    return bytes;
}

// QV_WRITE_GOLDEN=1 writes what the conversion made as the new golden file
// (to be read over before it is committed).
void ExpectGolden(const std::string& written, const std::string& name) {
    // Only the presence of the variable counts, so QV_WRITE_GOLDEN=0 rewrites the files too. The
    // write comes before the comparison, which then reads the new text back: a test run this way
    // passes on whatever the conversion made.
    if (std::getenv("QV_WRITE_GOLDEN")) AtomicWriteFile(DataFile(name), written);
    EXPECT_EQ(written, ReadData(name));
}

// gtest makes a new fixture for each test, but conversion_ is one object within a test. A test
// that converts in a loop and must start clean assigns a new DxfConversion first.
class DxfConversionTest : public ::testing::Test {
protected:
    DxfConversionTest() {
        // gParams is global and outlives a test. The reset comes first because it would otherwise
        // undo the lift height set after it; the 1 shows up in the programs as "G00 Z 1".
        ResetProgramState();
        gParams.ZStartPos = 1;
    }
    // Loads dxf/<name>.dxf, measures it as the import does and converts it
    // into the temporary folder; the file written.
    std::string Convert(const std::string& name, const DxfConversionSettings& settings) {
        // EXPECT is used here and not ASSERT, because gtest's ASSERT macros return without a value
        // and this helper must return a string. After a failed load it therefore goes on to
        // convert the empty drawing, and the test fails on both counts.
        DxfDrawing drawing;
        FileError error;
        EXPECT_TRUE(drawing.Load(DataFile(name + ".dxf"), &error)) << error.description;
        conversion_.ComputeDrawingExtents(drawing);
        EXPECT_TRUE(conversion_.ConvertDrawing(drawing, folder_.File("OUT.CNC"), settings, name + ".dxf", &error))
            << error.description;
        // Each call writes to the same OUT.CNC, so the text must be read before the next
        // conversion replaces it.
        return folder_.Read("OUT.CNC");
    }
    // Takes the conversion's message boxes in place of a real screen; tests read them back from
    // screen_.dialogs.
    RecordingScreen screen_;
    TempFolder folder_;
    DxfConversion conversion_;
};

// An entity with its first point, second point and radius.
DxfEntity E(const char* type, const char* layer, double x0 = 0, double y0 = 0, double x1 = 0, double y1 = 0,
            double radius = 0) {
    // Members not named here keep their defaults. For a CIRCLE or ARC the first point is the
    // centre: E("CIRCLE", "0", 5, 5, 0, 0, 1) is a circle of radius 1 about (5, 5), whose box runs
    // from 4 to 6 both ways.
    DxfEntity e;
    e.EntityType = type;
    e.LayerName = layer;
    e.x0 = x0, e.Y0 = y0, e.x1 = x1, e.y1 = y1, e.g40 = radius;
    return e;
}

// Angles are in degrees and the arc runs counter-clockwise from start to end, so 300 to 60 passes
// through 0, and equal angles mean the whole circle.
DxfEntity Arc(double cx, double cy, double r, double start, double end) {
    DxfEntity e = E("ARC", "0", cx, cy, 0, 0, r);
    e.g50 = start;
    e.g51 = end;
    return e;
}

// A LWPOLYLINE of (x, y, bulge) vertices with flags `g70`.
DxfEntity Polyline(std::vector<std::array<double, 3>> vertices, int32_t g70) {
    DxfEntity e = E("LWPOLYLINE", "0");
    // The bit of value 1 closes the polyline; other bits may be set beside it, as in 129 = 128 +
    // 1.
    e.g70 = g70;
    // The bulge of a vertex belongs to the segment that leaves it, so the last vertex's bulge
    // matters only when the polyline is closed.
    for (const auto& v : vertices) e.Vertexes.push_back({v[0], v[1], v[2]});
    return e;
}

// The values are depth, feed, Z moves and torch codes, in that order. Depth and feed are text, as
// typed into the window's boxes. The feed is written times ten, so "10" becomes "F 100".
DxfConversionSettings Mill() { return {".03", "10", true, false}; }
DxfConversionSettings Torch() { return {".03", "10", false, true}; }

// One row of the golden table. A drawing that is converted with both settings needs `golden` for
// the second, or both rows would be held against the same file: arc_from_origin with Torch() is
// compared with arc_from_origin_torch.cnc.
struct GoldenCase {
    const char* name;
    DxfConversionSettings settings;
    const char* why;
    const char* golden = nullptr;  // the golden file's name when not the drawing's
};

TEST_F(DxfConversionTest, DrawingsBecomeTheirGoldenPartPrograms) {
    const GoldenCase cases[] = {
        {"line", Mill(), "one line: header, tool 1, rapid, plunge with the feed, a cut without Y"},
        {"chained_lines", Mill(),
         "a chained line has no lift; an end at the tool, exactly or only near it, is where its cut starts"},
        {"polylines", Torch(), "a closed LWPOLYLINE returns to its first vertex; a POLYLINE's VERTEX records are "
                               "its points; torch codes only; the feed rides on the first cut"},
        {"arc", Mill(), "the rapid before an arc keeps its trailing points (X1. Y0.)"},
        {"arc_from_origin", Mill(), "the first arc starts where the tool is believed to be: a rapid to it all the same"},
        {"arc_from_origin", Torch(), "without Z moves a G01 of its own carries the feed before the first arc",
         "arc_from_origin_torch"},
        {"circle_from_0_5", Mill(), "reached from (0,5): starts at (4,5), J before I"},
        {"circle_from_origin", Mill(), "reached from (0,0): starts at the point nearest the origin"},
        {"points", Mill(), "points never plunge; each is a rapid of its own; no F word at all"},
        {"point_first", Mill(), "a point first leaves the feed to the plunge of the line after it"},
        {"torch_mix", Torch(), "the feed before the first circle; points after circles and arcs are rapids"},
        {"layers", Mill(),
         "layers 3, 3 give one change to tool 4, x gives tool 1, 9 and -1 keep the tool; the tool lifts for a change"},
        {"tool_changes", Mill(), "after a tool change the tool goes down again where the last entity ended"},
        {"points_after_cuts", Mill(), "the tool lifts before it goes to a point after a line and after a circle"},
        {"arc_reach", Mill(), "an arch: the set-position line is unchanged by the arc's top"},
        {"exponent", Mill(), "a circle whose start lies 0.00005 beside its centre: plain digits"},
        {"bulges", Mill(), "bulges become G03 and G02 arcs; a closing segment bends by the last vertex's bulge; "
                           "flag 129 is closed; the extents take in the arcs"},
        {"bulges", Torch(), "without Z moves the feed rides on the first straight cut, never on an arc",
         "bulges_torch"},
        {"mirrored", Mill(), "arcs, circles and polylines in a plane that faces down are cut where they lie"},
        {"near_starts", Mill(), "an arc, a circle and a bulge that start only near the tool: a short cut to the "
                                "start first, so that each block starts on the circle it ends on"},
        {"near_starts", Torch(), "the short cut carries the feed, with the torch on", "near_starts_torch"},
        {"sliver_arc", Mill(), "an arc whose written end is where the tool stands cuts nothing, unless it turns "
                               "nearly a whole turn"},
        {"sliver_on_axis", Mill(), "arcs of a sliver across an axis: their ends are the numbers of their starts, "
                                   "and no word reads -0"},
        {"sliver_on_axis", Torch(), "the same with the torch", "sliver_on_axis_torch"},
        {"hundreds", Mill(), "curves in the hundreds going on from the entity before: a single's digits are not "
                             "the words', and no cut moves nothing"},
        {"hundreds", Torch(), "the same with the torch", "hundreds_torch"},
    };
    for (const GoldenCase& c : cases) {
        // `why` goes into the trace, so a failing row reports the rule it stands for as well as
        // its drawing.
        SCOPED_TRACE(std::string(c.name) + ": " + c.why);
        // A new object for each row, so that lines, a pending feed or a tool position left by the
        // row before cannot shape this one's program.
        conversion_ = DxfConversion{};
        const std::string written = Convert(c.name, c.settings);
        ExpectGolden(written, std::string(c.golden ? c.golden : c.name) + ".cnc");
    }
}

// The drawing holds MTEXT, LINE, TEXT, INSERT, SPLINE, ARC and SPLINE. The second SPLINE adds no
// second entry to the box, and the LINE is missing from it because it was converted.
TEST_F(DxfConversionTest, EntitiesWithoutARuleAreNamedOnceAfterTheFileIsWritten) {
    const std::string written = Convert("unconverted", Mill());
    ExpectGolden(written, "unconverted.cnc");
    // One box covers the whole drawing. ASSERT stops the test here if there is none, since the
    // next line reads element 0.
    ASSERT_EQ(screen_.dialogs.Messages().size(), 1u);
    const RecordedBox box = screen_.dialogs.Messages()[0];
    EXPECT_EQ(box.title, "DXF Conversion Error");
    EXPECT_EQ(box.style, vbOKOnly + vbExclamation);
    // MTEXT first hides TEXT (the list is searched for the text anywhere);
    // the INSERT from the drawing is listed, the block's own LINE is not;
    // an arc of radius 0 has nothing to cut.
    EXPECT_EQ(box.text,
              "The following drawing entities were found in unconverted.dxf but were not able to be converted.  The "
              "resulting .CNC file may not be complete.\r\n\r\nMTEXT\r\nINSERT\r\nSPLINE\r\nARC\r\n\r\nTo insure that "
              "all drawing entities are converted, convert your drawing to only lines and arcs before saving it as a "
              ".DXF file.");
}

// The reverse order of the test above. TEXT is listed first; "MTEXT" is not found within "TEXT",
// so it is added as well; the second TEXT is found in the list and left out.
TEST_F(DxfConversionTest, TextBeforeMtextListsBoth) {
    DxfDrawing drawing;
    drawing.SetEntities({E("TEXT", "0"), E("MTEXT", "0"), E("TEXT", "0")});
    // Entities that cannot be converted do not make the conversion fail: it returns true and
    // reports them in the box.
    ASSERT_TRUE(conversion_.ConvertDrawing(drawing, folder_.File("OUT.CNC"), Mill(), "T.DXF"));
    ASSERT_EQ(screen_.dialogs.Messages().size(), 1u);
    EXPECT_NE(screen_.dialogs.Messages()[0].text.find("\r\n\r\nTEXT\r\nMTEXT\r\n\r\n"), std::string::npos);
}

// The feed times ten must fit a signed 16-bit number, -32768 to 32767. 3276.8 gives 32768 and
// -3276.9 gives -32769, each one step too far, while 1e300 is far outside any integer type.
TEST_F(DxfConversionTest, AFeedBeyondSixteenBitsIsRefusedBeforeAnyFileIsWritten) {
    DxfDrawing drawing;
    drawing.SetEntities({E("LINE", "0", 1, 1, 2, 1)});
    // First without a file at the target, where a refusal must not create one; the loop below
    // repeats it with a program already there, which must keep its bytes.
    EXPECT_FALSE(conversion_.ConvertDrawing(drawing, folder_.File("NEW.CNC"), {".03", "3276.8", true, false}, "T.DXF"));
    EXPECT_FALSE(FileExists(folder_.File("NEW.CNC"))) << "no file is made";
    folder_.Write("OUT.CNC", "old program\r\n");
    const char* feeds[] = {"3276.8", "-3276.9", "1e300"};
    for (const char* feed : feeds) {
        SCOPED_TRACE(feed);
        FileError error;
        EXPECT_FALSE(conversion_.ConvertDrawing(drawing, folder_.File("OUT.CNC"), {".03", feed, true, false}, "T.DXF",
                                                &error));
        // 6 is Visual Basic's error number for Overflow; the import window shows number and text
        // together in its error box.
        EXPECT_EQ(error.number, 6);
        EXPECT_EQ(error.description, "Overflow");
        EXPECT_EQ(folder_.Read("OUT.CNC"), "old program\r\n");
    }
    // The largest feed that fits is written.
    ASSERT_TRUE(conversion_.ConvertDrawing(drawing, folder_.File("OUT.CNC"), {".03", "3276.7", true, false}, "T.DXF"));
    // 3276.7 times ten is 32767, the top of the range.
    EXPECT_NE(folder_.Read("OUT.CNC").find(" F 32767\r\n"), std::string::npos);
}

// The conversion must not write straight over the target: if it did, a write that stops half-way
// would leave a cut-off program under the old name, which a machine could then run.
TEST_F(DxfConversionTest, AFailedWriteKeepsTheOldFileWhole) {
    DxfDrawing drawing;
    drawing.SetEntities({E("LINE", "0", 1, 1, 2, 1)});
    folder_.Write("OUT.CNC", "old program\r\n");
    // A file size limit makes the write fail half-way, for root as well.
    struct rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    struct rlimit small = old;
    // Only the soft limit is lowered, because an ordinary process may raise that again up to the
    // hard limit. The program's first line takes 37 bytes with its line end, so 40 bytes are used
    // up within the second line.
    small.rlim_cur = 40;
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the conversion can report.
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    FileError error;
    const bool written = conversion_.ConvertDrawing(drawing, folder_.File("OUT.CNC"), Mill(), "T.DXF", &error);
    // The limit holds for the whole process, gtest's own output files included, so it is put back
    // before anything is checked or printed.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    // Any number but 0 will do, as the test is about the old file and not about which error the
    // system gives.
    EXPECT_NE(error.number, 0);
    EXPECT_EQ(folder_.Read("OUT.CNC"), "old program\r\n");
}

// A layer's number plus one is the tool: layer 2 gives T3. 99999 and 1e30 do not fit 16 bits and
// must neither wrap round to some other tool nor stop the conversion.
TEST_F(DxfConversionTest, ALayerBeyondSixteenBitsKeepsTheToolInForce) {
    DxfDrawing drawing;
    drawing.SetEntities({E("LINE", "2", 0, 0, 1, 0), E("LINE", "99999", 1, 0, 1, 1), E("LINE", "1e30", 1, 1, 0, 1)});
    ASSERT_TRUE(conversion_.ConvertDrawing(drawing, folder_.File("OUT.CNC"), Mill(), "T.DXF"));
    // The whole program is compared, so a second M06 anywhere would show. Each line starts where
    // the one before ended, which is why three cuts follow each other with no lift or rapid
    // between them, each naming just the axis that moves.
    EXPECT_EQ(folder_.Read("OUT.CNC"),
              "G90   /-- Absolute Programming Mode\r\nG75   /-- Multiple Quadrant Arc Mode\r\n"
              "/G92 X0. Y0.   /-- Set current position.\r\nG00 Z 1\r\nM5   /-- Stop Spindle\r\n"
              "M06 T3   /-- Tool Change\r\nM3   /-- Start Spindle\r\nG00 X0.0 Y0.0\r\nG01 Z-.03 F 100\r\n"
              "G01 X1.0\r\nG01 Y1.0\r\nG01 X0.0\r\nM5\r\nM25\r\nM2\r\n");
}

TEST_F(DxfConversionTest, AClosedPolylineWithoutVerticesCutsNothing) {
    DxfDrawing drawing;
    DxfEntity square = E("LWPOLYLINE", "0");
    square.g70 = 1;
    square.Vertexes = {{5, 5}, {6, 5}};
    // Closing means returning to the first vertex, and this polyline has none to return to.
    DxfEntity empty = E("LWPOLYLINE", "0");
    empty.g70 = 1;
    drawing.SetEntities({square, empty});
    ASSERT_TRUE(conversion_.ConvertDrawing(drawing, folder_.File("OUT.CNC"), Mill(), "T.DXF"));
    // The text searched for ends with the M5 that begins the program's end, so it also shows that
    // nothing was written for the empty polyline after the closing cut.
    const std::string text = folder_.Read("OUT.CNC");
    // One closing cut back to (5, 5), none for the empty polyline.
    EXPECT_NE(text.find("G01 X6.0\r\nG01 X5.0\r\nM5\r\n"), std::string::npos) << text;
}

// ComputeDrawingExtents writes its box into the drawing's minx, maxx, miny and maxy, but keeps the
// old view of 0 to 100 when the box is flat or nothing was measured. A scale taken from a box
// without height would divide by zero.
TEST_F(DxfConversionTest, MeasuringSetsTheViewOnlyForAUsableBox) {
    struct Case {
        std::vector<DxfEntity> entities;
        // The expected box. For the arc from 300 to 60 degrees the ends lie at x = 0.5, so the 1
        // can come only from the point at 0 degrees. A bulge of 1 from (0, 0) to (2, 0) is a half
        // circle about (1, 0) with radius 1; running counter-clockwise it passes below, to y = -1.
        float minx, maxx, miny, maxy;
        const char* why;
    } cases[] = {
        {{E("LINE", "0", 0, 0, 10, 5)}, 0, 10, 0, 5, "a 10 by 5 line"},
        {{E("LINE", "0", 1, 1, 4, 1)}, 0, 100, 0, 100, "no height: the view keeps its extents"},
        {{E("CIRCLE", "0", 5, 5, 0, 0, 1)}, 4, 6, 4, 6, "a circle's whole box"},
        {{Arc(1, 1, 1, 0, 180), E("LINE", "0", 0, 0, 2, 0)}, 0, 2, 0, 2, "an arch reaches a radius above its ends"},
        {{Arc(0, 0, 1, 300, 60), E("LINE", "0", 0, -1, 0, 1)}, 0, 1, -1, 1,
         "an arc through 0 degrees reaches +X there"},
        {{Arc(0, 0, 2, 45, 45)}, -2, 2, -2, 2, "equal angles: a whole circle"},
        {{Polyline({{0, 0, 1}, {2, 0, 0}}, 0)}, 0, 2, -1, 0, "a bulge of 1: half a circle below the segment"},
        {{Polyline({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 1}}, 1)}, -1, 2, 0, 2,
         "the closing segment's half circle, from the last vertex's bulge"},
        {{Polyline({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 1}}, 0)}, 0, 2, 0, 2, "open: no closing segment"},
        {{E("TEXT", "0", 3, 3)}, 0, 100, 0, 100, "nothing measured"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A new drawing for each row, so that an unchanged view reads 0 to 100 and not the box of
        // the row before.
        DxfDrawing drawing;
        drawing.SetEntities(c.entities);
        conversion_.ComputeDrawingExtents(drawing);
        EXPECT_FLOAT_EQ(drawing.minx, c.minx);
        EXPECT_FLOAT_EQ(drawing.maxx, c.maxx);
        EXPECT_FLOAT_EQ(drawing.miny, c.miny);
        EXPECT_FLOAT_EQ(drawing.maxy, c.maxy);
    }
}

// Calls the cut writer directly, to pin down what it writes when the tool does not move.
TEST_F(DxfConversionTest, TheCutWriterNamesOnlyWhatChanges) {
    DxfDrawing drawing;
    // Converting the empty drawing gives the conversion its settings, here the feed of 100, and
    // leaves the tool at (0, 0). The program's fixed lines are then cleared away so that only the
    // three cuts remain.
    conversion_.ConvertDrawing(drawing, folder_.File("OUT.CNC"), Mill(), "T.DXF");
    conversion_.lines.clear();
    // With the feed pending, the first cut carries the F word and uses it up. A cut to where the
    // tool stands still writes a bare "G01", so leaving out empty cuts is the caller's work.
    conversion_.feedPending = true;
    conversion_.DXFGcut(0, 0);
    conversion_.DXFGcut(0, 0);
    conversion_.DXFGcut(0.5, 0);
    EXPECT_EQ(conversion_.lines, (std::vector<std::string>{"G01 F 100", "G01", "G01 X0.5"}));
}

// The tool stands near, not exactly at, one end of a line: that end is
// where the cut starts, and the line is cut whole to its other end.
TEST_F(DxfConversionTest, ALineIsCutWholeFromTheEndAtTheTool) {
    // The line before runs from (0, 0) to (1, 0), so the tool stands at (1, 0) when `second`
    // begins. A distance of 0.0003 still counts as being there. With ends at 1.0004 and 0.9999
    // both are near, 0.0004 and 0.0001 away, and the cut goes to the farther one, X1.0004.
    struct Case {
        DxfEntity second;
        const char* cut;
        const char* why;
    } cases[] = {
        {E("LINE", "0", 2, 2, 1, 0), "G01 X2.0 Y2.0", "the end exactly at the tool: cut backwards"},
        {E("LINE", "0", 5, 5, 1.0003, 0), "G01 X5.0 Y5.0", "the end only near the tool: cut backwards"},
        {E("LINE", "0", 1.0003, 0, 5, 5), "G01 X5.0 Y5.0", "the start near the tool: cut forwards"},
        {E("LINE", "0", 1.0004, 0, 0.9999, 0), "G01 X1.0004", "both ends near: to the farther, the start"},
        {E("LINE", "0", 0.9999, 0, 1.0004, 0), "G01 X1.0004", "both ends near: to the farther, the end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        DxfDrawing drawing;
        drawing.SetEntities({E("LINE", "0", 0, 0, 1, 0), c.second});
        ASSERT_TRUE(conversion_.ConvertDrawing(drawing, folder_.File("OUT.CNC"), Mill(), "T.DXF"));
        const std::vector<std::string>& lines = conversion_.lines;
        // Nine lines come before the first cut: two modes, the set-position line, the lift, three
        // for the tool change, the rapid and the plunge. Two cuts and the closing M5, M25 and M2
        // make 14. A lift or rapid between the cuts would raise the count and shift the indexes
        // used below.
        ASSERT_EQ(lines.size(), 14u) << "no lift and no rapid between the lines";
        EXPECT_EQ(lines[9], "G01 X1.0");
        EXPECT_EQ(lines[10], c.cut);
    }
}

// The block reader takes an "E" for a word of its own: every number of the
// file is written in plain digits, whatever its size.
TEST_F(DxfConversionTest, NumbersAreWrittenInPlainDigits) {
    struct Case {
        DxfConversionSettings settings;
        // Goes into gParams.ZStartPos, the height of the "G00 Z" lift.
        float lift;
        DxfEntity entity;
        std::vector<std::string> expected;  // lines of the file, in order
        const char* why;
    } cases[] = {
        {{".00005", "10", true, false}, 0.00001f, E("LINE", "0", 1, 1, 2, 1),
         {"G00 Z .00001", "G00 X1.0 Y1.0", "G01 Z-.00005 F 100"}, "a depth and a lift below 0.0001"},
        {{"12345678", "10", true, false}, 20000000, E("LINE", "0", 1, 1, 2, 1),
         {"G00 Z 20000000", "G01 Z-12345680 F 100"}, "a depth and a lift of 10,000,000 and more"},
        {Mill(), 1, E("CIRCLE", "0", 0.00025, 5, 0, 0, 1),
         {"G00 X0.0002 Y4", "G02 X0.0002 Y4 J1 I0.00005"}, "a circle's offset below 0.0001"},
        {Mill(), 1, E("CIRCLE", "0", 20000000, 0, 0, 0, 1), {"G00 X20000000 Y0", "G02 X20000000 Y0 J0 I1"},
         "a circle beyond 10,000,000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        gParams.ZStartPos = c.lift;
        conversion_ = DxfConversion{};
        DxfDrawing drawing;
        drawing.SetEntities({c.entity});
        ASSERT_TRUE(conversion_.ConvertDrawing(drawing, folder_.File("OUT.CNC"), c.settings, "T.DXF"));
        auto at = conversion_.lines.begin();
        for (const std::string& line : c.expected) {
            // Each search starts at the line found last, so the expected lines must come in this
            // order, though others may stand between them. After a miss `at` is the end, and the
            // searches that follow miss too without running past it.
            at = std::find(at, conversion_.lines.end(), line);
            EXPECT_NE(at, conversion_.lines.end()) << line << " in\n" << folder_.Read("OUT.CNC");
        }
        // C and C++ number formatting puts a sign after the exponent's E, so looking for "E+" and
        // "E-" finds an exponent without tripping over a capital E in a line's remark.
        for (const std::string& line : conversion_.lines) EXPECT_EQ(line.find("E+"), std::string::npos) << line;
        for (const std::string& line : conversion_.lines) EXPECT_EQ(line.find("E-"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace qv::test
