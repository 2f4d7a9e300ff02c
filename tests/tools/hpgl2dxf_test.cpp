// hpgl2dxf, run as the program starts it: plot files become the golden
// drawings beside them, read back alike by our reader and by ezdxf; bad
// plots end with a non-zero status and no file.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/vb/vb.h"
#include "app/wizards/dxf/dxf_drawing.h"
#include "app/wizards/hpgl/preprocess_plt.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "tests/support/recording_screen.h"
#include "tests/support/temp_folder.h"
#include "tests/tools/run_program.h"

namespace qv::test {
namespace {

// Each test writes a plot into its own temporary folder, runs the converter there as a child
// process with bare file names, and judges it by exit status, printed text and the drawing left
// behind. Drawings are compared either as whole text with a golden file or through OurListing,
// which turns entities into lines with six decimals. Two tests first pass the plot through
// PreprocessPlt and convert its work file instead. Files stay in the folder between the cases of a
// loop, so a case that depends on an absent or known output has to set that up before it runs the
// converter.
std::string DataFile(const std::string& name) { return std::string(QV_TEST_DATA_DIR) + "/tools/" + name; }

// Fixed notation with six decimals makes two listings comparable as text. A tiny negative such as
// -0.0000001 prints as -0.000000, which would differ from 0.000000 though both mean zero, so the
// sign is dropped there.
std::string Six(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.6f", v);
    return std::string(buffer) == "-0.000000" ? "0.000000" : buffer;
}

// The drawing as our own reader lists it, in the listing script's form.
std::string OurListing(const std::string& path) {
    // A drawing that does not load yields its error as the listing. That text can equal neither a
    // list of entities nor the empty string, so the comparison fails and shows the reason.
    DxfDrawing drawing;
    FileError error;
    if (!drawing.Load(path, &error)) return "refused: " + error.description;
    std::string out;
    // Entities are listed in the order the reader holds them, so a comparison also checks the
    // drawing order.
    for (const DxfEntity& e : drawing.Entities()) {
        out += e.EntityType + " " + e.LayerName + " " + Six(e.x0) + " " + Six(e.Y0);
        if (e.EntityType == "LINE") out += " " + Six(e.x1) + " " + Six(e.y1);
        // Whatever is not a LINE has no end point here and lists group 40, in DXF the radius of a
        // circle or an arc. An ARC then adds groups 50 and 51, its start and end angles in
        // degrees.
        if (e.EntityType != "LINE") out += " " + Six(e.g40);
        if (e.EntityType == "ARC") out += " " + Six(e.g50) + " " + Six(e.g51);
        out += "\n";
    }
    return out;
}

class Hpgl2DxfTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so no test sees another's files, while
    // the cases inside one test share the folder.
    TempFolder folder_{false};
};

TEST_F(Hpgl2DxfTest, PlotsBecomeTheirGoldenDrawingsThatEzdxfReadsAlike) {
    // Only status 0 means that the module can be imported. A Python that lacks it and a machine
    // without Python both give another status, and either just leaves out the second reading.
    const bool ezdxf = RunProgram("/usr/bin/python3", {"-c", "import ezdxf"}, folder_.Path()) == 0;
    struct Case {
        const char* name;
        const char* why;
    } cases[] = {
        {"square", "PU and PD through every pair"},
        {"relative", "PR moves relative to the pen"},
        {"pens", "SP n draws on layer n-1, SP0 draws nothing"},
        {"dot", "a pen-down that draws nothing leaves a zero-length line"},
        {"circle", "CI around the pen"},
        {"arc", "AA counter-clockwise, AR with a negative sweep has its angles swapped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.why);
        // The output name ends in upper-case .DXF and is read back under that same name, while the
        // golden file ends in lower-case .dxf.
        const std::string plt = std::string(c.name) + ".plt", dxf = std::string(c.name) + ".DXF";
        std::string bytes;
        ReadTextFile(DataFile("hpgl/" + plt), bytes);
        // The plot is copied in because the child starts with this folder as its current directory
        // and gets a bare file name.
        folder_.Write(plt, bytes);
        ASSERT_EQ(RunProgram(QV_HPGL2DXF, {plt, dxf}, folder_.Path()), 0);
        std::string golden;
        ReadTextFile(DataFile("hpgl/" + std::string(c.name) + ".dxf"), golden);
        // The whole text is compared, so a change in number format or in the order of groups fails
        // here even if the geometry stays the same.
        EXPECT_EQ(folder_.Read(dxf), golden);
        if (!ezdxf) continue;
        std::string theirs;
        // RunProgram collects standard error together with standard output, so a warning printed
        // by Python would also land in this listing and make it differ.
        ASSERT_EQ(RunProgram("/usr/bin/python3", {DataFile("ezdxf_listing.py"), folder_.File(dxf)}, folder_.Path(), {},
                      &theirs),
                  0);
        EXPECT_EQ(OurListing(folder_.File(dxf)), theirs);
    }
    // GTEST_SKIP returns from the test, so it stands after the loop, where all goldens have been
    // compared. A mismatch recorded before it still makes the test fail.
    if (!ezdxf) { GTEST_SKIP() << "python3-ezdxf is not installed: the goldens were checked, not read back by ezdxf"; }
}

// The plotter unit is 0.025 mm, so PD40,0 draws 40 * 0.025 = 1 mm, and in inches 40 / 1016 =
// 0.039370. RunProgram puts the added words ahead of the inherited environment.
TEST_F(Hpgl2DxfTest, MillimetresWhenTheUnitsSaySo) {
    folder_.Write("a.plt", "IN;SP1;PU0,0;PD40,0;");
    ASSERT_EQ(RunProgram(QV_HPGL2DXF, {"a.plt", "a.dxf"}, folder_.Path(), {"QVKWN_UNITS=M"}), 0);
    EXPECT_EQ(OurListing(folder_.File("a.dxf")), "LINE 0 0.000000 0.000000 1.000000 0.000000\n");
    // The second run writes over the first drawing. The expected numbers differ, so a drawing left
    // from the first run could not pass.
    ASSERT_EQ(RunProgram(QV_HPGL2DXF, {"a.plt", "a.dxf"}, folder_.Path(), {"QVKWN_UNITS=I"}), 0);
    EXPECT_EQ(OurListing(folder_.File("a.dxf")), "LINE 0 0.000000 0.000000 0.039370 0.000000\n");
}

TEST_F(Hpgl2DxfTest, BadPlotsEndWithAStatusAndLeaveNoFile) {
    struct Case {
        // A std::string, as the binary case holds NUL bytes and gives its length of 10; a C string
        // would end at the first NUL.
        std::string plot;
        // Status 1 is a file refused as a plot, 2 a plot that asks for scaling, and 0 a
        // conversion, even if parts of the plot were skipped.
        int status;
        const char* why;
    } cases[] = {
        {"", 1, "empty"},
        {"IN;SP1;PU0,0;PD1016,0;LBno terminator here", 0, "an unterminated label runs to the end"},
        {"IN;SP1;\x1b.I81;;17:PU0,0;\x1bPD1016,0;", 0, "an escape sequence and a stray ESC are skipped"},
        {"IN;SP1;PD" + std::string(10 * 1024 * 1024, '1') + ";", 1, "a 10 MB number"},
        {"IN;SP1;PU0,0;PD" + [] {
             // Each pass adds four characters, so the loop ends at exactly 10,485,760 of them,
             // which is 2,621,440 pairs. The closing 3,4 completes the list after the last comma.
             std::string s;
             while (s.size() < 10 * 1024 * 1024) s += "1,2,";
             return s;
         }() + "3,4;",
         0, "a 10 MB line of pairs"},
        {"IN;SP1;PD99999999999,0;", 1, "a coordinate beyond the plotter's range"},
        {"IN;SP1;PD1e308,0;", 0, "no exponents: 1e308 is 1, then an unknown command"},
        {std::string("\x7f\x45\x4c\x46\x02\x01\x01\x00\x00\x00", 10), 1, "binary"},
        {"IN;SC0,100,0,100;PD10,10;", 2, "scaling is refused"},
        {"IN;SC;SP1;PU0,0;PD1,1;", 0, "SC alone turns scaling off"},
        {"IN;XX1,2;SP1;PD1,1;", 0, "an unknown command is skipped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        folder_.Write("p.plt", c.plot);
        // An older drawing stands at the output path before each run. A refused plot must leave it
        // as it was, so the converter may not empty or delete the file before it has accepted the
        // plot.
        folder_.Write("p.dxf", "old drawing");
        EXPECT_EQ(RunProgram(QV_HPGL2DXF, {"p.plt", "p.dxf"}, folder_.Path()), c.status);
        if (c.status != 0) {
            EXPECT_EQ(folder_.Read("p.dxf"), "old drawing");
        } else {
            // For accepted plots only loading is checked here, not what was drawn.
            DxfDrawing drawing;
            FileError error;
            EXPECT_TRUE(drawing.Load(folder_.File("p.dxf"), &error)) << error.description;
        }
    }
}

// Some drivers begin a plot with a control byte (ETX) before its first
// instruction, DOS wrote a Ctrl+Z after a text file, and some drivers pad a
// plot out to a whole block with NULs: the plot is read as if they were not
// there, and nothing after the Ctrl+Z is read. Among the instructions
// another control byte still marks a file that is no plot, and so do
// control bytes with no instruction after them; a file with no instruction
// at all is no plot.
TEST_F(Hpgl2DxfTest, ControlBytesAroundThePlotAreSkippedAndAFileWithoutInstructionsIsNoPlot) {
    // One line from 0,0 to 1016,0. Its drawing is the measure for every accepted case below, which
    // must give the same text to the last character.
    const std::string plot = "IN;SP1;PU0,0;PD1016,0;";
    folder_.Write("plain.plt", plot);
    ASSERT_EQ(RunProgram(QV_HPGL2DXF, {"plain.plt", "plain.dxf"}, folder_.Path()), 0);
    struct Case {
        // The strings with NULs are built with a length or a count. In the 17-byte tail after the
        // Ctrl+Z, PD0,1016 would add a second line if it were read.
        std::string plot;
        // Offsets count from 0 over the whole file: IN; and SP1; take bytes 0 to 6, so the ETX
        // after them is at offset 7.
        const char* refusal;  // nullptr: converted
        const char* why;
    } cases[] = {
        {"\x03" + plot, nullptr, "ETX"},
        {std::string("\x03\x00\x04\r\n", 5) + plot, nullptr, "ETX, NUL, EOT and a line end"},
        {"\x1b.(\x03" + plot, nullptr, "after an escape sequence"},
        {"IN;SP1;\x03PU0,0;PD1016,0;", "byte 3 at offset 7", "among the instructions"},
        {std::string(64, '\0'), "byte 0 at offset 0", "nothing but zeros"},
        {"\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c", "byte 1 at offset 0", "nothing but bytes 1 to 12"},
        {"\r\n\x1b.(\x03\r\n", "byte 3 at offset 5", "an escape sequence and ETX between line ends"},
        {plot + "\x1a", nullptr, "a Ctrl+Z at the end"},
        {plot + "\r\n\x1a" + std::string("\x7f\x45\x4c\x46\x02\x01\x00\x03PD0,1016;", 17), nullptr,
         "nothing after the Ctrl+Z is read"},
        {plot + std::string(100, '\0'), nullptr, "NUL padding"},
        {plot + "\r\n" + std::string(100, '\0') + "\x1a", nullptr, "NUL padding, then a Ctrl+Z"},
        {"IN;SP1;" + std::string(3, '\0') + "PU0,0;PD1016,0;", nullptr, "NULs between instructions"},
        {"\x1b\x1b\x1b", "it holds no instruction", "only ESC bytes"},
        {"  \r\n\t\r\n ", "it holds no instruction", "only blanks and line ends"},
        {";;,12,34\r\n", "it holds no instruction", "only separators and numbers"},
        {"\x1a" + plot, "it holds no instruction", "a Ctrl+Z first: nothing before it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        folder_.Write("p.plt", c.plot);
        // The drawing of the case before is removed, since it would otherwise pass for this case's
        // result or break the check that a refusal writes none.
        RemoveFile(folder_.File("p.dxf"));
        std::string output;
        EXPECT_EQ(RunProgram(QV_HPGL2DXF, {"p.plt", "p.dxf"}, folder_.Path(), {}, &output), c.refusal ? 1 : 0);
        if (!c.refusal) {
            EXPECT_EQ(folder_.Read("p.dxf"), folder_.Read("plain.dxf"));
            continue;
        }
        // The whole output is compared, so a refusal prints this one line and nothing else.
        EXPECT_EQ(output, std::string("hpgl2dxf: p.plt: not an HP-GL plot file: ") + c.refusal + "\n");
        EXPECT_FALSE(FileExists(folder_.File("p.dxf")));
    }
}

// The plot as the program hands it over, after the work file's rewrite: a
// point (PP) is a dot where the pen stands, whichever way the pen got there.
TEST_F(Hpgl2DxfTest, APointAfterAnyPenMoveIsADotWhereThePenStands) {
    RecordingScreen screen;
    struct Case {
        // The pen stays up in all cases, so the moves and arcs draw nothing and the dot is the
        // only entity. From 1016,0 a PR of 1016,1016 ends at 2032,1016, which is 2.0,1.0 inches; a
        // quarter turn from there around 0,0 ends at 0,1016.
        const char* plot;
        const char* dot;  // the drawing: one zero-length line
        const char* why;
    } cases[] = {
        {"IN;SP1;PU 0 0;PA 1016 1016;PP;", "1.000000 1.000000", "after PA"},
        {"IN;SP1;PU 1016 0;PR 1016 1016;PP;", "2.000000 1.000000", "after PR"},
        {"IN;SP1;PU 1016 0;PR;PU 1016 1016;PP;", "2.000000 1.000000", "after PU in relative mode"},
        {"IN;SP1;PU 1016 0;PR 1016 0;PA;PP;", "2.000000 0.000000", "back in absolute mode, where PR left it"},
        {"IN;SP1;PU 0 0;PA 1016,2032;PP;", "1.000000 2.000000", "a PA split at its comma"},
        {"IN;SP1;PR 1016 0;PP;", "1.000000 0.000000", "relative from no position the work file knows"},
        {"IN;SP1;PU1016,0;AA0,0,90;PP;", "0.000000 1.000000", "after AA, where the arc ends"},
        {"IN;SP1;PU1016,0;AR-1016,0,90;PP;", "0.000000 1.000000", "after AR"},
        {"IN;SP1;PU1016,0;IN;SP1;PP;", "0.000000 0.000000", "after a second IN, at home"},
        {"IN;SP1;PU1016,0;PR;IN;SP1;PU1016,1016;PA;PP;", "1.000000 1.000000", "IN makes the plot absolute"},
        {"IN;SP1;PU1016,0;PR;DF;PU2032,0;PA;PP;", "2.000000 0.000000", "so does DF"},
        {"IN;SP1;PU1016,0;pr;pu1016,0;pa;PP;", "2.000000 0.000000", "instructions in lower case"},
        {"IN;SP1;PU1016,0;PR;PU1016,0;LBSPARE\x03;PP;", "2.000000 0.000000",
         "a relative plot after a label with PA in its text"},
        {"IN;SP1;PU1016,0;LBPRESS\x03;PU1016,1016;PA;PP;", "1.000000 1.000000",
         "an absolute plot after a label with PR in its text"},
        {"IN;SP1;PU1016,0;DT*;LBPRE\x03SS*;PU1016,1016;PA;PP;", "1.000000 1.000000", "a label ended as DT says"},
        {"IN;SP1;PU1016,0;LBSPA,RE\r\nPR\x03;PU1016,1016;PA;PP;", "1.000000 1.000000",
         "a label over a comma and a line end"},
        {"IN;SP1;PU1016,1016;PU708;PP;", "1.000000 1.000000", "after a number without its pair, which moves nothing"},
        {"IN;SP1;PU 0 0 X 2032 2032;PP;", "0.000000 0.000000", "after a stray letter, which ends the numbers"},
        {"IN;SP1;PU 1016 1016;PR;PU 1016 0 X 1016 0;PA;PP;", "2.000000 1.000000",
         "after a relative move's stray letter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        folder_.Write("p.plt", c.plot);
        // The converter reads the work file, not p.plt. The test must stop if the rewrite fails,
        // because the work file of the case before is still there and would be converted in its
        // place.
        ASSERT_EQ(PreprocessPlt(folder_.File("p.plt"), folder_.File("~Temp.PLT")), -1);
        ASSERT_EQ(RunProgram(QV_HPGL2DXF, {"~Temp.PLT", "p.dxf"}, folder_.Path()), 0);
        // The dot's position is listed twice, as start and as end of the line. The work file is
        // printed on failure to show whether the rewrite or the converter went astray.
        EXPECT_EQ(OurListing(folder_.File("p.dxf")), std::string("LINE 0 ") + c.dot + " " + c.dot + "\n")
            << folder_.Read("~Temp.PLT");
    }
}

// A label's text, whatever it holds, is skipped whole by the converter after
// the work file's rewrite: what follows it is drawn.
TEST_F(Hpgl2DxfTest, APlotGoesOnAfterALabelWithQuotesAndCommas) {
    RecordingScreen screen;
    struct Case {
        // Each plot draws the same two lines after its label, from 1016,1016 to 2032,1016 and from
        // 0,0 to 1016,0, so one expected listing serves them all.
        const char* plot;
        const char* why;
    } cases[] = {
        {"IN;SP1;PU100,100;LBSIZE, \"A\"\x03PU1016,1016;PD2032,1016;PU;\r\nPU0,0;PD1016,0;PU;",
         "a comma and a quoted word"},
        {"IN;SP1;DT*;LB\"A\",\"B\"*PU1016,1016;PD2032,1016;PU;PU0,0;PD1016,0;PU;", "quoted words, DT's terminator"},
        {"IN;SP1;LBLINE ONE\r\n\"TWO\" 3\x03PU1016,1016;PD2032,1016;PU;PU0,0;PD1016,0;PU;",
         "a quoted word at the start of the label's second line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        folder_.Write("p.plt", c.plot);
        ASSERT_EQ(PreprocessPlt(folder_.File("p.plt"), folder_.File("~Temp.PLT")), -1);
        std::string said;
        ASSERT_EQ(RunProgram(QV_HPGL2DXF, {"~Temp.PLT", "p.dxf"}, folder_.Path(), {}, &said), 0);
        // Status 0 would not be enough, since unknown commands are skipped with that status too.
        // The converter must also have printed nothing about the plot.
        EXPECT_EQ(said, "") << folder_.Read("~Temp.PLT");
        EXPECT_EQ(OurListing(folder_.File("p.dxf")),
                  "LINE 0 1.000000 1.000000 2.000000 1.000000\nLINE 0 0.000000 0.000000 1.000000 0.000000\n")
            << folder_.Read("~Temp.PLT");
    }
}

// A file none of whose instructions hpgl2dxf knows (a text file's words
// read as mnemonics) is no plot; a plot that draws nothing still converts.
TEST_F(Hpgl2DxfTest, AFileOfWordsIsNoPlotButAPlotThatDrawsNothingIs) {
    struct Case {
        const char* text;
        bool plot;
        const char* why;
    } cases[] = {
        {"hello world\r\n", false, "a text file"},
        {"XX1,2;YY;\x1a", false, "unknown instructions only"},
        {"IN;SP1;PU0,0;", true, "known instructions that draw nothing"},
        {"hello world\r\nIN;", true, "words and a known instruction"},
        {"LBhello world\x03", true, "a label alone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        folder_.Write("p.plt", c.text);
        RemoveFile(folder_.File("p.dxf"));
        std::string said;
        EXPECT_EQ(RunProgram(QV_HPGL2DXF, {"p.plt", "p.dxf"}, folder_.Path(), {}, &said), c.plot ? 0 : 1);
        if (c.plot) {
            // An empty listing shows both that the drawing loads and that it holds no entity, as a
            // failed load would be listed as refused.
            EXPECT_EQ(OurListing(folder_.File("p.dxf")), "");
            continue;
        }
        EXPECT_FALSE(FileExists(folder_.File("p.dxf")));
        const std::string reason = "hpgl2dxf: p.plt: not an HP-GL plot file: it holds no instruction that hpgl2dxf knows\n";
        // The sizes are unsigned: with a shorter output the subtraction below would wrap round and
        // substr would throw, so the test stops here first.
        ASSERT_GE(said.size(), reason.size());
        // Only the end of the output is compared, so other messages may come before the reason.
        EXPECT_EQ(said.substr(said.size() - reason.size()), reason) << "the last word: the window shows it";
    }
}

TEST_F(Hpgl2DxfTest, TakesExactlyTwoArguments) {
    folder_.Write("a.plt", "IN;");
    // A wrong number of arguments ends with 2, whether too few or too many, and the plot that does
    // exist is not converted.
    EXPECT_EQ(RunProgram(QV_HPGL2DXF, {"a.plt"}, folder_.Path()), 2);
    EXPECT_EQ(RunProgram(QV_HPGL2DXF, {"a.plt", "b.dxf", "c"}, folder_.Path()), 2);
    EXPECT_FALSE(FileExists(folder_.File("b.dxf")));
    // With the right number of arguments, an input file that does not exist gives 1, the same
    // status as a refused plot.
    EXPECT_EQ(RunProgram(QV_HPGL2DXF, {"missing.plt", "b.dxf"}, folder_.Path()), 1);
}

}  // namespace
}  // namespace qv::test
