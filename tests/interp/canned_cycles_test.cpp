/*
 * Runs short programs that contain canned cycles and compares the moves they produce, written as
 * strings of G word, X, Y and Z, with expected lists. The parameterized tests cover the move
 * pattern of the cycles and the blocks they refuse; the single tests cover what cycles share with
 * the rest of the interpreter: stored depths, G92 and work offsets, stops and step mode. A program
 * is stored first, then switches such as SingleStep or a scripted stop are set, then Run executes
 * it. The move of the opening line, which places the tool, does not appear in the expected lists.
 */
#include "app/interp/canned_cycles.h"

#include <string>
#include <vector>

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/link/state.h"
#include "platform/dialogs.h"
#include "tests/interp/cycle_fixture.h"

namespace qv::test {
namespace {

using MoveList = std::vector<std::string>;
using Act = RecordingKeyPauseView::Act;

// The name becomes the suffix of the test's name, so it must be unique within its suite and hold
// only letters, digits and underscores.
struct CycleCase {
    const char* name;
    const char* units;
    std::vector<std::string> program;  // after the line that puts the tool at the start
    // Positions are in program coordinates and rounded to four decimals: a pass at 0.71667 is
    // written 0.7167.
    MoveList moves;
};

std::string StartLine(const std::string& units) {
    return units == "m" ? "G00 X0 Y0 Z2.54" : "G00 X0 Y0 Z0.1";
}

// In G83 and G87 the first pass ends K below the clearance and each later one K lower, limited to
// the bottom. Depth 1 with K0.3 gives -0.25, -0.55, -0.85 and then -0.95, not -1.15. G83 rises to
// the start height after each pass and returns by G0 to the depth already cut. G87 backs off by
// one pass depth only, with K0.2 from -0.35 to -0.15, and rises to the start height after the last
// pass.
class CycleMovesTest : public CycleRunTest, public ::testing::WithParamInterface<CycleCase> {};

// For the drilling cycles the lists fix these rules: the sign of the Z word does not matter, G81
// and G82 leave the hole by G0, and G85 and G89 by G1. A dwell of F2 or D1.5 is carried out, while
// D0.005 and D1000 are passed over without ending the run. After G80 a bare X Y line feeds by G1,
// although the program opened with G00. G84 moves nothing, nor does the coordinate line after it.
TEST_P(CycleMovesTest, MovesFromTheStartPoint) {
    const CycleCase& c = GetParam();
    gParams.Units = c.units;
    std::vector<std::string> lines{StartLine(c.units)};
    lines.insert(lines.end(), c.program.begin(), c.program.end());
    Program(lines);
    Run();
    // G79 cuts back and forth, going deeper at the end where the last pass stopped: with K0.1 it
    // sinks at X0 to -0.05, at X2 to -0.15 and at X0 again to -0.25. A negative Q gives no pass at
    // all; G87 then still positions and retracts, while G79 only makes its return move.
    EXPECT_EQ(Moves(), c.moves);
    ASSERT_FALSE(Texts().empty());
    // Searching from position 0 makes this a prefix test, so whatever the report says after that
    // sentence is left open.
    EXPECT_EQ(Texts().back().rfind("End of Program.", 0), 0u) << Texts()[0];
}

// Drilling cycles: the hole bottom lies the depth and the clearance (0.05
// inch, 1.27 mm) below the start height.
INSTANTIATE_TEST_SUITE_P(
    UpDown, CycleMovesTest,
    ::testing::Values(
        CycleCase{"G81", "i", {"G81 X1 Y1 Z-0.5"},
                  {"G0 X1 Y1 Z0.1", "G1 X1 Y1 Z-0.45", "G0 X1 Y1 Z0.1"}},
        CycleCase{"G81PositiveWordSameDepth", "i", {"G81 X1 Y1 Z0.5"},
                  {"G0 X1 Y1 Z0.1", "G1 X1 Y1 Z-0.45", "G0 X1 Y1 Z0.1"}},
        CycleCase{"G81RepeatsWithStoredDepth", "i", {"G81 X1 Y1 Z-0.5", "X2 Y1"},
                  {"G0 X1 Y1 Z0.1", "G1 X1 Y1 Z-0.45", "G0 X1 Y1 Z0.1", "G0 X2 Y1 Z0.1", "G1 X2 Y1 Z-0.45",
                   "G0 X2 Y1 Z0.1"}},
        CycleCase{"G81Incremental", "i", {"G91", "G81 X1 Y1 Z-0.5"},
                  {"G0 X1 Y1 Z0.1", "G1 X1 Y1 Z-0.45", "G0 X1 Y1 Z0.1"}},
        CycleCase{"G85FeedsOut", "i", {"G85 X1 Y1 Z-0.5"},
                  {"G0 X1 Y1 Z0.1", "G1 X1 Y1 Z-0.45", "G1 X1 Y1 Z0.1"}},
        CycleCase{"G82DwellsFSeconds", "i", {"G82 X1 Y1 Z-0.5 F2"},
                  {"G0 X1 Y1 Z0.1", "G1 X1 Y1 Z-0.45", "dwell", "G0 X1 Y1 Z0.1"}},
        CycleCase{"G82DwellTooShort", "i", {"G82 X1 Y1 Z-0.5 D0.005"},
                  {"G0 X1 Y1 Z0.1", "G1 X1 Y1 Z-0.45", "G0 X1 Y1 Z0.1"}},
        CycleCase{"G89DwellTooLong", "i", {"G89 X1 Y1 Z-0.5 D1000"},
                  {"G0 X1 Y1 Z0.1", "G1 X1 Y1 Z-0.45", "G1 X1 Y1 Z0.1"}},
        CycleCase{"G81mm", "m", {"G81 X25.4 Y25.4 Z-12.7"},
                  {"G0 X25.4 Y25.4 Z2.54", "G1 X25.4 Y25.4 Z-11.43", "G0 X25.4 Y25.4 Z2.54"}},
        CycleCase{"G89mm", "m", {"G89 X25.4 Y25.4 Z-12.7 D1.5"},
                  {"G0 X25.4 Y25.4 Z2.54", "G1 X25.4 Y25.4 Z-11.43", "dwell", "G1 X25.4 Y25.4 Z2.54"}},
        CycleCase{"G80ThenAFeed", "i", {"G81 X1 Y1 Z-0.5", "G80", "X2 Y2"},
                  {"G0 X1 Y1 Z0.1", "G1 X1 Y1 Z-0.45", "G0 X1 Y1 Z0.1", "G1 X2 Y2 Z0.1"}},
        CycleCase{"G84StaysModalWithoutMotion", "i", {"G84 X1 Y1 Z-0.5", "X2 Y2"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Four passes whether given by the step word or by Q4.
const MoveList kG83FourPasses = {
    "G0 X1 Y1 Z0.1", "G1 X1 Y1 Z-0.2", "G0 X1 Y1 Z0.1", "G0 X1 Y1 Z-0.2", "G1 X1 Y1 Z-0.45",
    "G0 X1 Y1 Z0.1", "G0 X1 Y1 Z-0.45", "G1 X1 Y1 Z-0.7", "G0 X1 Y1 Z0.1", "G0 X1 Y1 Z-0.7",
    "G1 X1 Y1 Z-0.95", "G0 X1 Y1 Z0.1"};
// Length 2 in steps of 0.5, shifted by the clearance of 0.05, gives X0.55, 1.05, 1.55 and 2.05.
// The tool sinks to Z-0.1 on the way to Y1 and rises to Z0.1 on the way to Y0, so an even count
// ends on the start side. The way back then leads through half of the end position, X1.025 Y0.5.
// With three passes the tool ends at Y1, lifts to Z0.1 and goes straight back.
const MoveList kG77FourPasses = {
    "G1 X0.55 Y0 Z0.1", "G1 X0.55 Y1 Z-0.1", "G1 X1.05 Y1 Z-0.1", "G1 X1.05 Y0 Z0.1",
    "G1 X1.55 Y0 Z0.1", "G1 X1.55 Y1 Z-0.1", "G1 X2.05 Y1 Z-0.1", "G1 X2.05 Y0 Z0.1",
    "G0 X2.05 Y0 Z0.1", "G0 X1.025 Y0.5 Z0.1", "G0 X0 Y0 Z0.1"};

// Multi-pass cycles, from the start point X0 Y0 at Z0.1 (Z2.54 in mm).
INSTANTIATE_TEST_SUITE_P(
    MultiPass, CycleMovesTest,
    ::testing::Values(
        CycleCase{"G83", "i", {"G83 X1 Y1 Z-1 K0.25"}, kG83FourPasses},
        CycleCase{"G83Q4", "i", {"G83 X1 Y1 Z-1 Q4"}, kG83FourPasses},
        // K and Q both carried from earlier blocks: the count says nothing of
        // the depth, so the one pass stops one pass depth down.
        CycleCase{"G83CarriedQNeverCutsDeeperThanAPass", "i", {"G83 X1 Y1 Z-3 K1", "G01 Q1", "G83 X2 Y2 Z-3"},
                  {"G0 X1 Y1 Z0.1", "G1 X1 Y1 Z-0.95", "G0 X1 Y1 Z0.1", "G0 X1 Y1 Z-0.95", "G1 X1 Y1 Z-1.95",
                   "G0 X1 Y1 Z0.1", "G0 X1 Y1 Z-1.95", "G1 X1 Y1 Z-2.95", "G0 X1 Y1 Z0.1", "G0 X2 Y2 Z0.1",
                   "G1 X2 Y2 Z-0.95", "G0 X2 Y2 Z0.1"}},
        CycleCase{"G87CarriedQNeverCutsDeeperThanAPass", "i", {"G87 X1 Y1 Z-0.5 K0.5", "G01 Q1", "G87 X2 Y2 Z-3"},
                  {"G0 X1 Y1 Z0.1", "G1 X1 Y1 Z-0.45", "G0 X1 Y1 Z0.05", "G0 X1 Y1 Z0.1", "G0 X2 Y2 Z0.1",
                   "G1 X2 Y2 Z-0.45", "G0 X2 Y2 Z0.05", "G0 X2 Y2 Z0.1"}},
        // A depth from Q3 is rounded to 0.333333: the last pass still ends on
        // the bottom.
        CycleCase{"G83Q3EndsOnTheBottom", "i", {"G83 X1 Y1 Z-1 Q3"},
                  {"G0 X1 Y1 Z0.1", "G1 X1 Y1 Z-0.2833", "G0 X1 Y1 Z0.1", "G0 X1 Y1 Z-0.2833",
                   "G1 X1 Y1 Z-0.6167", "G0 X1 Y1 Z0.1", "G0 X1 Y1 Z-0.6167", "G1 X1 Y1 Z-0.95", "G0 X1 Y1 Z0.1"}},
        CycleCase{"G83LastPassLimitedToTheBottom", "i", {"G83 X1 Y1 Z-1 K0.3"},
                  {"G0 X1 Y1 Z0.1", "G1 X1 Y1 Z-0.25", "G0 X1 Y1 Z0.1", "G0 X1 Y1 Z-0.25", "G1 X1 Y1 Z-0.55",
                   "G0 X1 Y1 Z0.1", "G0 X1 Y1 Z-0.55", "G1 X1 Y1 Z-0.85", "G0 X1 Y1 Z0.1", "G0 X1 Y1 Z-0.85",
                   "G1 X1 Y1 Z-0.95", "G0 X1 Y1 Z0.1"}},
        CycleCase{"G83mm", "m", {"G83 X25.4 Y25.4 Z-25.4 K7.62"},
                  {"G0 X25.4 Y25.4 Z2.54", "G1 X25.4 Y25.4 Z-6.35", "G0 X25.4 Y25.4 Z2.54",
                   "G0 X25.4 Y25.4 Z-6.35", "G1 X25.4 Y25.4 Z-13.97", "G0 X25.4 Y25.4 Z2.54",
                   "G0 X25.4 Y25.4 Z-13.97", "G1 X25.4 Y25.4 Z-21.59", "G0 X25.4 Y25.4 Z2.54",
                   "G0 X25.4 Y25.4 Z-21.59", "G1 X25.4 Y25.4 Z-24.13", "G0 X25.4 Y25.4 Z2.54"}},
        CycleCase{"G87", "i", {"G87 X1 Y1 Z-1 K0.2"},
                  {"G0 X1 Y1 Z0.1", "G1 X1 Y1 Z-0.15", "G0 X1 Y1 Z0.05", "G0 X1 Y1 Z-0.15", "G1 X1 Y1 Z-0.35",
                   "G0 X1 Y1 Z-0.15", "G0 X1 Y1 Z-0.35", "G1 X1 Y1 Z-0.55", "G0 X1 Y1 Z-0.35", "G0 X1 Y1 Z-0.55",
                   "G1 X1 Y1 Z-0.75", "G0 X1 Y1 Z-0.55", "G0 X1 Y1 Z-0.75", "G1 X1 Y1 Z-0.95", "G0 X1 Y1 Z-0.75",
                   "G0 X1 Y1 Z0.1"}},
        CycleCase{"G87mm", "m", {"G87 X25.4 Y25.4 Z-25.4 K5.08"},
                  {"G0 X25.4 Y25.4 Z2.54", "G1 X25.4 Y25.4 Z-3.81", "G0 X25.4 Y25.4 Z1.27",
                   "G0 X25.4 Y25.4 Z-3.81", "G1 X25.4 Y25.4 Z-8.89", "G0 X25.4 Y25.4 Z-3.81",
                   "G0 X25.4 Y25.4 Z-8.89", "G1 X25.4 Y25.4 Z-13.97", "G0 X25.4 Y25.4 Z-8.89",
                   "G0 X25.4 Y25.4 Z-13.97", "G1 X25.4 Y25.4 Z-19.05", "G0 X25.4 Y25.4 Z-13.97",
                   "G0 X25.4 Y25.4 Z-19.05", "G1 X25.4 Y25.4 Z-24.13", "G0 X25.4 Y25.4 Z-19.05",
                   "G0 X25.4 Y25.4 Z2.54"}},
        CycleCase{"G87NegativeQNoPassStillRetracts", "i", {"G87 X1 Y1 Z-1 Q-2"},
                  {"G0 X1 Y1 Z0.1", "G0 X1 Y1 Z0.1"}},
        CycleCase{"G79NegativeQNoPass", "i", {"G79 X1 Y1 Z-1 Q-2"}, {"G0 X0 Y0 Z0.1"}},
        CycleCase{"G79", "i", {"G79 X2 Y0 Z-0.3 K0.1"},
                  {"G1 X0 Y0 Z-0.05", "G1 X2 Y0 Z-0.05", "G1 X2 Y0 Z-0.15", "G1 X0 Y0 Z-0.15", "G1 X0 Y0 Z-0.25",
                   "G1 X2 Y0 Z-0.25", "G0 X2 Y0 Z0.1", "G0 X0 Y0 Z0.1"}},
        CycleCase{"G79mm", "m", {"G79 X50.8 Y0 Z-7.62 K2.54"},
                  {"G1 X0 Y0 Z-1.27", "G1 X50.8 Y0 Z-1.27", "G1 X50.8 Y0 Z-3.81", "G1 X0 Y0 Z-3.81",
                   "G1 X0 Y0 Z-6.35", "G1 X50.8 Y0 Z-6.35", "G0 X50.8 Y0 Z2.54", "G0 X0 Y0 Z2.54"}},
        CycleCase{"G77EvenPassesReturnThroughTheMidpoint", "i", {"G77 X2 Y1 Z-0.1 I0.5"}, kG77FourPasses},
        CycleCase{"G77Q4", "i", {"G77 X2 Y1 Z-0.1 Q4"}, kG77FourPasses},
        CycleCase{"G77Q3GoesStraightBack", "i", {"G77 X2 Y1 Z-0.1 Q3"},
                  {"G1 X0.7167 Y0 Z0.1", "G1 X0.7167 Y1 Z-0.1", "G1 X1.3833 Y1 Z-0.1", "G1 X1.3833 Y0 Z0.1",
                   "G1 X2.05 Y0 Z0.1", "G1 X2.05 Y1 Z-0.1", "G0 X2.05 Y1 Z0.1", "G0 X0 Y0 Z0.1"}},
        CycleCase{"G78", "i", {"G78 X1 Y2 Z-0.1 J0.5"},
                  {"G1 X0 Y0.55 Z0.1", "G1 X1 Y0.55 Z-0.1", "G1 X1 Y1.05 Z-0.1", "G1 X0 Y1.05 Z0.1",
                   "G1 X0 Y1.55 Z0.1", "G1 X1 Y1.55 Z-0.1", "G1 X1 Y2.05 Z-0.1", "G1 X0 Y2.05 Z0.1",
                   "G0 X0 Y2.05 Z0.1", "G0 X0.5 Y1.025 Z0.1", "G0 X0 Y0 Z0.1"}},
        CycleCase{"G77mm", "m", {"G77 X50.8 Y25.4 Z-2.54 I12.7"},
                  {"G1 X13.97 Y0 Z2.54", "G1 X13.97 Y25.4 Z-2.54", "G1 X26.67 Y25.4 Z-2.54",
                   "G1 X26.67 Y0 Z2.54", "G1 X39.37 Y0 Z2.54", "G1 X39.37 Y25.4 Z-2.54", "G1 X50.85 Y25.4 Z-2.54",
                   "G1 X50.85 Y0 Z2.54", "G0 X50.85 Y0 Z2.54", "G0 X25.425 Y12.7 Z2.54", "G0 X0 Y0 Z2.54"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The message is compared in full, with its blanks and line breaks, so a change of wording in the
// cycle code must be made here too.
struct RefusedCase {
    const char* name;
    const char* units;
    const char* block;
    const char* message;
};

class CycleRefusedTest : public CycleRunTest, public ::testing::WithParamInterface<RefusedCase> {};

// A block the cycle cannot run: its message, the run ends, nothing moves.
TEST_P(CycleRefusedTest, MessageAndNoMove) {
    const RefusedCase& c = GetParam();
    gParams.Units = c.units;
    // The last line would move the tool if the run went on, so an empty move list also shows that
    // the run ended at the refused block.
    Program({StartLine(c.units), c.block, "G00 X5 Y5"});
    Run();
    // The text after << is evaluated only when the check fails, and then there is a first move to
    // show.
    EXPECT_TRUE(Moves().empty()) << Moves()[0];
    ASSERT_FALSE(dialogs_.Messages().empty());
    EXPECT_EQ(dialogs_.Messages()[0].text, c.message);
    EXPECT_EQ(dialogs_.Messages()[0].style, vbExclamation);
    EXPECT_EQ(dialogs_.Messages()[0].title, kSystemMessage);
    EXPECT_EQ(gInterp.ProgramRunning, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, CycleRefusedTest,
    ::testing::Values(
        RefusedCase{"UpDownNoDepth", "i", "G81 X1 Y1",
                    " Z Parameter missing or equal to zero. \r use 'Z' to specify depth of hole! "},
        RefusedCase{"ZCycleNoDepth", "i", "G83 X1 Y1 K0.25",
                    "  Z Parameter missing or equal to zero.\r Use 'Z' to specify depth of hole!  "},
        RefusedCase{"ZCycleNoKNoQ", "i", "G83 X1 Y1 Z-1",
                    " Q-Parameter missing or equal to zero and K-Parameter missing or equal to zero.\r Use 'Q' "
                    "to specify number of cuts! Or use 'K' to specify depth of each cut!"},
        RefusedCase{"ZCycleK0", "i", "G87 X1 Y1 Z-1 K0",
                    " Q-Parameter missing or equal to zero and K-Parameter missing or equal to zero.\r Use 'Q' "
                    "to specify number of cuts! Or use 'K' to specify depth of each cut!"},
        RefusedCase{"ZCycleBoth", "i", "G83 X1 Y1 Z-1 K0.3 Q2",
                    " Q-Parameter and K-Parameter are both specified.\r\n\r\n Use either 'Q' to specify number of "
                    "cuts, or use 'K' to specify depth of each cut!\r\n\r\nDo not use both 'Q' and 'K'."},
        RefusedCase{"KTooDeep", "i", "G83 X1 Y1 Z-3 K1.5", "Cuts are too deep. Reduce K to no more than 1.01"},
        RefusedCase{"KTooDeepMm", "m", "G83 X1 Y1 Z-76.2 K38.1",
                    "Cuts are too deep. Reduce K to no more than 25.654"},
        RefusedCase{"QTooSmall", "i", "G83 X1 Y1 Z-3 Q2", "Cuts are too deep. Increase Q to at least 3"},
        RefusedCase{"QTooSmallMm", "m", "G83 X1 Y1 Z-76.2 Q2", "Cuts are too deep. Increase Q to at least 3"},
        RefusedCase{"KBeyondAnyPassCount", "i", "G83 X1 Y1 Z-1 K0.00001",
                    "Cuts are too shallow. Increase K so that no more than 32767 cuts are needed."},
        RefusedCase{"QBeyondAnyPassCount", "i", "G79 X1 Y1 Z-1 Q40000",
                    "Q-Parameter too large. Use no more than 32767 cuts."},
        RefusedCase{"G77NoX", "i", "G77 Y1 I0.5",
                    "  X Parameter missing or equal to zero.\r\n Use 'X' to specify depth of hole!  "},
        RefusedCase{"G78NoY", "i", "G78 X1 J0.5",
                    "  Y Parameter missing or equal to zero.\r\n Use 'Y' to specify depth of hole!  "},
        RefusedCase{"G77NoINoQ", "i", "G77 X2",
                    " Q-Parameter missing or equal to zero and I-Parameter missing or equal to zero.\r\n Use 'Q' "
                    "to specify number of cuts, or use 'I' to specify depth of each cut !"},
        RefusedCase{"G78Both", "i", "G78 Y2 J0.5 Q4",
                    " Q-Parameter and J-Parameter are both specified.\r\n\r\n Use either 'Q' to specify number of "
                    "cuts, or use 'J' to specify depth of each cut!\r\n\r\nDo not use both 'Q' and 'J'."},
        RefusedCase{"G77ITooDeep", "i", "G77 X2 I1.5", "Cuts are too deep. Reduce I to no more than 1.01"},
        RefusedCase{"G77ITooDeepMm", "m", "G77 X50 I30", "Cuts are too deep. Reduce I to no more than 25.654"},
        // The count is taken from the length the passes cut (3), not the target.
        RefusedCase{"G77QTooSmall", "i", "G77 X3 Q2", "Cuts are too deep. Increase Q to at least 3"},
        RefusedCase{"G77IBeyondAnyPassCount", "i", "G77 X2 I0.00001",
                    "Cuts are too shallow. Increase I so that no more than 32767 cuts are needed."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CycleRunTest, ADepthStoredByOneCycleServesTheNextBlockOfItsKindOnly) {
    // A drilled depth serves a later drilling block without Z.
    Program({"G00 X0 Y0 Z0.1", "G83 X1 Y1 Z-0.5 K0.5", "G81 X2 Y2"});
    Run();
    EXPECT_EQ(Moves(), (MoveList{"G0 X1 Y1 Z0.1", "G1 X1 Y1 Z-0.45", "G0 X1 Y1 Z0.1", "G0 X2 Y2 Z0.1",
                              "G1 X2 Y2 Z-0.45", "G0 X2 Y2 Z0.1"}));
    // The depth is kept as a positive length, neither as the signed word Z-0.5 nor as the hole
    // bottom, -0.45.
    EXPECT_EQ(gInterp.CycleDepth, 0.5f);
}

// The side cycle's stored value is an X coordinate: a drilling block without
// Z must not take it as a depth.
TEST_F(CycleRunTest, ATargetOfASideCycleIsNeverADepth) {
    // The first G81 leaves a usable depth, but the G77 in between ends its use: the last G81 is
    // refused instead of drilling 0.5 again.
    Program({"G00 X0 Y0 Z0.1", "G81 X1 Y1 Z-0.5", "G77 X5 Y0 Z0.1 I1", "G81 X1 Y1"});
    Run();
    ASSERT_FALSE(Texts().empty());
    EXPECT_EQ(Texts()[0], " Z Parameter missing or equal to zero. \r use 'Z' to specify depth of hole! ");
    EXPECT_NE(Moves().back(), "G1 X1 Y1 Z-5");
}

TEST_F(CycleRunTest, TheMachineParameterKeepsItsMaximumPassDepth) {
    // Smaller than the passes of both cycles, K0.5 and I0.5, so they run only if the cycles apply
    // a limit of their own. The parameter must still read 0.2 afterwards.
    gParams.MaxDepthPerPass = 0.2f;
    Program({"G00 X0 Y0 Z0.1", "G83 X1 Y1 Z-1 K0.5", "G77 X2 I0.5"});
    Run();
    EXPECT_EQ(Texts().size(), 1u);  // only the end report: 0.5 is allowed within a cycle
    EXPECT_EQ(gParams.MaxDepthPerPass, 0.2f);
}

// After G92 the tool's position reads as the words: a cycle goes to its hole
// at the height the tool stands at and cuts from there, in any Z cycle.
TEST_F(CycleRunTest, ACycleAfterG92StartsWhereTheToolStands) {
    // The hole bottom is reckoned from the height that G92 named 0: 0 - 0.05 - 0.5 = -0.55.
    const struct {
        const char* cycle;
        MoveList moves;
    } cases[] = {
        {"G81 X1 Y1 Z-0.5", {"G0 X1 Y1 Z0", "G1 X1 Y1 Z-0.55", "G0 X1 Y1 Z0"}},
        {"G83 X1 Y1 Z-0.5 K0.5", {"G0 X1 Y1 Z0", "G1 X1 Y1 Z-0.55", "G0 X1 Y1 Z0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cycle);
        // Moves and offsets of one case must not carry over into the next.
        Restart();
        Program({"G00 X0 Y0 Z1", "G92 X0 Y0 Z0", c.cycle});
        Run();
        EXPECT_EQ(Moves(), c.moves);
        // The program coordinate is the machine position plus the offset: the tool stands at 1 and
        // is to read 0, so the offset is -1.
        EXPECT_EQ(gLink.ZOffset, -1.0f);
        EXPECT_FLOAT_EQ(gDisplay.ZGraphPos, 1.0f);  // back at the height G92 named 0
    }
}

struct StopCase {
    const char* block;
    // Counts the cycle's own moves from 1. The move named here is still completed, so the expected
    // list has just as many entries.
    size_t stopDuring;
    MoveList moves;
};

// A stop ends a cycle after the move in progress: no retract, no further pass.
TEST_F(CycleRunTest, AStopDuringAMoveEndsTheCycleThere) {
    // The stops fall at different stages: in G81 and G83 after a feed, with the tool left down in
    // the hole; in G87 after the G0 return to -0.2, before the second feed; in G77 after the first
    // approach, before any cut.
    const StopCase cases[] = {
        {"G81 X1 Y1 Z-0.5", 2, {"G0 X1 Y1 Z0.1", "G1 X1 Y1 Z-0.45"}},
        {"G83 X1 Y1 Z-1 K0.25", 2, {"G0 X1 Y1 Z0.1", "G1 X1 Y1 Z-0.2"}},
        {"G87 X1 Y1 Z-1 K0.25", 4, {"G0 X1 Y1 Z0.1", "G1 X1 Y1 Z-0.2", "G0 X1 Y1 Z0.05", "G0 X1 Y1 Z-0.2"}},
        {"G77 X2 Y1 I0.5", 1, {"G1 X0.55 Y0 Z0.1"}},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.block);
        Restart();
        // The closing G00 shows that the stop ends the whole run and not the cycle alone.
        Program({"G00 X0 Y0 Z0.1", c.block, "G00 X5 Y5"});
        StopDuringMove(c.stopDuring);
        Run();
        EXPECT_EQ(Moves(), c.moves);
    }
}

// In step mode with the option on, the pause comes between the cycle's moves;
// Stop there ends the cycle before its next move.
TEST_F(CycleRunTest, StepModePausesWithinTheCycleWhenAsked) {
    Program({"G00 X0 Y0 Z0.1", "G81 X1 Y1 Z-0.5"});
    // By itself this pauses between program lines only, so one Step answer lets all three moves of
    // the cycle run through.
    gInterp.SingleStep = 1;
    screen_.keyPause.Script({Act::Step});
    Run();
    EXPECT_EQ(screen_.keyPause.shown.size(), 1u);  // before line 2 only
    EXPECT_EQ(Moves().size(), 3u);

    Restart();
    Program({"G00 X0 Y0 Z0.1", "G81 X1 Y1 Z-0.5"});
    gInterp.SingleStep = 1;
    gInterp.CannedCycleSingleStep = -1;
    // The answers are taken in order, one for each pause. The Stop comes after the feed, so the
    // retract is missing and the tool stays at Z-0.45.
    screen_.keyPause.Script({Act::Step, Act::Step, Act::Stop});
    Run();
    EXPECT_EQ(screen_.keyPause.shown.size(), 3u);  // before line 2, after positioning, after the feed
    EXPECT_EQ(Moves(), (MoveList{"G0 X1 Y1 Z0.1", "G1 X1 Y1 Z-0.45"}));
}

// Work offsets: the passes land where they do without offsets, in program
// coordinates, in either distance mode.
TEST_F(CycleRunTest, OffsetsDoNotShiftThePasses) {
    // The third program is the second one in incremental mode: from a start at Z0.1, Z0 under G91
    // means the same height as Z0.1 in absolute mode, so both expect the same list. Two passes of
    // 0.5 end at X1.05, and the way back leads through X0.525 Y0.5.
    struct OffsetCase {
        std::vector<std::string> program;
        MoveList moves;
    } cases[] = {
        {{"G00 X0 Y0 Z0.1", "G83 X1 Y1 Z-1 K0.5"},
         {"G0 X1 Y1 Z0.1", "G1 X1 Y1 Z-0.45", "G0 X1 Y1 Z0.1", "G0 X1 Y1 Z-0.45", "G1 X1 Y1 Z-0.95",
          "G0 X1 Y1 Z0.1"}},
        {{"G00 X0 Y0 Z0.1", "G77 X1 Y1 Z0.1 I0.5"},
         {"G1 X0.55 Y0 Z0.1", "G1 X0.55 Y1 Z0.1", "G1 X1.05 Y1 Z0.1", "G1 X1.05 Y0 Z0.1", "G0 X1.05 Y0 Z0.1",
          "G0 X0.525 Y0.5 Z0.1", "G0 X0 Y0 Z0.1"}},
        {{"G00 X0 Y0 Z0.1", "G91", "G77 X1 Y1 Z0 I0.5"},
         {"G1 X0.55 Y0 Z0.1", "G1 X0.55 Y1 Z0.1", "G1 X1.05 Y1 Z0.1", "G1 X1.05 Y0 Z0.1", "G0 X1.05 Y0 Z0.1",
          "G0 X0.525 Y0.5 Z0.1", "G0 X0 Y0 Z0.1"}},
    };
    // Offset 0 is the reference. With 0.5, an offset left out or counted twice would show as a
    // shift of 0.5 in the moves.
    for (const float offset : {0.0f, 0.5f}) {
        for (const OffsetCase& c : cases) {
            SCOPED_TRACE(c.program.back() + " offset " + std::to_string(offset));
            Restart();
            gLink.XOffset = gLink.YOffset = gLink.ZOffset = offset;
            Program(c.program);
            Run();
            EXPECT_EQ(Moves(), c.moves);
        }
    }
}

}  // namespace
}  // namespace qv::test
