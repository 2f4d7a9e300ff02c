#include "app/machine/meta_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/config/state.h"

#include "tests/support/recording_screen.h"

namespace qv {
namespace {

// The search covers complete lines above the first G line. A line with the same key is replaced
// where it stands; otherwise the new one goes after the last meta line, or before the first G line
// if there is none. Tool lines have an order of their own.
TEST(MetaCommand, InsertedReplacedOrLeftAlone) {
    struct Case {
        const char* name;
        const char* text;
        const char* meta;
        const char* result;
    } cases[] = {
        {"empty program", "", "{SLENGTH}:  10", "/*  {SLENGTH}:  10\r\n"},
        {"before the first G line", "(pocket)\r\nG01 X1\r\n", "{SLENGTH}:  10",
         "(pocket)\r\n/*  {SLENGTH}:  10\r\nG01 X1\r\n"},
        {"after the last meta line", "/*  {UNITS}:  INCH\r\n\r\nm03\r\n", "{SLENGTH}:  10",
         "/*  {UNITS}:  INCH\r\n/*  {SLENGTH}:  10\r\n\r\nm03\r\n"},
        {"the key replaced in place, any case", "/*  {Slength}:  4\r\n/*  {UNITS}:  MM\r\nG0 X0\r\n",
         "{SLENGTH}:  10", "/*  {SLENGTH}:  10\r\n/*  {UNITS}:  MM\r\nG0 X0\r\n"},
        {"keys with blanks before them", "/*       {X ORIGIN ZERO}:  Left\r\nG0\r\n", "     {X ORIGIN ZERO}:  Center",
         "/*       {X ORIGIN ZERO}:  Center\r\nG0\r\n"},
        {"nothing after the first G line is looked at", "G0 X0\r\n/*  {SLENGTH}:  4\r\n", "{SLENGTH}:  10",
         "/*  {SLENGTH}:  10\r\nG0 X0\r\n/*  {SLENGTH}:  4\r\n"},
        {"a last line without CR LF is not examined", "/*  {SLENGTH}:  4", "{SLENGTH}:  10",
         "/*  {SLENGTH}:  10\r\n/*  {SLENGTH}:  4"},
        {"tool lines stay in tool order", "/*  {TOOL}:  #3, A, DIAMETER = .25\r\n/*  {TOOL}:  #12, B, DIAMETER = .5\r\nG0\r\n",
         "{TOOL}:  #5, C, DIAMETER = .125",
         "/*  {TOOL}:  #3, A, DIAMETER = .25\r\n/*  {TOOL}:  #5, C, DIAMETER = .125\r\n"
         "/*  {TOOL}:  #12, B, DIAMETER = .5\r\nG0\r\n"},
        {"no key, nothing written", "G0\r\n", "SLENGTH 10", "G0\r\n"},
        {"an open brace without its close, nothing written", "G0\r\n", "{SLENGTH:  10", "G0\r\n"},
        {"a program of one line without CR LF gets the line in front", "G0 X1", "{UNITS}:  MM",
         "/*  {UNITS}:  MM\r\nG0 X1"},
        {"tool 1's key is not tool 12's line", "/*  {UNITS}:  MM\r\n/*  {TOOL}:  #12, B, DIAMETER = .5\r\nG0\r\n",
         "{TOOL}:  #1, A, DIAMETER = .25",
         "/*  {UNITS}:  MM\r\n/*  {TOOL}:  #1, A, DIAMETER = .25\r\n/*  {TOOL}:  #12, B, DIAMETER = .5\r\nG0\r\n"},
        {"tool 12's key is not tool 1's line", "/*  {TOOL}:  #1, A, DIAMETER = .25\r\nG0\r\n",
         "{TOOL}:  #12, B, DIAMETER = .5",
         "/*  {TOOL}:  #1, A, DIAMETER = .25\r\n/*  {TOOL}:  #12, B, DIAMETER = .5\r\nG0\r\n"},
        {"a tool line replaced in place", "/*  {TOOL}:  #5, Old, DIAMETER = 1\r\nG0\r\n",
         "{TOOL}:  #5, New, DIAMETER = .5", "/*  {TOOL}:  #5, New, DIAMETER = .5\r\nG0\r\n"},
        {"CR and LF inside the text are dropped", "G0\r\n", "{SLENGTH}:  1\r\nM30\n0",
         "/*  {SLENGTH}:  1M300\r\nG0\r\n"},
        {"a lower-case g line is the first G line", "/*  {UNITS}:  MM\r\ng0\r\n/*  {SWIDTH}:  2\r\n",
         "{SWIDTH}:  3", "/*  {UNITS}:  MM\r\n/*  {SWIDTH}:  3\r\ng0\r\n/*  {SWIDTH}:  2\r\n"},
    };
    // A tool's number belongs to its key and is compared as a number: #5 goes between #3 and #12,
    // although "12" sorts before "3" as text, and #1 does not match #12. Line ends inside a value
    // are dropped, so "1\r\nM30\n0" becomes "1M300" and cannot add a block of its own to the
    // program.
    for (const Case& c : cases) EXPECT_EQ(WithMetaCommand(c.text, c.meta), c.result) << c.name;
}

// Lines written one after another as the dialogs write them.
TEST(MetaCommand, WrittenInTurn) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> metas;
        const char* result;
    } cases[] = {
        {"tools 2, 7, 5 end up in order, {UNITS} after the last tool line", "G0 X0\r\n",
         {"{TOOL}:  #2, A, DIAMETER = .1", "{TOOL}:  #7, B, DIAMETER = .2", "{TOOL}:  #5, C, DIAMETER = .3",
          "{UNITS}:  INCH"},
         "/*  {TOOL}:  #2, A, DIAMETER = .1\r\n/*  {TOOL}:  #5, C, DIAMETER = .3\r\n"
         "/*  {TOOL}:  #7, B, DIAMETER = .2\r\n/*  {UNITS}:  INCH\r\nG0 X0\r\n"},
        {"the same key twice leaves one line", "/*  {UNITS}:  MM\r\nG0\r\n",
         {"{X START}:  1", "{X START}:  2"}, "/*  {UNITS}:  MM\r\n/*  {X START}:  2\r\nG0\r\n"},
        {"a key below the first G line is not found: a second goes to the head", "G0\r\n/*  {X START}:  1\r\n",
         {"{X START}:  2"}, "/*  {X START}:  2\r\nG0\r\n/*  {X START}:  1\r\n"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        // Each result is the next call's input, so tool 5 meets tools 2 and 7 already in place and
        // has to go between them.
        for (const std::string& meta : c.metas) text = WithMetaCommand(text, meta);
        EXPECT_EQ(text, c.result) << c.name;
    }
}

// Unlike writing, removal does not stop at the first G line: the lower-case {tool} line for #9
// below G0 goes too. A line must start with the slash, carry the # number and end in CR LF to be
// taken out.
TEST(MetaCommand, ToolLinesRemoved) {
    struct Case {
        const char* name;
        const char* text;
        const char* result;
    } cases[] = {
        {"every tool line, wherever it stands",
         "/*  {TOOL}:  #2, A, DIAMETER = .1\r\n/*  {TOOL}:  #3, B, DIAMETER = .1\r\n/*  {UNITS}:  MM\r\n"
         "G0\r\n/*  {tool}:  #9, C, DIAMETER = 1\r\nG1\r\n",
         "/*  {UNITS}:  MM\r\nG0\r\nG1\r\n"},
        {"a line not starting with / stays", "(/*  {TOOL}:  #2, A)\r\nG0\r\n", "(/*  {TOOL}:  #2, A)\r\nG0\r\n"},
        {"a {TOOL} without the number stays", "/*  {TOOL}: 2\r\n", "/*  {TOOL}: 2\r\n"},
        {"a last line without CR LF stays", "G0\r\n/*  {TOOL}:  #2, A", "G0\r\n/*  {TOOL}:  #2, A"},
        {"nothing to remove", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(WithoutToolMetaLines(c.text), c.result) << c.name;
}

TEST(MetaCommand, ToolLineOfTheTable) {
    // The tool table is global, so it is reset here and again at the end to keep tool 7 out of
    // other tests.
    gParams = MachineParameterSet();
    gParams.ToolName[7] = "1/4 Endmill";
    // 0.25 is exact in a float, so the text shows no rounding digits.
    gParams.ToolDiameter[7] = 0.25f;
    EXPECT_EQ(ToolMetaText(7), "{TOOL}:  #7, 1/4 Endmill, DIAMETER = 0.25");
    // A tool with no entry still gives a full line: the empty name keeps both its commas.
    EXPECT_EQ(ToolMetaText(8), "{TOOL}:  #8, , DIAMETER = 0");
    gParams = MachineParameterSet();
}

TEST(MetaCommand, WritesIntoTheEditor) {
    test::RecordingScreen screen;
    screen.editor.SetText("G0 X0\r\n");
    WriteMetaCommand("{SHEIGHT}:  1");
    EXPECT_EQ(screen.editor.Text(), "/*  {SHEIGHT}:  1\r\nG0 X0\r\n");
    // Replaces the whole text, so the {SHEIGHT} line written above plays no part in the removal.
    screen.editor.SetText("/*  {TOOL}:  #3, A, DIAMETER = 1\r\nG0 X0\r\n");
    RemoveToolMetaLines();
    EXPECT_EQ(screen.editor.Text(), "G0 X0\r\n");
}

}  // namespace
}  // namespace qv
