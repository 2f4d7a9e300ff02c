/*
 * Works the engraving window as an operator would and checks the program text it leaves in the
 * editor: three G28 setting lines, then one G25 call per engraved character. A test hands a
 * callback to Open, which shows the window on a recording screen; the callback fills fields and
 * clicks, and later checks read the editor and the dialogs. Kept values and run flags are globals
 * shared by the tests, so the fixture resets them. The glyph names are tested directly, without a
 * window.
 */
#include "app/wizards/engrave_window.h"

#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

#include "app/interp/state.h"
#include "app/wizards/engrave_generator.h"
#include "app/wizards/wizard_windows.h"
#include "tests/support/recording_screen.h"

namespace qv::test {
namespace {

using Lines = std::vector<std::string>;

// The last line gets its line end too, so existing program text can follow the result directly, as
// M02 does in the caret test.
std::string Joined(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// The blank after the equals sign is the place of the sign: a negative value puts its minus there,
// and the zero before the point is dropped.
const Lines kDefaults{"G28 (SIZE)= .5", "G28 (SPACING)= .25", "G28 (DEPTH)= .125"};

// Takes bare glyph names and works on a copy of the defaults; an empty list leaves just the three
// settings.
Lines WithDefaults(const Lines& calls) {
    Lines lines = kDefaults;
    for (const std::string& glyph : calls) lines.push_back("G25 #CHRSET." + glyph);
    return lines;
}

// Clears the kept values before and after a test, since what one test typed would otherwise show
// as the next one's starting values. The run flags need the reset because a test below ends with
// them at -1.
class Engraving : public ::testing::Test {
protected:
    Engraving() { gEngraveKept = EngraveKept(); }
    ~Engraving() override {
        gEngraveKept = EngraveKept();
        gInterp.ProgramRunning = 0;
        gInterp.EngraveRunning = 0;
    }
    // Opens the window from the menu; `operate` works it as the operator.
    void Open(std::function<void(EngraveWindow&)> operate) {
        // The callback has to be in place before ShowEngrave, which runs it before returning; the
        // checks after Open rely on that.
        screen.engrave.operate = std::move(operate);
        ShowEngrave();
    }
    RecordingScreen screen;
};

TEST_F(Engraving, AcceptInsertsTheSettingsAndOneCallPerCharacterAtTheCaret) {
    screen.editor.SetText("G00 X0\r\nM02\r\n");
    // Offset 8 is just past "G00 X0" and its line end, 6 + 2 characters. The expected text still
    // holds M02, so the insertion replaces nothing.
    screen.editor.Select(8, 3);
    Open([](EngraveWindow& w) {
        w.txtEngraveTxt = "Ab 1";
        w.cmdOK_Click();
    });
    EXPECT_EQ(screen.editor.Text(), "G00 X0\r\n" + Joined(WithDefaults({"UCA", "LCB", "SPACE", "1"})) + "M02\r\n");
}

TEST_F(Engraving, TheTextIsCutToSeventyCharactersWithoutItsTrailingBlanks) {
    struct Case {
        const char* reason;
        std::string text;
        Lines calls;
    } cases[] = {
        {"75 characters engrave 70", std::string(70, '7') + "89012", Lines(70, "7")},
        {"trailing blanks give no calls, leading ones do", "  .-+/&   ", {"SPACE", "SPACE", "PERIOD", "HYPHEN", "PLUS",
                                                                        "SLASH", "AMP"}},
        {"only blanks give no calls", "     ", {}},
        {"the default text", kEngraveDefaultText,
         {"UCT", "LCY", "LCP", "LCE", "SPACE", "UCY", "LCO", "LCU", "LCR", "SPACE", "UCT", "LCE", "LCX", "LCT", "SPACE",
          "UCH", "LCE", "LCR", "LCE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // The editor is emptied because accepting inserts into what is there. The three numbers
        // stay at their defaults since no case touches them.
        screen.editor.SetText("");
        Open([&](EngraveWindow& w) {
            w.txtEngraveTxt = c.text;
            w.cmdOK_Click();
        });
        EXPECT_EQ(screen.editor.Text(), Joined(WithDefaults(c.calls)));
    }
}

TEST_F(Engraving, AnUnknownCharacterIsToldAndEngravedAsABlank) {
    Open([](EngraveWindow& w) {
        w.txtEngraveTxt = "x=2";
        w.cmdOK_Click();
    });
    EXPECT_EQ(screen.editor.Text(), Joined(WithDefaults({"LCX", "SPACE", "2"})));
    ASSERT_EQ(screen.dialogs.Messages().size(), 1u);
    EXPECT_EQ(screen.dialogs.Messages()[0].text, "Character '=' not recognized. A space is substituted!");
    EXPECT_EQ(screen.dialogs.Messages()[0].title, "System Message");
    EXPECT_EQ(screen.dialogs.Messages()[0].style, vbOKOnly | vbInformation);
}

// The values reach the text directly: the variable table is the program's
// and stays as it was, and the run flags come back as they were.
TEST_F(Engraving, AcceptLeavesTheVariablesAndTheRunFlagsAsTheyWere) {
    // Both flag values are tried because a window that simply cleared the flags on closing would
    // pass with 0 and fail with -1.
    for (int16_t before : {0, -1}) {
        SCOPED_TRACE(before);
        gInterp.CncVarValues[1] = 7;
        gInterp.CncVarValues[2] = 8;
        gInterp.CncVarValues[3] = 9;
        gInterp.ProgramRunning = before;
        gInterp.EngraveRunning = before;
        gInterp.ProgSaved = -1;
        int16_t during = 0;
        screen.editor.SetText("");
        Open([&](EngraveWindow& w) {
            w.txtSize = "1.5";
            w.txtSpacing = "-0.00002";
            // Numbers come out with seven significant digits, so 12345678 is written as 12345680.
            w.txtDepth = "12345678";
            w.cmdOK_Click();
            during = gInterp.EngraveRunning;
        });
        // 78 characters cover the three setting lines with their line ends, 17 + 23 + 23, and the
        // 15 of the first call.
        EXPECT_EQ(screen.editor.Text().substr(0, 78),
                  "G28 (SIZE)= 1.5\r\nG28 (SPACING)=-.00002\r\nG28 (DEPTH)= 12345680\r\nG25 #CHRSET.UCT");
        EXPECT_EQ(gInterp.CncVarValues[1], 7);
        EXPECT_EQ(gInterp.CncVarValues[2], 8);
        EXPECT_EQ(gInterp.CncVarValues[3], 9);
        EXPECT_EQ(gInterp.ProgramRunning, before);
        EXPECT_EQ(gInterp.EngraveRunning, before);
        EXPECT_EQ(during, before);  // the window has closed: the flags are back
        EXPECT_EQ(gInterp.ProgSaved, 0);  // the engraving is an unsaved change
    }
}

// The openings build on one another, so their order matters: each checks what the previous way of
// closing kept.
TEST_F(Engraving, TheWindowKeepsItsValuesForTheNextOpening) {
    // A number field without a number reads as 0 and keeps what it had.
    Open([](EngraveWindow& w) {
        w.txtSize = "0.75";
        w.cmdOK_Click();
    });
    Open([](EngraveWindow& w) {
        EXPECT_EQ(w.txtSize, "0.75");
        EXPECT_EQ(w.txtEngraveTxt, kEngraveDefaultText);
        w.txtSize = "abc";
        w.txtEngraveTxt = "Hi";
        w.cmdOK_Click();
    });
    EXPECT_NE(screen.editor.Text().find("G28 (SIZE)= 0\r\n"), std::string::npos);
    // Cancel keeps the numbers and forgets the text.
    Open([](EngraveWindow& w) {
        EXPECT_EQ(w.txtSize, "0.75");
        EXPECT_EQ(w.txtEngraveTxt, "Hi");
        w.txtSpacing = "0.3";
        w.txtEngraveTxt = "Bye";
        w.cmdCancel_Click();
    });
    // The close box keeps all four.
    Open([](EngraveWindow& w) {
        EXPECT_EQ(w.txtSpacing, "0.3");
        EXPECT_EQ(w.txtEngraveTxt, kEngraveDefaultText);
        w.txtEngraveTxt = "Kept";
        w.txtDepth = "0";
        w.Form_Unload();
    });
    Open([](EngraveWindow& w) {
        EXPECT_EQ(w.txtEngraveTxt, "Kept");
        EXPECT_EQ(w.txtDepth, "0.1250");  // a kept 0 shows the default
    });
    EXPECT_EQ(screen.engrave.shown, 5);
}

TEST(GlyphName, EveryCharacterOfTheTableHasItsName) {
    struct Case {
        char c;
        const char* name;
    } cases[] = {{'0', "0"}, {'9', "9"}, {'a', "LCA"}, {'z', "LCZ"}, {'A', "UCA"}, {'Z', "UCZ"}, {' ', "SPACE"},
                 {'.', "PERIOD"}, {'-', "HYPHEN"}, {'+', "PLUS"}, {'/', "SLASH"}, {'&', "AMP"}, {'=', ""},
                 {'\xe9', ""}, {'\t', ""}};
    // The character is printed as a number because a tab or the byte E9 would be unreadable in a
    // failure message. An empty name marks a character outside the table.
    for (const Case& c : cases) EXPECT_EQ(GlyphName(c.c), c.name) << int(c.c);
}

}  // namespace
}  // namespace qv::test
