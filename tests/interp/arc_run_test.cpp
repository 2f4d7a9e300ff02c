// Arc blocks run through the decoder and the run loop on a motion card in
// machine mode: each arc is one plane, velocity and arc command on the card,
// the card follows its circle, and the run goes on to the next block.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/link/state.h"
#include "platform/dialogs.h"
#include "sim/card_sim.h"
#include "sim/qb710_machine.h"
#include "tests/interp/run_fixture.h"
#include "tests/support/installed.h"

namespace qv::test {
namespace {

using sim::kX;
using sim::kY;
using sim::kZ;
using Commands = std::vector<std::string>;
using Act = RecordingKeyPauseView::Act;

class ArcRunOnCard : public RunTest {
protected:
    ArcRunOnCard() {
        gParams.ControllerType = "KORVELD";
        gParams.MaxStepRate = 40000;
        gParams.UseChords = 0;
        gParams.UseContinuousContouring = 0;
        gParams.ChordsPerCircle = 4;
        gParams.PartDimZ = 1;
        gDisplay.MachineMode = 1;
        gDisplay.GraphicsMode = 0;
        gInterp.ProgramTested = 1;
    }

    // The plane, velocity, arc and straight move commands, in order.
    Commands Motion() const {
        Commands out;
        for (const auto& c : card.Commands())
            if (!c.empty() && std::string("pvam").find(c[0]) != std::string::npos) out.push_back(c);
        return out;
    }
    std::vector<int32_t> Counters() const { return {card.Counter(kX), card.Counter(kY), card.Counter(kZ)}; }

