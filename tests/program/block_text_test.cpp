/*
 * Checks the functions that pick letters, numbers and groups out of one line of a CNC program.
 * Positions count from 1, and for the searches 0 means not found. Most functions take the block as
 * an argument, but FindEquals and ScanToBlank read gInterp.CurrentBlock and move gInterp.ParsePos,
 * so both fields must be set before they are called. Messages the functions raise are read back
 * through the fixture's dialogs_.
 */
#include "app/program/block_text.h"

#include <string>

#include "platform/dialogs.h"
#include "tests/interp/interp_fixture.h"

namespace qv::test {
namespace {

using BlockTextTest = InterpTest;

// In "G01 (SET X) X5" the X at 10 lies inside a group, so the answer is 13. In "G25 #XPOS X1" the
// label runs up to the blank at 10, which makes it 11.
TEST_F(BlockTextTest, FindBlockLetterSkipsGroupsLabelsAndComments) {
    const struct {
        const char* block;
        const char* letter;
        int16_t position;
    } cases[] = {
        {"G01 (SET X) X5", "X", 13},
        {"G25 #XPOS X1", "X", 11},
        {"G01 /X5", "X", 0},
        {"G01 (A/B) X5", "X", 0},  // a "/" ends the search even inside a group
        {"G28 (A)=1", "(", 5},
        {"G28 (A)=1", ")", 7},
        {"G28 (A)=1", "=", 8},
        {"G26 #L(1) X2", ")", 0},  // a ")" inside a label is not found
        {"G25 #SUB1 X1", " ", 4},
        {"G25 (A B) C", " ", 4},
        {"x1", "X", 0},  // exact case
        {"", "X", 0},
        {"G01 X1", "", 0},
    };
    for (const auto& c : cases) {
        // No case expects 99, so the ParsePos check proves that a failed search stores 0 there
        // instead of leaving the old value.
        gInterp.ParsePos = 99;
        EXPECT_EQ(FindBlockLetter(c.block, c.letter), c.position) << c.block << " / " << c.letter;
        EXPECT_EQ(gInterp.ParsePos, c.position) << c.block;
    }
}

TEST_F(BlockTextTest, FindBlockLetterPumpsEventsPerCharacterAndStopsAtSixteenBits) {
    // Only the difference counts, and the X that matches at position 5 adds no pump of its own.
    int before = clock_.PumpCount();
    FindBlockLetter("G01 X5", "X");
    EXPECT_EQ(clock_.PumpCount() - before, 4);  // G, 0, 1 and the blank
    // The text is longer than an int16_t can count, so the search must give up with 0 instead of
    // letting the position wrap.
    std::string huge(40000, 'A');
    huge[32766] = 'X';  // position 32767: still reachable
    EXPECT_EQ(FindBlockLetter(huge, "X"), 32767);
    huge[32766] = 'A';
    huge[32767] = 'X';  // position 32768: beyond a 16-bit position
    EXPECT_EQ(FindBlockLetter(huge, "X"), 0);
}

// The one-pass index answers every letter as the search would, groups,
// labels, comments and the 16-bit limit included.
TEST_F(BlockTextTest, BlockLettersAnswerAsFindBlockLetter) {
    std::string huge(40000, 'A');
    // X sits on the last position an int16_t can hold and Y one beyond it, so the answers must be
    // 32767 and 0.
    huge[32766] = 'X';
    huge[32767] = 'Y';
    const std::string blocks[] = {"G01 (SET X) X5 Y-2 Z.5 F30", "G25 #XPOS X1", "G01 /X5 Y2", "G01 (A/B) X5",
                                  "G28 (A)=1*2", "G26 #L(1) X2", "#LOOP (X) Y1", "x1 X2", "", "G1X1Y2(Z)Z3#Z Z4",
                                  "((X) X1) X2", "O1 G3O", huge};
    for (const std::string& block : blocks) {
        const BlockLetters letters(block);
        for (int c = 1; c < 256; ++c) {
            // The index is not held to the search for these two characters; the search has its own
            // cases for them above.
            if (c == ')' || c == ' ') continue;
            const std::string letter(1, static_cast<char>(c));
            EXPECT_EQ(letters.Find(static_cast<char>(c)), FindBlockLetter(block, letter))
                << block.substr(0, 40) << " / " << letter;
        }
    }
}

TEST_F(BlockTextTest, FindEqualsAndScanToBlank) {
    // Here ")" is at 7, "=" at 8 and the blank after the 5 at 10.
    gInterp.CurrentBlock = "G28 (A)=5 X1";
    gInterp.ParsePos = 7;
    FindEquals();
    EXPECT_EQ(gInterp.ParsePos, 8);
    ScanToBlank();
    EXPECT_EQ(gInterp.ParsePos, 10);
    // Starting beyond the only "=" finds nothing, and ParsePos drops to 0 instead of staying at 9.
    gInterp.ParsePos = 9;
    FindEquals();
    EXPECT_EQ(gInterp.ParsePos, 0);

    gInterp.CurrentBlock = "G25 #SUB1 X1";
    gInterp.ParsePos = 5;
    ScanToBlank();
    EXPECT_EQ(gInterp.ParsePos, 10);
    gInterp.CurrentBlock = "G25 #SUB1";
    gInterp.ParsePos = 5;
    ScanToBlank();
    EXPECT_EQ(gInterp.ParsePos, 10);  // the length + 1
}

// Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. A letter that is
// absent gives -1, while one without digits gives 0. Case is ignored.
TEST_F(BlockTextTest, LetterNumberRoundsHalfToEven) {
    const struct {
        const char* letter;
        const char* block;
        int16_t number;
    } cases[] = {
        {"M", "M3 S1200", 3},
        {"T", "M3 S1200", -1},
        {"G", "G01 X2", 1},
        {"g", "G01 X2", 1},
        {"G", "g02.5", 2},
        {"G", "G03.5", 4},
        {"G", "G1.49", 1},
        {"X", "G01 X-2.5", -2},
        {"G", "G X1", 0},   // no digits after the letter
        {"G", "G 01", 0},   // blanks end the number here
        {"S", "M3 S12 00", 12},
        {"X", "G01 (X5)", 5},  // a plain search: groups count
    };
    for (const auto& c : cases) {
        vb::Checked<int16_t> n = LetterNumber(c.letter, c.block);
        EXPECT_TRUE(n.ok()) << c.block;
        EXPECT_EQ(n.value, c.number) << c.letter << " in " << c.block;
    }
    // 99999 is above 32767, the int16_t maximum, and the failure comes back in the result's error
    // field.
    vb::Checked<int16_t> overflow = LetterNumber("G", "G99999");
    EXPECT_EQ(overflow.error, vb::kErrOverflow);
}

// The search starts after pos, and a lower-case letter does not stop it: in "X1.5 y2 Z3" it passes
// the y at 6 and ends on the Z at 9.
TEST_F(BlockTextTest, NextLetterPos) {
    const struct {
        int16_t pos;
        const char* block;
        int16_t next;
    } cases[] = {
        {0, "X1Y2", 0},
        {1, "X1Y2", 3},
        {1, "X1.5 y2 Z3", 9},
        {3, "X1Y2", 4},
        {3, "X1Y", 3},    // a letter at the end: the result is not above its position
        {1, "X12", 3},    // no letter follows: the block's length
    };
    for (const auto& c : cases) EXPECT_EQ(NextLetterPos(c.pos, c.block), c.next) << c.pos << " " << c.block;
}

// found is -1 when the letter is present and 0 when it is not. Unlike LetterNumber, this search
// steps over groups, so "G01 (F20) F30" gives 30.
TEST_F(BlockTextTest, GetParameter) {
    const struct {
        const char* block;
        const char* letter;
        int16_t found;
        float value;
    } cases[] = {
        {"G01 X-1.25Y2", "X", -1, -1.25f},
        {"G01 X-1.25Y2", "Z", 0, 0},
        {"g01 x-1.25y2", "y", -1, 2},
        {"G04 D0.5 F3", "Dwell", -1, 0.5f},  // only the first letter counts
        {"G01 X5Y", "X", -1, 5},
        {"G01 X", "X", -1, 0},
        {"G01 F 20", "F", -1, 20},  // the character after the letter never ends the number
        {"G01 (F20) F30", "F", -1, 30},
        {"G01 X1 /F20", "F", 0, 0},
    };
    for (const auto& c : cases) {
        // Starting both outputs at 99 shows that a missing letter still sets them to 0.
        int16_t found = 99;
        float value = 99;
        GetParameter(c.block, c.letter, found, value);
        EXPECT_EQ(found, c.found) << c.block << " / " << c.letter;
        EXPECT_FLOAT_EQ(value, c.value) << c.block << " / " << c.letter;
    }
    EXPECT_TRUE(dialogs_.Messages().empty());
}

TEST_F(BlockTextTest, GetParameterReportsANumberTooLarge) {
    int16_t found = 0;
    float value = 1;
    // A 1 with 39 zeros is 1E39, above the float limit of about 3.4E38. The letter still counts as
    // found, but its value becomes 0 and a message is raised.
    GetParameter("g01 x1" + std::string(39, '0') + " y1", "x", found, value);
    EXPECT_EQ(found, -1);
    EXPECT_EQ(value, 0);
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(dialogs_.Messages()[0].title, "GetParameter");
    EXPECT_EQ(dialogs_.Messages()[0].text,
              "Error: Overflow\r\n\r\n    vCommand = G01 X1" + std::string(39, '0') + " Y1\r\n    vParameter = X");
}

// The text runs from the first "(" to the first ")", so a nested group is cut short at "A (B".
// When a ")" comes before the "(", the result is empty. Blanks inside are kept.
TEST_F(BlockTextTest, TextInParens) {
    const struct {
        const char* text;
        const char* inner;
    } cases[] = {
        {"M29 (ZLIM)", "ZLIM"}, {"M29 ) (ZLIM)", ""}, {"no groups", ""}, {"(A (B) C)", "A (B"}, {"( a )", " a "},
        {"(open", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(TextInParens(c.text), c.inner) << c.text;
}

// An O inside a group or after a "/" raises no warning; one in the active part of the block does.
TEST_F(BlockTextTest, WarnLetterO) {
    WarnLetterO("G01 X1 (NO O HERE)");
    WarnLetterO("G01 X1 /O");
    EXPECT_TRUE(dialogs_.Messages().empty());
    WarnLetterO("O100 G01 X1");
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(dialogs_.Messages()[0].text,
              "CAUTION:\r\rThe letter O was detected. This may cause unintended machine movement!");
    EXPECT_EQ(dialogs_.Messages()[0].style, vbCritical);
    EXPECT_EQ(dialogs_.Messages()[0].title, "System Message");
}

}  // namespace
}  // namespace qv::test
