/*
 * Checks the table of named CNC variables and the rewriting of program blocks that use it.
 * Assignments and direct stores fill numbered slots in gInterp. Decoding then replaces a bracketed
 * name in a block with the slot's value, or with a machine parameter for the QV_ names. The block
 * mostly travels through gInterp.CurrentBlock, while pre-decoding and multiplication edit a string
 * passed to them. Errors show up in two places, the recorded message boxes and
 * gInterp.ProgramRunning, so most tests look at both.
 */
#include "app/interp/cnc_variables.h"

#include <string>

#include "platform/dialogs.h"
#include "tests/interp/interp_fixture.h"

namespace qv::test {
namespace {

class VariablesTest : public InterpTest {
protected:
    // The run counts as going on (-1) before each test, so a 0 found later means that the tested
    // code stopped it.
    VariablesTest() { gInterp.ProgramRunning = -1; }

    void Assign(const std::string& block) {
        gInterp.CurrentBlock = block;
        SetCNCVar();
    }
    std::string Decode(const std::string& block) {
        gInterp.CurrentBlock = block;
        DecodeVariables();
        return gInterp.CurrentBlock;
    }
    // The block is taken by value because PreDecodeVariables edits its argument in place; this
    // lets tests pass literals.
    std::string PreDecode(std::string block, const std::string& marker) {
        PreDecodeVariables(block, marker);
        return block;
    }
};

TEST_F(VariablesTest, AssignmentThenSubstitution) {
    Assign("G28 (DEPTH)=0.25");
    EXPECT_EQ(gInterp.CncVarNames[1], "DEPTH");
    EXPECT_EQ(gInterp.CncVarValues[1], 0.25f);
    // Positions count from 1: the block has 16 characters, so 17 is one past its end.
    EXPECT_EQ(gInterp.ParsePos, 17);  // past the value: the block has no further blank
    EXPECT_EQ(Decode("G01 Z(DEPTH)"), "G01 Z0.25");

    Assign("G28 (DEPTH)=-0.5 X1");
    EXPECT_EQ(gInterp.CncVarNames[2], "");  // the same name keeps its slot
    EXPECT_EQ(gInterp.ParsePos, 17);        // on the blank after the value
    // A negative value is put in square brackets, a positive one is not.
    EXPECT_EQ(Decode("G01 Z(DEPTH)"), "G01 Z[-0.5]");

    Assign("G28 (N)=5");
    Assign("G28 (TENTH)=.1");
    Assign("G28 (depth)=7");  // an assignment matches names exactly
    EXPECT_EQ(gInterp.CncVarNames[3], "TENTH");
    // DEPTH, N, TENTH and depth now hold slots 1 to 4. Both slot 1 (-0.5) and slot 4 (7) fit the
    // reference (Depth) below, and slot 1 wins.
    EXPECT_EQ(gInterp.CncVarNames[4], "depth");
    // A reference ignores case and takes the first match.
    EXPECT_EQ(Decode("X(N) Y(TENTH) Z(Depth)"), "X5.0 Y0.1 Z[-0.5]");
    EXPECT_TRUE(dialogs_.Messages().empty());
    EXPECT_EQ(gInterp.ProgramRunning, -1);
}

TEST_F(VariablesTest, AssignmentErrorsStopTheRun) {
    const struct {
        const char* block;
        const char* message;
    } cases[] = {
        {"G28 DEPTH=1", "Error: Missing '(' delimiter in variable assignment!"},
        {"G28 (DEPTH=1", "Error: Missing ')' delimiter in variable assignment!"},
        {"G28 (DEPTH) 1", "Error: Missing '=' operator in variable assignment!"},
    };
    for (const auto& c : cases) {
        dialogs_.Clear();
        // The case before has set this to 0; without the reset the check below would pass on that
        // old value.
        gInterp.ProgramRunning = -1;
        Assign(c.block);
        ASSERT_EQ(dialogs_.Messages().size(), 1u) << c.block;
        EXPECT_EQ(dialogs_.Messages()[0].text, c.message);
        EXPECT_EQ(dialogs_.Messages()[0].style, vbExclamation);
        EXPECT_EQ(dialogs_.Messages()[0].title, "System Message");
        EXPECT_EQ(gInterp.ProgramRunning, 0) << c.block;
        // A refused assignment takes no slot, so the cases do not influence each other.
        EXPECT_EQ(gInterp.CncVarNames[1], "") << c.block;
    }
}

TEST_F(VariablesTest, AssignmentWithTheBracketsReversedIsAnErrorNotACrash) {
    // The answer has to be queued first, because the box comes up inside the assignment.
    dialogs_.Answer(vbYes);  // try to recover
    Assign("G28 )A(=1");
    EXPECT_EQ(gInterp.CncVarNames[1], "");
    ASSERT_FALSE(dialogs_.Messages().empty());
    EXPECT_NE(dialogs_.Messages()[0].text.find("SetCNCVar ( )"), std::string::npos);
}

TEST_F(VariablesTest, FullTableIsReportedByAssignmentAndIgnoredByStore) {
    // Fifty different names fill slots 1 to 50, each Vn holding n, so V50 sits in the last slot.
    for (int i = 1; i <= 50; ++i) Assign("G28 (V" + std::to_string(i) + ")=" + std::to_string(i));
    EXPECT_TRUE(dialogs_.Messages().empty());
    Assign("G28 (V51)=51");
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(dialogs_.Messages()[0].text, "Error: Out of variable space!");
    EXPECT_EQ(gInterp.ProgramRunning, -1);  // the run goes on
    Assign("G28 (V50)=500");                 // a known name still takes its new value
    EXPECT_EQ(gInterp.CncVarValues[50], 500.0f);

    StoreCncVar("V52", 52);
    // Still the one message from V51: the direct store drops the value silently.
    EXPECT_EQ(dialogs_.Messages().size(), 1u);
    // Starts at 0, so the -1 expected below must have been written by the lookup.
    int16_t notFound = 0;
    GetSystemVariable("V52", -1, notFound);
    EXPECT_EQ(notFound, -1);
}

TEST_F(VariablesTest, StoreCncVar) {
    StoreCncVar("DEPTH", -0.125f);
    StoreCncVar("Depth", 1);  // exact case: a second slot
    StoreCncVar("DEPTH", 2);
    EXPECT_EQ(gInterp.CncVarNames[1], "DEPTH");
    EXPECT_EQ(gInterp.CncVarValues[1], 2.0f);
    EXPECT_EQ(gInterp.CncVarNames[2], "Depth");
    EXPECT_EQ(gInterp.CncVarNames[0], "");  // slot 0 is never used

    // One pass: a free slot before the one holding the name takes it.
    gInterp.CncVarNames[1].clear();
    StoreCncVar("Depth", 5);
    EXPECT_EQ(gInterp.CncVarNames[1], "Depth");
    EXPECT_EQ(gInterp.CncVarValues[1], 5.0f);
    // The old slot is not cleared, so the name is now in the table twice. A reference takes the
    // first match and would read 5.
    EXPECT_EQ(gInterp.CncVarValues[2], 1.0f);

    // A full table stores nothing and says nothing.
    for (int i = 1; i <= kCncVarSlots; ++i) gInterp.CncVarNames[i] = "V" + std::to_string(i);
    StoreCncVar("NEW", 7);
    for (int i = 1; i <= kCncVarSlots; ++i) EXPECT_NE(gInterp.CncVarNames[i], "NEW");
    EXPECT_TRUE(dialogs_.Messages().empty());
}

TEST_F(VariablesTest, UndefinedNameReadsAsZeroWithAMessage) {
    EXPECT_EQ(Decode("G01 X(NOPE) Y1"), "G01 X0.0 Y1");
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(dialogs_.Messages()[0].text, "Variable not defined:  NOPE");
    EXPECT_EQ(dialogs_.Messages()[0].style, vbExclamation);
    // An unknown name does not stop the run, unlike a missing bracket.
    EXPECT_EQ(gInterp.ProgramRunning, -1);

    int16_t notFound = 0;
    EXPECT_EQ(GetSystemVariable("NOPE", -1, notFound), 0);
    EXPECT_EQ(notFound, -1);
    EXPECT_EQ(dialogs_.Messages().size(), 1u);  // silent
}

TEST_F(VariablesTest, DecodeVariablesLeavesLabelsAndCommentsAlone) {
    StoreCncVar("A", 1);
    // Only the group after X is replaced; the one in the label after # and the one behind the
    // slash stay as typed.
    EXPECT_EQ(Decode("G26 #L(A) X(A) /(A)"), "G26 #L(A) X1.0 /(A)");
    EXPECT_EQ(Decode("X(A"), "X(A");
    // The list was not cleared in between, so a count of one also shows that the first block
    // decoded without a message.
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(dialogs_.Messages()[0].text, "Missing parenthesis");
    EXPECT_EQ(gInterp.ProgramRunning, 0);
}

TEST_F(VariablesTest, PreDecodeVariables) {
    StoreCncVar("B", 3);
    StoreCncVar("NEG", -1.5f);
    StoreCncVar("FRAC", 0.1f);
    // Only text after the marker is substituted, so (A) on the left survives. Square brackets are
    // worked out once their names are replaced: [1+(B)] becomes 1+3, written as 4. Whole numbers
    // get no ".0" here, unlike in DecodeVariables. The marker is matched in exact case, so "x(B)"
    // is left alone when the marker is "X".
    const struct {
        const char* block;
        const char* marker;
        const char* result;
    } cases[] = {
        {"G28 (A)=(B)", "=", "G28 (A)=3"},
        {"G28 (A)=(B)", "", "G28 (A)=3"},  // an empty marker means "="
        {"G28 (A)=[2*(B)]", "=", "G28 (A)=6"},
        {"G28 (A)=(NEG)", "=", "G28 (A)=-1.5"},
        {"G28 (A)=(FRAC)", "=", "G28 (A)=0.1"},
        {"G28 (A)=(B)*2", "=", "G28 (A)=3 *2"},
        {"G28 (A) X1", "=", "G28 (A) X1"},  // no marker: unchanged
        // Another marker: an unknown group stays, silently; the rest is substituted.
        {"G26 X(UNDEF)+[1+(B)] y", "X", "G26 X(UNDEF)+4Y"},
        {"G26 x(B)", "X", "G26 x(B)"},
    };
    for (const auto& c : cases) EXPECT_EQ(PreDecode(c.block, c.marker), c.result) << c.block << " / " << c.marker;
    EXPECT_TRUE(dialogs_.Messages().empty());
    EXPECT_TRUE(syntaxWindow_.Shows().empty());

    // With "=" an unknown name is reported and replaced by 0.
    EXPECT_EQ(PreDecode("G28 (A)=(UNDEF)", "="), "G28 (A)=0");
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(dialogs_.Messages()[0].text, "Variable not defined:  UNDEF");

    // A "(" without ")" stops the run and leaves the block as it came.
    EXPECT_EQ(PreDecode("G28 (A)=(B)+(B", "="), "G28 (A)=(B)+(B");
    // The last message is the one to look at, since the report about UNDEF is still in the list.
    EXPECT_EQ(dialogs_.Messages().back().text, "Missing parenthesis");
    EXPECT_EQ(gInterp.ProgramRunning, 0);
}

// Pre-decoding turns the block into "G28 (A)=3 *2". The assignment reads its number up to the
// blank, so A becomes 3 and the "*2" plays no part.
TEST_F(VariablesTest, AssignmentReadsTheNumberAfterTheEquals) {
    StoreCncVar("B", 3);
    std::string block = "G28 (A)=(B)*2";
    PreDecodeVariables(block, "=");
    // PreDecodeVariables works on its argument but SetCNCVar reads the global block, so the result
    // has to be carried over.
    gInterp.CurrentBlock = block;
    SetCNCVar();
    int16_t notFound = 0;
    EXPECT_EQ(GetSystemVariable("A", 0, notFound), 3.0f);
}

TEST_F(VariablesTest, SystemVariables) {
    MachineParameterSet& p = gParams;
    p.PartDimX = 6;
    p.PartDimY = 4;
    p.PartDimZ = 1.5f;
    p.ControllerType = "qb710";
    p.Units = "m";
    p.MachineType = "torch";
    // On/off settings stored as -1 read back as 1, while polarities and directions keep their -1.
    p.TrackExternalControls = -1;
    p.UseContinuousContouring = 0;
    p.maxspeed = 2000;
    p.RampRate = 15000;
    p.YScrewPitch = 5;
    p.ZStepsPerRev = 400;
    p.XPolarity = -1;
    p.ZOrigin = -1;
    p.ABacklash = 0.25f;
    p.ABacklashDir = -1;
    p.TecoSelected = 0;
    p.BrisanoSelected = 1;
    p.SpindleBaud = "9600";
    p.UseChords = -1;
    // The clearance is read back with its sign turned: 2 gives -2.
    p.ToolChgClearance = 2;
    p.StepsPerDegRPM = 80;
    p.ToolLength[3] = 1.25f;
    p.ToolLength[7] = 0.75f;
    p.ToolDiameter[7] = 0.5f;
    p.ToolXOffset[99] = 9;
    // Tool names without a usable number fall back on this tool: no number, 0, 100 and 99999999
    // all give tool 7's length, 0.75, while 3 and 99 read their own entries.
    gMachine.CurrentTool = 7;
    const struct {
        const char* name;
        float value;
    } cases[] = {
        {"QV_PARTLENGTH", 6}, {"QV_PARTWIDTH", 4}, {"qv_partheight", 1.5f},
        {"QV_CONTROLLER", 1}, {"QV_UNITS", 2}, {"QV_MACHINETYPE", 2},
        {"QV_TRACKJOG", 1}, {"QV_CONTCONTOURING", 0}, {"QV_MAXUNRAMPEDSPEED", 2000},
        {"QV_ACCELERATION", 15000}, {"QV_YSCREWPITCH", 5}, {"QV_ZSTEPXINREV", 400},
        {"QV_XPOLARITY", -1}, {"QV_ZORIGINZERO", -1}, {"QV_ABACKLASH", 0.25f},
        {"QV_ABACKLASHDIR", -1}, {"QV_SERIALSPINDLE", 2}, {"QV_SPINDLEBAUD", 9600},
        {"QV_USECHORDS", 1}, {"QV_TOOLCHGCLEARANCE", -2}, {"QV_AXIS4RPM", 80},
        {"QV_TOOLNUM", 7},
        {"QV_TOOLLENGTH3", 1.25f}, {"QV_TOOLLENGTH", 0.75f}, {"QV_TOOLLENGTH0", 0.75f},
        {"QV_TOOLLENGTH100", 0.75f}, {"QV_TOOLDIAMETER", 0.5f}, {"QV_TOOLXOFFSET99", 9},
        {"QV_TOOLLENGTH99999999", 0.75f},
    };
    for (const auto& c : cases) {
        // Neither 0 nor -1, so the lookup itself must write the 0 that means found.
        int16_t notFound = 99;
        EXPECT_FLOAT_EQ(GetSystemVariable(c.name, 0, notFound), c.value) << c.name;
        EXPECT_EQ(notFound, 0) << c.name;
    }
    EXPECT_TRUE(dialogs_.Messages().empty());

    // Controller names match in either case; "marivo" alone and an empty name give code 0.
    const struct {
        const char* controller;
        float code;
    } controllers[] = {{"QB710", 1}, {"marivo plus", 2}, {"KORVELD", 3}, {"marivo", 0}, {"", 0}};
    for (const auto& c : controllers) {
        p.ControllerType = c.controller;
        int16_t notFound = 0;
        EXPECT_EQ(GetSystemVariable("QV_CONTROLLER", 0, notFound), c.code) << c.controller;
    }
    // Both spindle flags are set now, and this one takes precedence: the code is 1, no longer 2.
    p.TecoSelected = -1;
    int16_t notFound = 0;
    EXPECT_EQ(GetSystemVariable("QV_SERIALSPINDLE", 0, notFound), 1);
    // The tool families are matched as written.
    EXPECT_EQ(GetSystemVariable("qv_toollength3", -1, notFound), 0);
    EXPECT_EQ(notFound, -1);
}

TEST_F(VariablesTest, SystemVariableInABlock) {
    gParams.ToolLength[3] = 1.25f;
    EXPECT_EQ(Decode("G01 Z(QV_TOOLLENGTH3)"), "G01 Z1.25");
    gParams.ToolChgClearance = 0.5f;
    EXPECT_EQ(Decode("G00 Z(QV_TOOLCHGCLEARANCE)"), "G00 Z[-0.5]");
    // A clearance of 0 reads as minus zero: it is written as a plain 0.
    gParams.ToolChgClearance = 0;
    EXPECT_EQ(PreDecode("G28 (A)=(QV_TOOLCHGCLEARANCE)", "="), "G28 (A)=0");
    EXPECT_EQ(Decode("G00 Z(QV_TOOLCHGCLEARANCE)"), "G00 Z0.0");
}

// Products are worked out from left to right until none is left: 2*3*4 becomes 6*4, then 24. The
// blank after a product goes too, so "X2*3 Y4" gives "X6Y4". Groups in round brackets and text
// behind a slash are not touched.
TEST_F(VariablesTest, MultiplyInBlock) {
    const struct {
        const char* block;
        const char* result;
    } cases[] = {
        {"X2*3 Y4", "X6Y4"},
        {"X-2*3", "X-6"},
        {"X1.5*2", "X3"},
        {"X0.1*3 Y1", "X0.3Y1"},
        {"X1*0.1234567", "X0.123457"},
        {"X2*3 Y4*5", "X6Y20"},
        {"X2*3*4", "X24"},
        {"G01 (A*B) X1", "G01 (A*B) X1"},
        {"G01 X1 /2*3", "G01 X1 /2*3"},
        {"2*3 X1", "6X1"},
    };
    for (const auto& c : cases) {
        // A fresh copy, because the function rewrites the string it is given.
        std::string block = c.block;
        MultiplyInBlock(block);
        EXPECT_EQ(block, c.result) << c.block;
    }
}

}  // namespace
}  // namespace qv::test
