#include "app/machine/meta_command.h"

#include <gtest/gtest.h>

#include "tests/support/recording_screen.h"

namespace qv {
namespace {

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
    };
    for (const Case& c : cases) EXPECT_EQ(WithMetaCommand(c.text, c.meta), c.result) << c.name;
}

TEST(MetaCommand, WritesIntoTheEditor) {
    test::RecordingScreen screen;
    screen.editor.SetText("G0 X0\r\n");
    WriteMetaCommand("{SHEIGHT}:  1");
    EXPECT_EQ(screen.editor.Text(), "/*  {SHEIGHT}:  1\r\nG0 X0\r\n");
}

}  // namespace
}  // namespace qv
