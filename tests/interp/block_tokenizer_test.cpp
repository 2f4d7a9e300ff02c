/*
 * Runs the block tokenizer on literal blocks and compares the words, the rebuilt text and the
 * error messages with exact expected strings. The lower-level readers, which hand back one word or
 * one bracket group plus the unread rest, are tested beside the functions that work on a whole
 * block: normalising, substituting expressions and checking syntax. Problems reach the operator
 * through a recording syntax window, so a test counts its shows to tell a silent result from a
 * reported one. That record grows through a test, and later checks count on earlier blocks having
 * shown nothing or compare with a size taken just before the call.
 */
#include "app/interp/block_tokenizer.h"

#include <string>

#include "app/vb/vb.h"
#include "tests/interp/interp_fixture.h"

namespace qv::test {
namespace {

using TokenizerTest = InterpTest;

// A std::string rather than a literal, so that the expected messages can be joined with + around
// each quoted word.
const std::string Q = "\"";

// Only square brackets are worked out; round and curly groups and quoted text stay whole, blanks
// included. Results carry at most ten decimals and 15 significant digits: 1\10^11 becomes 0, and
// 2^60, which is 1152921504606846976, comes back as 1152921504606850000.
TEST_F(TokenizerTest, NormalizeBlockRejoinsInCanonicalSpacing) {
    const struct {
        const char* block;
        const char* normalized;
    } cases[] = {
        {"g01 x 1.5 y[2*3]  ;cut", "G01 X1.5 Y6 ;CUT"},
        {"G28 (A)=5", "G28 (A) =5"},
        {"x[1+2]", "X3"},
        {"/ cut here", "/ CUT HERE"},
        {"G01\tX1\tY2", "G01 X1 Y2"},
        {"\t\t", ""},  // tabs alone are no words
        {"   ", ""},
        {"X1,5", "X1,5"},
        {"X1E5", "X1 E5"},            // an exponent letter starts a new word
        {"X12-Y3", "X12- Y3"},        // a sign may close a number
        {"X-.5Y.5", "X-.5 Y.5"},
        {"G01 X(A B) Y2", "G01 X(A B) Y2"},
        {"G01 X{1 (2} 3)}", "G01 X{1 (2} 3)}"},
        {"G25 #LABEL X1", "G25 #LABEL X1"},
        {"M94 \"abc/d\"", "M94 \"ABC/D\""},
        {"G01 X", "G01 X"},
        {"X[1\\3]", "X0.3333333333"},
        {"X[2\\3]", "X0.6666666667"},
        {"X[0.1+0.2]", "X0.3"},
        {"X[-2]", "X-2"},
        {"X[10^15]", "X1000000000000000"},
        {"X[2^60]", "X1152921504606850000"},
        {"X[1\\10^11]", "X0"},
        {"X[1\\10^10]", "X0.0000000001"},
        {"X[[1+2]*[3+4]] Y[2] Z", "X21 Y2 Z"},
    };
    for (const auto& c : cases) EXPECT_EQ(NormalizeBlock(c.block), c.normalized) << c.block;
    // One check for the whole table: even the letter without a number in «G01 X» is no error to
    // the normaliser. Only the syntax check looks for such faults.
    EXPECT_TRUE(syntaxWindow_.Shows().empty());
}

// A block already in canonical form is left as it stands; a leading blank
// sends the same block through the word reader, which must agree.
TEST_F(TokenizerTest, CanonicalBlocksReadBackAsTheyStand) {
    const char* blocks[] = {"G01 X0.013 Y-3.500 Z-0.125 F30.000", "G1", "X-.5 Y1.", "M02", "G00 X007 Y0.0",
                            "G01 X1 Y2 Z3 A4 F5 I6 J7 K8 R9 L3 S1200 D0.5"};
    for (const char* block : blocks) {
        EXPECT_EQ(NormalizeBlock(block), block);
        EXPECT_EQ(NormalizeBlock(std::string(" ") + block), block);
        gInterp.CurLine = 1;
        CheckBlockSyntax(std::string(" ") + block);
        CheckBlockSyntax(block);
    }
    // Covers both spellings of every block above, so a failure here does not say which one raised
    // the window.
    EXPECT_TRUE(syntaxWindow_.Shows().empty());
    // Not canonical: these still go through the word reader.
    EXPECT_EQ(NormalizeBlock("G1X1"), "G1 X1");
    EXPECT_EQ(NormalizeBlock("X1  Y2"), "X1 Y2");
    EXPECT_EQ(NormalizeBlock("X 1"), "X1");
    CheckBlockSyntax("X1 2");
    // The 2 in «X1 2» has no letter before it, since 1 already used up the X. The count of one
    // also shows that the normalising calls before it raised nothing.
    EXPECT_EQ(syntaxWindow_.Shows().size(), 1u);
}

TEST_F(TokenizerTest, ExpressionErrorIsShownAndItsValueStillSubstituted) {
    gInterp.CurLine = 3;
    EXPECT_EQ(NormalizeBlock("X[1.2.3] Y(A"), "X0 Y(A");
    ASSERT_EQ(syntaxWindow_.Shows().size(), 1u);  // the group error of "(A" is not shown here
    // rfind with position 0 can match only at the start, so this tests that the message begins
    // with the text.
    EXPECT_EQ(syntaxWindow_.Shows()[0].message.rfind("Error:  Wrong sign or bracket placement !\r\n", 0), 0u);
    EXPECT_NE(syntaxWindow_.Shows()[0].message.find("Token:   [1.2.3]"), std::string::npos);
    EXPECT_EQ(NormalizeBlock("X[(1+2]"), "X0");
}

// The pending letter is what links one call to the next: a letter or «=» sets it, and a number,
// group, label or comment clears it. A word that breaks the order is reported but still returned,
// so reading can go on: «Y1» after a pending X gives the word Y, and Y becomes the pending letter.
TEST_F(TokenizerTest, NextWordClassesAndPendingLetter) {
    const struct {
        const char* text;
        const char* pendingIn;
        const char* word;
        const char* rest;
        const char* pendingOut;
        std::string errors;
    } cases[] = {
        {"x12 y", "", "X", "12 Y", "X", ""},
        {"12 Y", "X", "12", "Y", "", ""},
        {"Y1", "X", "Y", "1", "Y", "A number was expected after " + Q + "X" + Q + ".  Found " + Q + "Y1 " + Q + ".\r\n"},
        {"5", "", "5", "", "", "A Parameter (A-Z) was expected.  Found " + Q + "5 " + Q + ".\r\n"},
        {"=5", "", "=", "5", "=", ""},
        {"1,5 X", "X", "1,5", "X", "", ""},
        {"-.5X", "X", "-.5", "X", "", ""},
        {"- 5", "X", "-", "5", "", ""},
        {"(A B) C", "X", "(A B)", "C", "", ""},
        {"#NEXT X1", "G", "#NEXT", "X1", "", ""},
        {";rest of it", "X", ";REST OF IT", "", "", ""},
        {"/ a(b", "", "/ A(B", "", "", ""},
    };
    for (const auto& c : cases) {
        // The rest starts with a marker text, so an expected empty rest proves that the call wrote
        // it.
        std::string rest = "untouched", pending = c.pendingIn, errors;
        std::string word = NextWord(c.text, rest, true, pending, errors);
        EXPECT_EQ(word, c.word) << c.text;
        EXPECT_EQ(rest, c.rest) << c.text;
        EXPECT_EQ(pending, c.pendingOut) << c.text;
        EXPECT_EQ(errors, c.errors) << c.text;
    }
    // Blanks and tabs only: no word, rest and pending letter untouched.
    std::string rest = "untouched", pending = "X", errors;
    EXPECT_EQ(NextWord(" \t\t ", rest, true, pending, errors), "");
    EXPECT_EQ(rest, "untouched");
    EXPECT_EQ(pending, "X");
    // «X1,5» is one number word, which the lenient reader takes as 15.
    EXPECT_EQ(vb::TextToNumber(NextWord("1,5", rest, false, pending, errors)), 15);
}

// A closing bracket counts only if it matches the innermost open one; others are passed over as
// text. In «[(1+2] X» the ] meets an open ( and is skipped, so the group runs to the end of the
// text with both still open, and they are reported innermost first: ) and then ].
TEST_F(TokenizerTest, ExtractBracketGroupPairsOnlyItsOwnKind) {
    const struct {
        const char* text;
        const char* group;
        const char* rest;
        std::string errors;
    } cases[] = {
        {"(A]B) rest", "(A]B)", "rest", ""},
        {"[1+(2*3)] Y", "[1+(2*3)]", "Y", ""},
        {"{x{y}z} w", "{x{y}z}", "w", ""},
        {"(A", "(A", "", "No valid closing Parenthesis/Bracket " + Q + ")" + Q + " found.\r\n"},
        {"[(1+2] X", "[(1+2] X", "",
         "No valid closing Parenthesis/Bracket " + Q + ")" + Q + " found.\r\n"
         "No valid closing Parenthesis/Bracket " + Q + "]" + Q + " found.\r\n"},
        {"A(B) C", "A(B)", "C",
         "A valid opening Parenthesis/Bracket was expected.  Found " + Q + "A(B) " + Q + ".\r\n"},
    };
    for (const auto& c : cases) {
        std::string rest, errors;
        EXPECT_EQ(ExtractBracketGroup(c.text, rest, errors), c.group) << c.text;
        EXPECT_EQ(rest, c.rest) << c.text;
        EXPECT_EQ(errors, c.errors) << c.text;
    }
}

TEST_F(TokenizerTest, DeepAndLongBlocksAreReadWithoutRecursion) {
    std::string deep = "X" + std::string(100000, '(') + "1" + std::string(100000, ')') + " Y2";
    // Round brackets outside square ones are copied and not evaluated, so this depth never meets
    // the evaluator's nesting limit.
    EXPECT_EQ(NormalizeBlock(deep), deep);
    std::string unclosed = std::string(50000, '{');
    std::string rest, errors;
    EXPECT_EQ(ExtractBracketGroup(unclosed, rest, errors), unclosed);
    // One line for each unclosed bracket: the group reader itself puts no cap on its error text.
    EXPECT_EQ(errors.size(), 50000 * std::string("No valid closing Parenthesis/Bracket \"}\" found.\r\n").size());
    // Expression nesting beyond the evaluator's limit is an arithmetic error, shown once.
    std::string nested = "X[" + std::string(5000, '(') + "1" + std::string(5000, ')') + "]";
    EXPECT_EQ(NormalizeBlock(nested), "X0");
    ASSERT_EQ(syntaxWindow_.Shows().size(), 1u);
    EXPECT_EQ(syntaxWindow_.Shows()[0].message.substr(0, 16), "Unknown Error:  ");
}

// Uncapped, 30000 letters that each quote the rest of the block would come to some 450 million
// characters. With 100 lines of at most about 30000 characters the message is near 3 million,
// which the limit of 4 million leaves room for.
TEST_F(TokenizerTest, SyntaxCheckOfAPathologicalBlockStaysBounded) {
    // Every letter but the first would quote the whole rest of the block.
    std::string letters(30000, 'X');
    CheckBlockSyntax(letters);
    ASSERT_EQ(syntaxWindow_.Shows().size(), 1u);
    const std::string& message = syntaxWindow_.Shows()[0].message;
    size_t lines = 0;
    for (size_t p = message.find("A number was expected"); p != std::string::npos;
         p = message.find("A number was expected", p + 1))
        ++lines;
    EXPECT_EQ(lines, 100u);
    EXPECT_LT(message.size(), 4u * 1000 * 1000);

    std::string words;
    while (words.size() < 32000) words += "X1 ";
    EXPECT_EQ(NormalizeBlock(words), vb::Trim(words));
}

// Text before the first square bracket keeps its case and blanks; what follows is read word by
// word, put in capitals and joined without blanks. So «g01 x[1+1] y[2]» gives «g01 x2Y2», and
// «[1][2]» gives the digits 1 and 2 side by side.
TEST_F(TokenizerTest, SubstituteExpressionsKeepsTheTextBeforeTheFirstGroup) {
    const struct {
        const char* text;
        const char* result;
    } cases[] = {
        {"g01 x[1+1] y[2]", "g01 x2Y2"},
        {"=(a) + [2*3] \t b", "=(a) + 6B"},
        {"no groups here", "no groups here"},
        {"[1][2]", "12"},
        {"x[(1+2]", "x0"},
    };
    for (const auto& c : cases) EXPECT_EQ(SubstituteExpressions(c.text), c.result) << c.text;
}

// After a misplaced letter the check carries on with the new one: in «G01 X Y 2 3» the X lacks its
// number, Y takes the 2, and the 3 is left without a letter, which makes two errors in one window.
TEST_F(TokenizerTest, CheckBlockSyntaxReportsEveryProblem) {
    const struct {
        const char* block;
        std::string errors;
    } cases[] = {
        {"X Y1", "A number was expected after " + Q + "X" + Q + ".  Found " + Q + "Y1 " + Q + ".\r\n"},
        {"G01 5", "A Parameter (A-Z) was expected.  Found " + Q + "5 " + Q + ".\r\n"},
        {"X(A", "No valid closing Parenthesis/Bracket " + Q + ")" + Q + " found.\r\n"},
        {"X[(1+2]", "No valid closing Parenthesis/Bracket " + Q + ")" + Q +
                        " found.\r\nNo valid closing Parenthesis/Bracket " + Q + "]" + Q + " found.\r\n"},
        {"G01 X Y 2 3", "A number was expected after " + Q + "X" + Q + ".  Found " + Q + "Y " + Q + ".\r\n" +
                            "A Parameter (A-Z) was expected.  Found " + Q + "3 " + Q + ".\r\n"},
    };
    gInterp.CurLine = 12;
    for (const auto& c : cases) {
        // The answer must be queued before the check that shows the window; 6 lets the program
        // continue.
        syntaxWindow_.Answer(6);
        size_t before = syntaxWindow_.Shows().size();
        EXPECT_EQ(CheckBlockSyntax(c.block), "");
        ASSERT_EQ(syntaxWindow_.Shows().size(), before + 1) << c.block;
        const auto& shown = syntaxWindow_.Shows().back();
        EXPECT_EQ(shown.message, "Line #:  12\r\n" + std::string(c.block) + "\r\n\r\n" + c.errors) << c.block;
        EXPECT_TRUE(shown.cancelCheckingEnabled);
    }
    // Clean blocks, a letter left pending at the end, and expressions that would
    // not evaluate (they are not evaluated here) show nothing.
    for (const char* clean : {"G01 X", "G01 X1 Y2 F20", "X[1\\0]", "G25 #SUB1", ""}) {
        size_t before = syntaxWindow_.Shows().size();
        CheckBlockSyntax(clean);
        EXPECT_EQ(syntaxWindow_.Shows().size(), before) << clean;
    }
}

TEST_F(TokenizerTest, CheckBlockSyntaxActsOnTheAnswer) {
    const struct {
        int answer;
        int16_t running;
        int16_t checking;
    } cases[] = {
        {6, -1, -1},  // Continue Program
        {7, 0, -1},   // Stop Program: the run ends after this block
        {2, -1, 0},   // Continue Without Error Checking: the menu tick goes
    };
    for (const auto& c : cases) {
        // Both flags are set again for each case, because answer 7 clears the first and answer 2
        // the second.
        gInterp.ProgramRunning = -1;
        gDisplay.mnuRunCheckSyntax = -1;
        syntaxWindow_.Answer(c.answer);
        CheckBlockSyntax("X Y1");
        EXPECT_EQ(gInterp.DialogAnswer, c.answer);
        EXPECT_EQ(gInterp.ProgramRunning, c.running) << c.answer;
        EXPECT_EQ(gDisplay.mnuRunCheckSyntax, c.checking) << c.answer;
    }
}

// The code must be the first word of the text. A quoted argument runs to the closing quote, or to
// the end if there is none, and is trimmed; an unquoted one stops at the slash, so «ABC/D» without
// quotes yields ABC.
TEST_F(TokenizerTest, GetCodeArgument) {
    const struct {
        const char* code;
        const char* text;
        const char* argument;
    } cases[] = {
        {"M94", "M94 \"ABC/D\"", "ABC/D"},
        {"M94", "M94 ABC/D", "ABC"},
        {"M94", "  M94   \" A B \" rest", "A B"},
        {"M94", "M94 \"unclosed text ", "unclosed text"},
        {"M94", "M94", ""},
        {"M94", "m94 ABC", ""},  // the code is compared in exact case
        {"M94", "G01 M94 ABC", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(GetCodeArgument(c.code, c.text), c.argument) << c.text;
}

TEST_F(TokenizerTest, FormatBlockValue) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},         {-0.0, "0"},           {5, "5"},        {-2.5, "-2.5"},
        {0.1 + 0.2, "0.3"}, {1.0 / 3, "0.3333333333"}, {123456.789, "123456.789"},
        {0.00000000004, "0"}, {0.00000000006, "0.0000000001"},
        {1e15, "1000000000000000"}, {-1.2345678901234567e20, "-123456789012346000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatBlockValue(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace qv::test
