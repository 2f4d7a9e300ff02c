// The DXF reader: what it lists, and the files it refuses whole.
#include "app/wizards/dxf/dxf_drawing.h"

#include <clocale>
#include <cstdio>
#include <locale.h>
#include <cstdlib>
#include <locale>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/config/state.h"
#include "app/wizards/dxf/dxf_conversion.h"
#include "platform/text_file.h"
#include "tests/support/comma_locale.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"
#include "tests/support/temp_folder.h"

namespace qv::test {
namespace {

std::string DataFile(const std::string& name) { return std::string(QV_TEST_DATA_DIR) + "/wizards/dxf/" + name; }

// A DXF file is a run of line pairs, a group code and then its value, so the arguments alternate:
// {"0", "SECTION"} becomes "0\r\nSECTION\r\n". An odd number of them would turn every later value
// into a code.
std::string Pairs(std::initializer_list<const char*> lines) {
    std::string out;
    for (const char* l : lines) out += std::string(l) + "\r\n";
    return out;
}

// An ENTITIES section holding `body`, and the end of the file.
std::string Entities(const std::string& body) {
    // `body` must be made of whole pairs, for the same reason.
    return Pairs({"0", "SECTION", "2", "ENTITIES"}) + body + Pairs({"0", "ENDSEC", "0", "EOF"});
}

// A line on layer 0 from (1, 2) to (3, 4). Its four different coordinates show a mix-up of
// members, and its x1 of 3 marks it as the earlier drawing in the test of bad files.
const std::string kLine = Pairs({"0", "LINE", "8", "0", "10", "1", "20", "2", "11", "3", "21", "4"});

TEST(DxfDrawingTest, ListsEveryEntityOfTheEntitiesSectionByItsName) {
    DxfDrawing drawing;
    FileError error;
    ASSERT_TRUE(drawing.Load(DataFile("unconverted.dxf"), &error)) << error.description;
    std::vector<std::string> types;
    for (const DxfEntity& e : drawing.Entities()) types.push_back(e.EntityType);
    // The block definition's LINE is not listed; its INSERT is.
    EXPECT_EQ(types, (std::vector<std::string>{"MTEXT", "LINE", "TEXT", "INSERT", "SPLINE", "ARC", "SPLINE"}));

    // Loaded into the same object, so the count of 2 also shows that a load replaces the entities
    // listed before and does not add to them.
    ASSERT_TRUE(drawing.Load(DataFile("polylines.dxf"), &error)) << error.description;
    ASSERT_EQ(drawing.Entities().size(), 2u) << "VERTEX and SEQEND belong to their POLYLINE";
    const DxfEntity& lw = drawing.Entities()[0];
    EXPECT_EQ(lw.g70, 1);
    ASSERT_EQ(lw.Vertexes.size(), 4u);
    EXPECT_EQ(lw.Vertexes[2].x0, 2);
    EXPECT_EQ(lw.Vertexes[2].Y0, 1);
    // The older POLYLINE has no points of its own in the file; they are gathered from the VERTEX
    // records that follow it, up to SEQEND, into the same Vertexes list that a LWPOLYLINE fills.
    const DxfEntity& old = drawing.Entities()[1];
    EXPECT_EQ(old.EntityType, "POLYLINE");
    ASSERT_EQ(old.Vertexes.size(), 3u);
    EXPECT_EQ(old.Vertexes[1].x0, 4);
    EXPECT_EQ(old.Vertexes[2].Y0, 5);
}

// Bulges are read per vertex, of a LWPOLYLINE and of a POLYLINE's VERTEX
// records alike (drawing written by ezdxf).
TEST(DxfDrawingTest, ReadsTheBulgeOfEveryVertex) {
    DxfDrawing drawing;
    FileError error;
    ASSERT_TRUE(drawing.Load(DataFile("bulges.dxf"), &error)) << error.description;
    ASSERT_EQ(drawing.Entities().size(), 3u);
    auto bulges = [](const DxfEntity& e) {
        std::vector<double> out;
        for (const DxfVertex& v : e.Vertexes) out.push_back(v.g42);
        return out;
    };
    // This polyline is closed, so the last vertex's bulge of 1 is in use: it bends the segment
    // back to the first vertex.
    EXPECT_EQ(bulges(drawing.Entities()[0]), (std::vector<double>{0, 1, 0, 1}));
    EXPECT_TRUE(IsClosedPolyline(drawing.Entities()[0]));
    // 129 is 128 + 1. IsClosedPolyline must test the bit of value 1, as a comparison with 1 would
    // take this polyline for an open one.
    EXPECT_EQ(drawing.Entities()[1].g70, 129);
    EXPECT_TRUE(IsClosedPolyline(drawing.Entities()[1]));
    // A bulge is the tangent of a quarter of the arc's angle, negative for clockwise. Here tan(90
    // / 4 degrees) = 0.41421356, a quarter circle to the right; the file holds it rounded, hence
    // the tolerance.
    EXPECT_NEAR(drawing.Entities()[1].Vertexes[0].g42, -0.41421356, 1e-8);
    EXPECT_EQ(drawing.Entities()[2].EntityType, "POLYLINE");
    EXPECT_EQ(bulges(drawing.Entities()[2]), (std::vector<double>{1, -1, 0}));
    EXPECT_FALSE(IsClosedPolyline(drawing.Entities()[2]));
}

// Entities in a plane that faces down (extrusion 0,0,-1; drawing written by
// ezdxf) are listed in world coordinates; a LINE's points are world points.
TEST(DxfDrawingTest, MirroredEntitiesAreListedInWorldCoordinates) {
    DxfDrawing drawing;
    FileError error;
    ASSERT_TRUE(drawing.Load(DataFile("mirrored.dxf"), &error)) << error.description;
    ASSERT_EQ(drawing.Entities().size(), 5u);
    // Seen from below, x changes its sign and the sense of turning is reversed, so the two angles
    // also change places. The file's arc about (2, 1) from 0 to 90 degrees becomes one about (-2,
    // 1) from 180 - 90 = 90 to 180 - 0 = 180, again counter-clockwise.
    const DxfEntity& arc = drawing.Entities()[0];
    EXPECT_EQ(arc.x0, -2);
    EXPECT_EQ(arc.Y0, 1);
    EXPECT_EQ(arc.g50, 90) << "180 less the end angle";
    EXPECT_EQ(arc.g51, 180) << "180 less the start angle";
    // The extrusion is set to face up once the entity has been turned over, so whoever reads the
    // entity later has no reason to mirror it again.
    EXPECT_EQ(arc.g230, 1);
    EXPECT_EQ(drawing.Entities()[1].x0, -5);
    const DxfEntity& lw = drawing.Entities()[2];
    ASSERT_EQ(lw.Vertexes.size(), 3u);
    EXPECT_EQ(lw.Vertexes[0].x0, -1);
    EXPECT_EQ(lw.Vertexes[0].Y0, 3);
    // A mirrored arc bends to the other side of its segment, so the bulge changes sign along with
    // x.
    EXPECT_EQ(lw.Vertexes[0].g42, -0.5) << "turned the other way";
    EXPECT_EQ(lw.Vertexes[2].x0, -3);
    const DxfEntity& old = drawing.Entities()[3];
    ASSERT_EQ(old.Vertexes.size(), 2u);
    EXPECT_EQ(old.Vertexes[0].x0, -6);
    EXPECT_EQ(old.Vertexes[0].g42, 1);
    const DxfEntity& line = drawing.Entities()[4];
    // The LINE keeps the coordinates of the file; mirroring it like the others would move it to
    // the wrong side of the drawing.
    EXPECT_EQ(line.x0, -1);
    EXPECT_EQ(line.x1, -4);

    // A 3-D polyline's vertices are world points whatever its extrusion.
    ASSERT_TRUE(drawing.LoadBytes(Entities(Pairs({"0", "POLYLINE", "8", "0", "70", "8", "230", "-1", "0", "VERTEX",
                                                  "10", "1", "20", "2", "42", "0.5", "0", "SEQEND"}))));
    // Flag 8 marks the 3-D polyline. Had the -1 in group 230 been applied, x would read -1 and the
    // bulge -0.5.
    EXPECT_EQ(drawing.Entities()[0].Vertexes[0].x0, 1);
    EXPECT_EQ(drawing.Entities()[0].Vertexes[0].g42, 0.5);
}

TEST(DxfDrawingTest, ReadsTheMembersOfALine) {
    DxfDrawing drawing;
    // LoadBytes takes the file's contents from memory, so a test can spell out a drawing without a
    // file on disk. Groups 10 and 20 are the first point, 11 and 21 the second.
    ASSERT_TRUE(drawing.LoadBytes(Entities(kLine)));
    ASSERT_EQ(drawing.Entities().size(), 1u);
    const DxfEntity& e = drawing.Entities()[0];
    EXPECT_EQ(e.LayerName, "0");
    EXPECT_EQ(e.x0, 1);
    EXPECT_EQ(e.Y0, 2);
    EXPECT_EQ(e.x1, 3);
    EXPECT_EQ(e.y1, 4);
}

TEST(DxfDrawingTest, BadFilesAreRefusedWholeAndTheDrawingStays) {
    struct Case {
        // The file's contents. The cut at 60 bytes falls after the second point's x and before its
        // y. The binary row gives its length of 8 outright, because a string made from the bare
        // literal would end at its first zero byte.
        std::string bytes;
        // False means the whole file is refused, even when just one value in it is bad: a drawing
        // with an entity quietly left out could be cut without anyone noticing.
        bool ok;
        const char* why;
    } cases[] = {
        {"", false, "empty"},
        {"this is not a drawing\r\nat all\r\n", false, "junk: no group code"},
        {Entities(kLine).substr(0, 60), false, "truncated inside the entity"},
        {Pairs({"0", "SECTION", "2", "ENTITIES"}) + kLine, false, "no EOF record"},
        {Entities(kLine).substr(0, Entities(kLine).size() - 2), true,
         "no line end after EOF"},
        {Entities(Pairs({"0", "LWPOLYLINE", "8", "0", "90", "2000000000", "70", "1", "10", "0", "20", "0"})), true,
         "a vertex count of 2e9 is not believed"},
        {Entities(Pairs({"0", "LWPOLYLINE", "8", "0", "90", "2e9", "10", "0", "20", "0"})), true,
         "nor one written as 2e9"},
        {Entities(Pairs({"0", "LINE", "10", "nan", "20", "0"})), false, "NaN"},
        {Entities(Pairs({"0", "LINE", "10", "inf", "20", "0"})), false, "infinity"},
        {Entities(Pairs({"0", "CIRCLE", "10", "0", "20", "0", "40", "1e308"})), false, "a radius of 1e308"},
        {Entities(Pairs({"0", "LINE", "10", "1e999", "20", "0"})), false, "beyond the double range"},
        {Entities(Pairs({"0", "LINE", "10", "one", "20", "0"})), false, "text for a number"},
        {Entities(Pairs({"0", "LINE", "10", "1,5", "20", "0"})), false, "a decimal comma"},
        {Entities(Pairs({"0", "LINE", "70", "x"})), false, "text for a flag"},
        {Entities(Pairs({"0", "LINE", "8", "0", "10", " 1.5 ", "20", "-2.25E+1"})), true,
         "blanks around a number and an exponent"},
        {Entities(Pairs({"0", "LINE", "1", std::string(9000, 'x').c_str()})), false, "a line too long to be a value"},
        {std::string("\0\x01\x02\xff\r\n\0\0", 8), false, "binary"},
        {Entities(Pairs({"0", "INSERT", "8", "0", "2", "BLK", "10", "1", "20", "1"})), true, "an INSERT is listed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        DxfDrawing drawing;
        // A good drawing goes in first, so that each refusal has something it could spoil.
        ASSERT_TRUE(drawing.LoadBytes(Entities(kLine)));
        FileError error;
        EXPECT_EQ(drawing.LoadBytes(c.bytes, &error), c.ok) << error.description;
        if (!c.ok) {
            EXPECT_EQ(error.number, 321);
            // Searching backwards from position 0 can match only at the start, so this asks
            // whether the description begins with that text.
            EXPECT_EQ(error.description.rfind("Invalid file format: ", 0), 0u) << error.description;
            ASSERT_EQ(drawing.Entities().size(), 1u);
            EXPECT_EQ(drawing.Entities()[0].x1, 3) << "the drawing loaded before stays";
        }
    }
}

TEST(DxfDrawingTest, AMissingFileIsFileNotFound) {
    DxfDrawing drawing;
    FileError error;
    EXPECT_FALSE(drawing.Load("/nonexistent/folder/a.dxf", &error));
    // 53 is Visual Basic's File not found, kept apart from 321, the number for a file that was
    // read and refused.
    EXPECT_EQ(error.number, 53);
}

// Zoom starts at 1: one step in gives 2, two steps out give 0.5, and each of the three asks for a
// redraw. From 0.5, eleven steps reach 1024; the rest of the 40 must stay there.
TEST(DxfDrawingTest, ZoomStepsDoubleAndHalveWithinBoundsAndRedraw) {
    DxfDrawing drawing;
    drawing.ZoomIn();
    EXPECT_EQ(drawing.zoom, 2);
    drawing.ZoomOut();
    drawing.ZoomOut();
    EXPECT_EQ(drawing.zoom, 0.5);
    EXPECT_EQ(drawing.redraws, 3);
    for (int i = 0; i < 40; ++i) drawing.ZoomIn();
    EXPECT_EQ(drawing.zoom, 1024);
    EXPECT_EQ(drawing.minx, 0) << "zooming leaves the extents";
    EXPECT_EQ(drawing.maxx, 100);
}

// Under a German locale ("," as decimal separator) the drawing reads and
// converts exactly as under English settings.
TEST(DxfDrawingTest, ACommaLocaleChangesNothing) {
    TempFolder folder;
    CommaLocale german;
    // The locale may not be installed on the machine, and without it the test has nothing to show,
    // so it is skipped and does not fail.
    if (!german.Loaded()) { GTEST_SKIP() << german.Why(); }
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
    char formatted[16];
    // Checks that printf formatting really writes a comma now. If the locale had not taken hold,
    // the comparisons below would pass without testing anything.
    std::snprintf(formatted, sizeof formatted, "%.1f", 1.5);
    ASSERT_EQ(std::string(formatted), "1,5");

    ResetProgramState();
    // The golden files were made with this lift height and with the depth and feed given below, so
    // any other value here would make them differ for reasons that have nothing to do with the
    // locale.
    gParams.ZStartPos = 1;
    RecordingScreen screen;
    std::string written, golden;
    for (const char* name : {"circle_from_origin", "arc", "chained_lines"}) {
        SCOPED_TRACE(name);
        DxfDrawing drawing;
        DxfConversion conversion;
        ASSERT_TRUE(drawing.Load(DataFile(std::string(name) + ".dxf")));
        conversion.ComputeDrawingExtents(drawing);
        ASSERT_TRUE(conversion.ConvertDrawing(drawing, folder.File("OUT.CNC"), {".03", "10", true, false}, "X.DXF"));
        ReadTextFile(folder.File("OUT.CNC"), written);
        ReadTextFile(DataFile(std::string(name) + ".cnc"), golden);
        // A number read by locale rules would stop at the point, and one written by them would
        // hold a comma; a byte-for-byte comparison shows either.
        EXPECT_EQ(written, golden);
    }
}

}  // namespace
}  // namespace qv::test
