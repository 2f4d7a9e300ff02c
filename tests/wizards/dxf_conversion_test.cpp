// The DXF drawings under dxf/ become the part programs beside them; the
// conversion's refusals and write failures leave no partial file.
#include "app/wizards/dxf/dxf_conversion.h"

#include <sys/resource.h>

#include <csignal>

#include <cstdlib>
#include <string>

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

std::string DataFile(const std::string& name) { return std::string(QV_TEST_DATA_DIR) + "/wizards/dxf/" + name; }

std::string ReadData(const std::string& name) {
    std::string bytes;
    ReadTextFile(DataFile(name), bytes);
    return bytes;
}

// QV_WRITE_GOLDEN=1 writes what the conversion made as the new golden file
// (to be read over before it is committed).
void ExpectGolden(const std::string& written, const std::string& name) {
    if (std::getenv("QV_WRITE_GOLDEN")) AtomicWriteFile(DataFile(name), written);
    EXPECT_EQ(written, ReadData(name));
}

class DxfConversionTest : public ::testing::Test {
protected:
    DxfConversionTest() {
        ResetProgramState();
        gParams.ZStartPos = 1;
    }
    // Loads dxf/<name>.dxf, measures it as the import does and converts it
    // into the temporary folder; the file written.
    std::string Convert(const std::string& name, const DxfConversionSettings& settings) {
        DxfDrawing drawing;
        FileError error;
        EXPECT_TRUE(drawing.Load(DataFile(name + ".dxf"), &error)) << error.description;
        conversion_.ComputeDrawingExtents(drawing);
        EXPECT_TRUE(conversion_.ConvertDrawing(drawing, folder_.File("OUT.CNC"), settings, name + ".dxf", &error))
            << error.description;
        return folder_.Read("OUT.CNC");
    }
    RecordingScreen screen_;
    TempFolder folder_;
    DxfConversion conversion_;
};

// An entity with its first point, second point and radius.
DxfEntity E(const char* type, const char* layer, double x0 = 0, double y0 = 0, double x1 = 0, double y1 = 0,
            double radius = 0) {
    DxfEntity e;
    e.EntityType = type;
    e.LayerName = layer;
    e.x0 = x0, e.Y0 = y0, e.x1 = x1, e.y1 = y1, e.g40 = radius;
    return e;
}

DxfConversionSettings Mill() { return {".03", "10", true, false}; }
DxfConversionSettings Torch() { return {".03", "10", false, true}; }

struct GoldenCase {
    const char* name;
    DxfConversionSettings settings;
    const char* why;
};

TEST_F(DxfConversionTest, DrawingsBecomeTheirGoldenPartPrograms) {
    const GoldenCase cases[] = {
        {"line", Mill(), "one line: header, tool 1, rapid, plunge with the feed, a cut without Y"},
        {"chained_lines", Mill(),
         "a chained line has no lift; an end exactly at the tool is cut backwards; an end only near it forwards"},
        {"polylines", Torch(), "a closed LWPOLYLINE returns to its first vertex; a POLYLINE's VERTEX records are "
                               "its points; torch codes only; the feed rides on the first cut"},
        {"arc", Mill(), "the rapid before an arc keeps its trailing points (X1. Y0.)"},
        {"circle_from_0_5", Mill(), "reached from (0,5): starts at (4,5), J before I"},
        {"circle_from_origin", Mill(), "reached from (0,0): starts at the point nearest the origin"},
        {"points", Mill(), "points never plunge; later ones are continuation lines; no F word at all"},
        {"layers", Mill(), "layers 3, 3 give one change to tool 4, x gives tool 1, 9 and -1 keep the tool"},
    };
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.why);
        conversion_ = DxfConversion{};
        const std::string written = Convert(c.name, c.settings);
        ExpectGolden(written, std::string(c.name) + ".cnc");
    }
}

