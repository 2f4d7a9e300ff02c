/*
 * Checks how "{KEY}: value" lines in a CNC program change the global settings in gParams, gInterp
 * and gMachine. ReadCncMetaCommands handles one line and returns true only when a setting shown in
 * the work area really changed. A flag owned by the caller carries the answer about tool settings
 * from line to line. The last test runs the same path through load2, from a file on disk to the
 * redraw message.
 */
#include "app/program/meta_commands.h"

#include <string>
#include <vector>

#include "app/config/product.h"
#include "app/config/state.h"
#include "app/interp/state.h"
#include "app/machine/state.h"
#include "app/mainwin/state.h"
#include "app/program/program_loader.h"
#include "platform/dialogs.h"
#include "tests/interp/interp_fixture.h"
#include "tests/support/temp_folder.h"

namespace qv::test {
namespace {

class MetaTest : public InterpTest {
protected:
    MetaTest() {
        gParams.Units = "i";
        gParams.PrevUnits = "i";
    }
    // asked_ is passed on every call, so the lines read within one test behave like the lines of
    // one load until the test resets it.
    bool Read(const std::string& line) { return ReadCncMetaCommands(line, asked_); }

    // 0 means the tool question has not been put yet; any other value means it has been answered
    // for this load.
    int16_t asked_ = 0;
};

TEST_F(MetaTest, EachKeySetsWhatItNames) {
    // The start value differs from 6.5, so the first read is a change and the repeat is not.
    gParams.PartDimX = 6;
    EXPECT_TRUE(Read("/*  {SLENGTH}:  6.5"));
    EXPECT_EQ(gParams.PartDimX, 6.5f);
    EXPECT_FALSE(Read("/*  {SLENGTH}:  6.5"));  // the same value again is no change

    EXPECT_TRUE(Read("/*  {SWIDTH}:  4"));
    EXPECT_EQ(gParams.PartDimY, 4.0f);
    EXPECT_TRUE(Read("/*  {SHEIGHT}:  .75"));
    EXPECT_EQ(gParams.PartDimZ, 0.75f);
    EXPECT_TRUE(Read("/*  {X START}:  1.5"));
    EXPECT_TRUE(Read("/*  {Y START}:  -2"));
    EXPECT_TRUE(Read("/*  {Z START}:  0.1"));
    EXPECT_TRUE(Read("/*  {A START}:  90"));
    EXPECT_EQ(gParams.XStartPos, 1.5f);
    EXPECT_EQ(gParams.YStartPos, -2.0f);
    EXPECT_EQ(gParams.ZStartPos, 0.1f);
    EXPECT_EQ(gParams.AStartPos, 90.0f);

    // Settings the work area does not show are no screen change.
    EXPECT_FALSE(Read("/*  {MATERIAL SHAPE}:  ROUND"));
    // -1 stands for true here, whereas ProgramTested below uses 1.
    EXPECT_EQ(gParams.CircularPart, -1);
    EXPECT_FALSE(Read("/*  {MATERIAL SHAPE}:  OVAL"));
    EXPECT_EQ(gParams.CircularPart, -1);
    EXPECT_FALSE(Read("/*  {MATERIAL SHAPE}:  RECTANGLE"));
    EXPECT_EQ(gParams.CircularPart, 0);
    // A diameter sets both X and Y, and the result is false even though the two sizes change from
    // 6.5 and 4 to 3.
    EXPECT_FALSE(Read("/*  {DIAMETER}:  3"));
    EXPECT_EQ(gParams.PartDimX, 3.0f);
    EXPECT_EQ(gParams.PartDimY, 3.0f);
    // A diameter of 0 is ignored, so the 3 from the line before stays.
    EXPECT_FALSE(Read("/*  {DIAMETER}:  0"));
    EXPECT_EQ(gParams.PartDimX, 3.0f);
    EXPECT_FALSE(Read("/*  {MATERIAL}:  ALUMINIUM"));
    EXPECT_FALSE(Read("/*  {TESTED}:  YES"));
    EXPECT_EQ(gInterp.ProgramTested, 1);
    EXPECT_FALSE(Read("/*  {TESTED}:  NO"));
    EXPECT_EQ(gInterp.ProgramTested, 0);
    EXPECT_FALSE(Read("/ A COMMENT {UNKNOWN}:  5"));
}

// LEFT, FRONT and TOP are stored as 1, their opposites as -1, and CENTER as 2 in X and Y. The
// member pointer lets one loop check all three origin fields.
TEST_F(MetaTest, OriginCornersByNameOrNumber) {
    const struct {
        const char* line;
        int16_t MachineParameterSet::*origin;
        int16_t code;
    } cases[] = {
        {"/*       {X ORIGIN ZERO}:  LEFT", &MachineParameterSet::XOrigin, 1},
        {"/*       {X ORIGIN ZERO}:  RIGHT", &MachineParameterSet::XOrigin, -1},
        {"/*       {X ORIGIN ZERO}:  CENTER", &MachineParameterSet::XOrigin, 2},
        {"/*       {X ORIGIN ZERO}:  2", &MachineParameterSet::XOrigin, 2},
        {"/*       {Y ORIGIN ZERO}:  FRONT", &MachineParameterSet::YOrigin, 1},
        {"/*       {Y ORIGIN ZERO}:  BACK", &MachineParameterSet::YOrigin, -1},
        {"/*       {Y ORIGIN ZERO}:  CENTER", &MachineParameterSet::YOrigin, 2},
        {"/*       {Z ORIGIN ZERO}:  TOP", &MachineParameterSet::ZOrigin, 1},
        {"/*       {Z ORIGIN ZERO}:  BOTTOM", &MachineParameterSet::ZOrigin, -1},
        {"/*       {Z ORIGIN ZERO}:  CENTER", &MachineParameterSet::ZOrigin, 0},  // no centre in Z
    };
    for (const auto& c : cases) {
        // 5 is none of the expected codes, so the first read must report a change; the second
        // finds the code already stored and must not.
        gParams.*c.origin = 5;
        EXPECT_TRUE(Read(c.line)) << c.line;
        EXPECT_EQ(gParams.*c.origin, c.code) << c.line;
        EXPECT_FALSE(Read(c.line)) << c.line;
    }
}

// A value a setting cannot hold leaves it alone; the rest of the line is read.
TEST_F(MetaTest, AValueOutOfRangeSkipsOnlyItsSetting) {
    gParams.XOrigin = 1;
    gParams.PartDimX = 6;
    // 99999 does not fit the int16_t origin, so XOrigin keeps its 1. The true result comes from
    // the length alone, which goes from 6 to 4.
    EXPECT_TRUE(Read("/*  {X ORIGIN ZERO}:  99999 {SLENGTH}:  4"));
    EXPECT_EQ(gParams.XOrigin, 1);
    EXPECT_EQ(gParams.PartDimX, 4.0f);
    // 1E99 is beyond the range of a float, so the width is left alone and no change is reported.
    EXPECT_FALSE(Read("/*  {SWIDTH}:  1E99"));
}

// Going to MM multiplies by 25.4, so 0.5 becomes 12.7, and going back divides again. Repeating the
// unit in force must not convert a second time.
TEST_F(MetaTest, UnitsConvertTheLengthsWhenTheyChange) {
    gParams.PartDimX = 0.5f;
    EXPECT_FALSE(Read("/*  {UNITS}:  INCH"));  // "i" from the setup file is inch already
    EXPECT_EQ(gParams.Units, "i");
    EXPECT_TRUE(Read("/*  {UNITS}:  MM"));
    EXPECT_EQ(gParams.Units, "M");
    EXPECT_FLOAT_EQ(gParams.PartDimX, 12.7f);
    EXPECT_FALSE(Read("/*  {UNITS}:  MM"));
    EXPECT_TRUE(Read("/*  {UNITS}:  INCH"));
    EXPECT_EQ(gParams.Units, "I");
    EXPECT_FLOAT_EQ(gParams.PartDimX, 0.5f);
}

TEST_F(MetaTest, PredefinedVariables) {
    // Only the first of these three lines defines a variable. A name that starts with a digit and
    // a line without a value are dropped without using up a slot, so slot 2 stays empty.
    EXPECT_FALSE(Read("/*  {DEFVAR}:  DEPTH, -0.125"));
    EXPECT_FALSE(Read("/*  {DEFVAR}:  9LIVES, 3"));
    EXPECT_FALSE(Read("/*  {DEFVAR}:  NOVALUE"));
    EXPECT_EQ(gInterp.CncVarNames[1], "DEPTH");
    EXPECT_EQ(gInterp.CncVarValues[1], -0.125f);
    EXPECT_EQ(gInterp.CncVarNames[2], "");
}

TEST_F(MetaTest, ToolLinesAskOnceAndTakeTheAnswerForTheLoad) {
    const std::string question =
        "There are Tool Diameter Meta Commands present.  Do you want to override your current Tool Settings with "
        "the values in the .CNC file ?\r\n\r\nNote:  If you answer yes, the Tool Settings will be changed but not "
        "saved.  If you visit the Tool Chest screen, press <Accept> to save the changes to your Tool Chest.  "
        "Otherwise press <Cancel> to avoid saving these changes.";
    gParams.ToolName[3] = "Old";
    gParams.ToolDiameter[3] = 0.5f;

    // After a No the tool lines are skipped completely: name and used mark stay as they were, and
    // the second line does not ask again.
    dialogs_.Answer(vbNo);
    EXPECT_FALSE(Read("/*  {TOOL}:  #3, 1/4 ENDMILL, DIAMETER = .25"));
    EXPECT_FALSE(Read("/*  {TOOL}:  #4, BALL MILL, DIAMETER = .125"));
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(dialogs_.Messages()[0].text, question);
    EXPECT_EQ(dialogs_.Messages()[0].style, vbYesNo + vbQuestion);
    EXPECT_EQ(dialogs_.Messages()[0].title, kAppTitle);
    EXPECT_NE(asked_, 0);
    EXPECT_EQ(gParams.ToolName[3], "Old");
    EXPECT_EQ(gMachine.ToolUsed[3], 0);

    asked_ = 0;  // the next load asks again
    dialogs_.Answer(vbYes);
    Read("/*  {TOOL}:  #3, 1/4 ENDMILL, DIAMETER = .25");
    // Without a diameter the tool is marked as used, but its name and diameter are not taken over.
    Read("/*  {TOOL}:  #12, BALL MILL");
    // Tool numbers 100 and 99999 are read without a further question; the second does not even fit
    // an int16_t.
    Read("/*  {TOOL}:  #100, TOO FAR, DIAMETER = 1");
    Read("/*  {TOOL}:  #99999, TOO FAR, DIAMETER = 1");
    // The count covers both loads, one question each.
    EXPECT_EQ(dialogs_.Messages().size(), 2u);
    // The name is stored with capitals only at the start of words, not as written in the line.
    EXPECT_EQ(gParams.ToolName[3], "1/4 Endmill");
    EXPECT_EQ(gParams.ToolDiameter[3], 0.25f);
    EXPECT_EQ(gMachine.ToolUsed[3], -1);
    EXPECT_EQ(gParams.ToolName[12], "");
    EXPECT_EQ(gParams.ToolDiameter[12], 0.0f);
    EXPECT_EQ(gMachine.ToolUsed[12], -1);
}

// Meta lines act when their program is loaded; only a line that begins with
// "/" is one.
TEST_F(MetaTest, ALoadAppliesItsMetaLinesAndAsksForARedraw) {
    TempFolder folder;
    // The second line begins with blanks, so it is not a meta line and the width keeps its 5. The
    // lower-case key and name in the third still work, and the variable is stored as DEPTH.
    folder.Write("PART.CNC", "/*  {SLENGTH}:  7\r\n   /*  {SWIDTH}:  9\r\n/*  {defvar}:  depth, 2\r\nG00 X1\r\n");
    gParams.PartDimX = 6;
    gParams.PartDimY = 5;
    // load2 takes the file from CncFilePath, so the path must be set before the call.
    gInterp.CncFilePath = folder.File("PART.CNC");
    int16_t skipEditor = 0;
    load2(skipEditor);
    EXPECT_EQ(gParams.PartDimX, 7.0f);
    EXPECT_EQ(gParams.PartDimY, 5.0f);
    EXPECT_EQ(gInterp.CncVarNames[1], "DEPTH");
    EXPECT_EQ(gInterp.CncVarValues[1], 2.0f);
    // The length going from 6 to 7 is the change that asks for the redraw.
    EXPECT_EQ(gMainWin.ScreenChangeText, "Screen Settings have changed.");
    EXPECT_EQ(gInterp.ProgLineCount, 4);
}

}  // namespace
}  // namespace qv::test