    sim::CardSim card;
    Installed<DeviceChannel> installed{gDevices.deviceChannel, card};
};

const std::vector<std::string> kArcsInThreePlanes = {
    "G90", "G75", "G00 X0 Y0 Z0.1",
    "G17", "G02 X0.5 Y0 I0.25 J0 F600",
    "G18", "G02 X0.75 Z0.35 I0.25 K0",
    "G19", "G03 Y0.25 Z0.1 J0.25 K0",
    "M02"};

// 2000 steps a unit on every axis; 1 unit a second is divisor 1000. The
// card's arc fields: centre offset and end offset along the plane's first
// and second axis, then 1 clockwise (G02) or -1.
TEST_F(ArcRunOnCard, EachPlaneIsOneArcCommand) {
    Program(kArcsInThreePlanes);
    Run();
    const Commands motion = Motion();
    auto at = [&](const Commands& sequence) {
        return std::search(motion.begin(), motion.end(), sequence.begin(), sequence.end()) != motion.end();
    };
    EXPECT_TRUE(at({"p1,3", "v1000", "a500,0,1000,0,1"})) << ::testing::PrintToString(motion);
    EXPECT_TRUE(at({"p1,2", "v1000", "a500,0,500,500,1"})) << ::testing::PrintToString(motion);
    EXPECT_TRUE(at({"p3,2", "v1000", "a500,0,500,-500,-1"})) << ::testing::PrintToString(motion);
    int arcs = 0;
    for (const auto& c : motion) arcs += c[0] == 'a';
    EXPECT_EQ(arcs, 3);
    EXPECT_EQ(Counters(), (std::vector<int32_t>{1500, 500, 200}));
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    ASSERT_FALSE(Texts().empty());
    EXPECT_EQ(Texts().back().rfind("End of Program.", 0), 0u) << Texts().back();
}

// An arc the pause key stops half way: Continue cuts the rest as an arc about
// the same centre from where the card stopped, never a straight move across
// the circle, and the run goes on with the next block.
TEST_F(ArcRunOnCard, PausedArcGoesOnAsAnArc) {
    Program({"G90", "G75", "G02 X0.5 Y0 I0.25 J0 F600", "G01 X0.5 Y0.5", "M02"});
    card.ForceMoveResult(185, 0.5);
    screen_.keyPause.Script({Act::Continue});
    Run();
    Commands moves;
    for (const auto& c : Motion())
        if (c[0] == 'a' || c[0] == 'm') moves.push_back(c);
    // Half way over the top the tool stands at (0.25, 0.25): the centre is
    // 0.25 straight below it, the end 0.25 to the right and below.
    ASSERT_GE(moves.size(), 3u) << ::testing::PrintToString(moves);
    EXPECT_EQ(moves[0], "a500,0,1000,0,1");
    EXPECT_EQ(moves[1], "a0,-500,500,-500,1");
    EXPECT_EQ(moves.back(), "m0,0,1000,0");
    EXPECT_EQ(screen_.keyPause.shown.size(), 1u);
    EXPECT_EQ(Counters(), (std::vector<int32_t>{1000, 1000, 0}));
    ASSERT_FALSE(Texts().empty());
    EXPECT_EQ(Texts().back().rfind("End of Program.", 0), 0u) << Texts().back();
}

// G74 and R words reach the arc through the decoder: the card is sent the
// centre the plane routine found (G74: from the quadrant the end lies in; R:
// the short arc for a positive radius, the long one for a negative).
TEST_F(ArcRunOnCard, CentreModesAndRadiusWords) {
    struct Case {
        const char* name;
        std::vector<std::string> blocks;
        const char* arc;
        std::vector<int32_t> end;  // counters X, Y, Z
    } cases[] = {
        {"G74 G03 quarter", {"G74", "G03 X1 Y1 I0 J1 F600"}, "a0,2000,2000,2000,-1", {2000, 2000, 0}},
        {"G74 G02 quarter", {"G74", "G02 X1 Y1 I1 J0 F600"}, "a2000,0,2000,2000,1", {2000, 2000, 0}},
        {"R half the chord", {"G75", "G02 X1 Y0 R0.5 F600"}, "a1000,0,2000,0,1", {2000, 0, 0}},
        {"R positive: short arc", {"G75", "G02 X1 Y1 R1 F600"}, "a2000,0,2000,2000,1", {2000, 2000, 0}},
        {"R negative: long arc", {"G75", "G02 X1 Y1 R-1 F600"}, "a0,2000,2000,2000,1", {2000, 2000, 0}},
        {"R in XZ", {"G75", "G18", "G03 X1 Z1 R1 F600"}, "a0,2000,2000,2000,-1", {2000, 0, 2000}},
    };
    for (const Case& c : cases) {
        // Each program starts with a rapid back to the origin.
        const size_t sent = card.Commands().size();
        dialogs_.Clear();
        std::vector<std::string> program = {"G90", "G00 X0 Y0 Z0"};
        program.insert(program.end(), c.blocks.begin(), c.blocks.end());
        program.push_back("M02");
        Program(program);
        Run();
        Commands arcs;
        for (size_t i = sent; i < card.Commands().size(); ++i)
            if (card.Commands()[i][0] == 'a') arcs.push_back(card.Commands()[i]);
        EXPECT_EQ(arcs, Commands{c.arc}) << c.name;
        EXPECT_EQ(Counters(), c.end) << c.name;
        ASSERT_FALSE(Texts().empty()) << c.name;
        EXPECT_EQ(Texts().back().rfind("End of Program.", 0), 0u) << c.name << ": " << Texts().back();
    }
}

// No to the XZ radius warning leaves the arc out and the run goes on from
// where the tool stands: the next block's incremental X counts from the
// arc's start, not from an end point the tool never reached.
TEST_F(ArcRunOnCard, NoToTheRadiusWarningGoesOnFromWhereTheToolStands) {
    Program({"G90", "G75", "G18", "G02 X1 Z0 I0.25 K0 F600", "G91", "G01 X0.5", "M02"});
    dialogs_.Answer(vbNo);
    Run();
    ASSERT_GE(Texts().size(), 2u);
    EXPECT_EQ(Texts().front().rfind("Warning: Arc Start Point", 0), 0u) << Texts().front();
    for (const auto& m : Motion()) EXPECT_NE(m[0], 'a') << m;
    EXPECT_EQ(Counters(), (std::vector<int32_t>{1000, 0, 0}));
    EXPECT_EQ(Texts().back().rfind("End of Program.", 0), 0u) << Texts().back();
}

// A limit switch the arc runs into ends the run there: the switch is named,
// and neither a closing move nor any later block moves the machine.
TEST_F(ArcRunOnCard, LimitDuringAnArcEndsTheRun) {
    Program({"G90", "G75", "G02 X0.5 Y0 I0.25 J0 F600", "G01 X0 Y0", "G00 Z1", "M02"});
    card.SetTravel(kY, -100000, 250);  // Y 0.125: the arc bulges past it
    Run();
    ASSERT_FALSE(Texts().empty());
    EXPECT_EQ(Texts().front(), "Unexpected limit switch closure on: Y+ (M3+)");
    const Commands motion = Motion();
    const auto arc = std::find_if(motion.begin(), motion.end(), [](const std::string& c) { return c[0] == 'a'; });
    ASSERT_NE(arc, motion.end());
    for (auto later = arc + 1; later != motion.end(); ++later) EXPECT_NE((*later)[0], 'm') << *later;
    EXPECT_EQ(card.Counter(kY), 250);
    EXPECT_EQ(gInterp.ProgramRunning, 0);
}

}  // namespace
}  // namespace qv::test