TEST_F(DxfConversionTest, EntitiesWithoutARuleAreNamedOnceAfterTheFileIsWritten) {
    const std::string written = Convert("unconverted", Mill());
    ExpectGolden(written, "unconverted.cnc");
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

TEST_F(DxfConversionTest, TextBeforeMtextListsBoth) {
    DxfDrawing drawing;
    drawing.SetEntities({E("TEXT", "0"), E("MTEXT", "0"), E("TEXT", "0")});
    ASSERT_TRUE(conversion_.ConvertDrawing(drawing, folder_.File("OUT.CNC"), Mill(), "T.DXF"));
    ASSERT_EQ(screen_.dialogs.Messages().size(), 1u);
    EXPECT_NE(screen_.dialogs.Messages()[0].text.find("\r\n\r\nTEXT\r\nMTEXT\r\n\r\n"), std::string::npos);
}

TEST_F(DxfConversionTest, AFeedBeyondSixteenBitsIsRefusedBeforeAnyFileIsWritten) {
    DxfDrawing drawing;
    drawing.SetEntities({E("LINE", "0", 1, 1, 2, 1)});
    EXPECT_FALSE(conversion_.ConvertDrawing(drawing, folder_.File("NEW.CNC"), {".03", "3276.8", true, false}, "T.DXF"));
    EXPECT_FALSE(FileExists(folder_.File("NEW.CNC"))) << "no file is made";
    folder_.Write("OUT.CNC", "old program\r\n");
    const char* feeds[] = {"3276.8", "-3276.9", "1e300"};
    for (const char* feed : feeds) {
        SCOPED_TRACE(feed);
        FileError error;
        EXPECT_FALSE(conversion_.ConvertDrawing(drawing, folder_.File("OUT.CNC"), {".03", feed, true, false}, "T.DXF",
                                                &error));
        EXPECT_EQ(error.number, 6);
        EXPECT_EQ(error.description, "Overflow");
        EXPECT_EQ(folder_.Read("OUT.CNC"), "old program\r\n");
    }
    // The largest feed that fits is written.
    ASSERT_TRUE(conversion_.ConvertDrawing(drawing, folder_.File("OUT.CNC"), {".03", "3276.7", true, false}, "T.DXF"));
    EXPECT_NE(folder_.Read("OUT.CNC").find(" F 32767\r\n"), std::string::npos);
}

TEST_F(DxfConversionTest, AFailedWriteKeepsTheOldFileWhole) {
    DxfDrawing drawing;
    drawing.SetEntities({E("LINE", "0", 1, 1, 2, 1)});
    folder_.Write("OUT.CNC", "old program\r\n");
    // A file size limit makes the write fail half-way, for root as well.
    struct rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    struct rlimit small = old;
    small.rlim_cur = 40;
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    FileError error;
    const bool written = conversion_.ConvertDrawing(drawing, folder_.File("OUT.CNC"), Mill(), "T.DXF", &error);
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_NE(error.number, 0);
    EXPECT_EQ(folder_.Read("OUT.CNC"), "old program\r\n");
}

TEST_F(DxfConversionTest, ALayerBeyondSixteenBitsKeepsTheToolInForce) {
    DxfDrawing drawing;
    drawing.SetEntities({E("LINE", "2", 0, 0, 1, 0), E("LINE", "99999", 1, 0, 1, 1), E("LINE", "1e30", 1, 1, 0, 1)});
    ASSERT_TRUE(conversion_.ConvertDrawing(drawing, folder_.File("OUT.CNC"), Mill(), "T.DXF"));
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
    DxfEntity empty = E("LWPOLYLINE", "0");
    empty.g70 = 1;
    drawing.SetEntities({square, empty});
    ASSERT_TRUE(conversion_.ConvertDrawing(drawing, folder_.File("OUT.CNC"), Mill(), "T.DXF"));
    const std::string text = folder_.Read("OUT.CNC");
    // One closing cut back to (5, 5), none for the empty polyline.
    EXPECT_NE(text.find("G01 X6.0\r\nG01 X5.0\r\nM5\r\n"), std::string::npos) << text;
}

TEST_F(DxfConversionTest, MeasuringSetsTheViewOnlyForAUsableBox) {
    struct Case {
        std::vector<DxfEntity> entities;
        float minx, maxx, miny, maxy;
        const char* why;
    } cases[] = {
        {{E("LINE", "0", 0, 0, 10, 5)}, 0, 10, 0, 5, "a 10 by 5 line"},
        {{E("LINE", "0", 1, 1, 4, 1)}, 0, 100, 0, 100, "no height: the view keeps its extents"},
        {{E("CIRCLE", "0", 5, 5, 0, 0, 1)}, 4.2928934f, 5, 4.2928934f, 5,
         "a circle is measured at its centre and its point towards the origin"},
        {{E("TEXT", "0", 3, 3)}, 0, 100, 0, 100, "nothing measured"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        DxfDrawing drawing;
        drawing.SetEntities(c.entities);
        conversion_.ComputeDrawingExtents(drawing);
        EXPECT_FLOAT_EQ(drawing.minx, c.minx);
        EXPECT_FLOAT_EQ(drawing.maxx, c.maxx);
        EXPECT_FLOAT_EQ(drawing.miny, c.miny);
        EXPECT_FLOAT_EQ(drawing.maxy, c.maxy);
    }
}

TEST_F(DxfConversionTest, TheCutWriterNamesOnlyWhatChanges) {
    DxfDrawing drawing;
    conversion_.ConvertDrawing(drawing, folder_.File("OUT.CNC"), Mill(), "T.DXF");
    conversion_.lines.clear();
    conversion_.feedPending = true;
    conversion_.DXFGcut(0, 0);
    conversion_.DXFGcut(0, 0);
    conversion_.DXFGcut(0.5, 0);
    EXPECT_EQ(conversion_.lines, (std::vector<std::string>{"G01 F 100", "G01", "G01 X0.5"}));
}

}  // namespace
}  // namespace qv::test
