/*
 * Checks how a program branch picks its next line. The fixtures store a small program in gInterp;
 * the tests then put a block in CurrentBlock and call the branch code directly, without a program
 * run. The result is read back from the shared interpreter state: CurLine holds the target after a
 * jump, and ProgramRunning drops from -1 to 0 when a block is refused. The input tests use a
 * simulated board, since their condition comes from its status word.
 */
#include "app/interp/branches.h"

#include <string>
#include <vector>

#include "app/interp/label_search.h"
#include "platform/dialogs.h"
#include "tests/interp/interp_fixture.h"
#include "tests/link/link_fixture.h"

namespace qv::test {
namespace {

// Program lines count from 1, so lines[i] goes to entry i + 1. ProgLineCount must be the stored
// count, not the larger table size, because a label that is not found is reported as the line
// after it.
void Store(const std::vector<std::string>& lines) {
    gInterp.ProgLines = ProgramLines(static_cast<int32_t>(lines.size()) + 40);
    for (size_t i = 0; i < lines.size(); ++i) gInterp.ProgLines.Set(static_cast<int32_t>(i) + 1, lines[i]);
    gInterp.ProgLineCount = static_cast<int32_t>(lines.size());
}

class BranchTest : public InterpTest {
protected:
    BranchTest() {
        gInterp.ProgramRunning = -1;
        Store({"G00 X1", "#ABC", "#a", "G01 X2", "#LOOP2", "#LOOP"});
    }
    // The block as the decoder hands it on: upper case, worked out.
    void Branch(const std::string& block) {
        gInterp.CurrentBlock = block;
        // 99 lies beyond the stored lines, so a CurLine still at 99 shows that no jump was made.
        gInterp.CurLine = 99;
        if (block.find("G26") != std::string::npos)
            ConditionalBranch();
        else
            DoBranch();
    }
};

TEST_F(BranchTest, LabelsAreFoundByPrefixIgnoringCase) {
    const struct {
        const char* label;
        int32_t line;
    } cases[] = {{"#A", 2}, {"#ABC", 2}, {"#a", 2}, {"#LOOP", 5}, {"#LOOP2", 5}, {"#NONE", 7}, {"#", 2}};
    for (const auto& c : cases) {
        gInterp.JumpLabel = c.label;
        FindLabel();
        EXPECT_EQ(gInterp.JumpLine, c.line) << c.label;
    }
    // The label ends at the blank, so X1 is no part of it.
    Branch("G27 #LOOP2 X1");
    EXPECT_EQ(gInterp.CurLine, 5);
    EXPECT_EQ(gInterp.JumpLabel, "#LOOP2");
    EXPECT_TRUE(dialogs_.Messages().empty());
}

TEST_F(BranchTest, FailuresStopTheRunWithoutAJump) {
    const struct {
        const char* block;
        const char* message;
        int style;
    } cases[] = {
        {"G27 LOOP", "# operator not found in subroutine call", vbExclamation},
        {"G27 #NOWHERE", "Label #NOWHERE not found!", vbExclamation},
        {"G26 [1]", "I Parameter or Conditional Expression missing!", vbExclamation},
        {"G26 I1 #A", "Marivo Plus or QB710 required to use G26 with an I Parameter.", vbExclamation},
    };
    gParams.ControllerType = "KORVELD";
    for (const auto& c : cases) {
        // A refusal leaves 0 here; without the reset a later case would pass even if it did not
        // stop the run.
        gInterp.ProgramRunning = -1;
        dialogs_.Clear();
        Branch(c.block);
        ASSERT_EQ(dialogs_.Messages().size(), 1u) << c.block;
        EXPECT_EQ(dialogs_.Messages()[0].text, c.message);
        EXPECT_EQ(dialogs_.Messages()[0].style, c.style);
        EXPECT_EQ(dialogs_.Messages()[0].title, kSystemMessage);
        EXPECT_EQ(gInterp.ProgramRunning, 0) << c.block;
        EXPECT_EQ(gInterp.CurLine, 99) << c.block;
    }
}

TEST_F(BranchTest, ConditionTextBetweenG26AndTheLabel) {
    const struct {
        const char* block;
        bool jumps;
    } cases[] = {
        {"G26 -1 #LOOP", true}, {"G26 0 #LOOP", false}, {"G26 2.5 #LOOP", true}, {"G26 #LOOP", false},
    };
    // Not only -1 counts as true: 2.5 jumps too. A missing condition counts as false and raises no
    // message.
    for (const auto& c : cases) {
        Branch(c.block);
        EXPECT_EQ(gInterp.CurLine, c.jumps ? 5 : 99) << c.block;
    }
    EXPECT_TRUE(dialogs_.Messages().empty());
}

// The input test asks the QB710 for its status word; input n is bit n + 7.
class InputBranchTest : public LinkFixture {
protected:
    void SetUp() override {
        LinkFixture::SetUp();
        gInterp.ProgramRunning = -1;
        Store({"G00 X1", "#IN"});
    }
    void Branch(const std::string& block) {
        gInterp.CurrentBlock = block;
        gInterp.CurLine = 99;
        ConditionalBranch();
    }
};

TEST_F(InputBranchTest, JumpsWhenTheInputIsActive) {
    // Input 3 is bit 10 of the status word. I4 reads bit 11, which stays clear, so the second
    // block falls through.
    board.Machine().SetInput(3, true);
    Branch("G26 I3 #IN");
    EXPECT_EQ(gInterp.CurLine, 2);
    Branch("G26 I4 #IN");
    EXPECT_EQ(gInterp.CurLine, 99);
    EXPECT_EQ(board.Commands().back(), "S");  // "s" goes out upper-cased
    EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(InputBranchTest, InputNumbersOutOfRangeStopTheRun) {
    // Above 8 there is no input; below -8 the bit's weight is no whole
    // number and the test would divide by zero.
    for (const char* block : {"G26 I9 #IN", "G26 I-9 #IN"}) {
        gInterp.ProgramRunning = -1;
        dialogs.Clear();
        Branch(block);
        ASSERT_EQ(dialogs.Messages().size(), 1u) << block;
        EXPECT_EQ(dialogs.Messages()[0].text, "Input number not valid!");
        EXPECT_EQ(dialogs.Messages()[0].style, vbOKOnly);
        EXPECT_EQ(gInterp.ProgramRunning, 0);
        EXPECT_EQ(gInterp.CurLine, 99);
    }
    gInterp.ProgramRunning = -1;
    // I8 is the highest valid input. It is off here, so there is no jump; the run staying at -1
    // tells this from a refusal.
    Branch("G26 I8 #IN");
    EXPECT_EQ(gInterp.CurLine, 99);
    EXPECT_EQ(gInterp.ProgramRunning, -1);
}

}  // namespace
}  // namespace qv::test
