// Searches against parts at known places report and zero exactly where the
// probe first touches, to the step, however fast the link polls the board
// against the pace of its steps: each creep step is made before the probe is
// read and before the next step goes out (the board drops a move it is still
// making for a new one), and the counters are loaded only while the board
// stands still. No settling time helps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/probe/collect_geometry_window.h"
#include "app/prompts/yes_no_dialog.h"
#include "tests/probe/edges_fixture.h"

namespace qv::test {
namespace {

// How fast the link polls against a creep step, which takes 24 ms at the
// back-off's quarter of the contact speed of 5 a minute: the test clock moves
// this far at every reading.
struct Pace {
    double tick;
    const char* why;
};
const Pace kPaces[] = {
    {0.0001, "many polls to a step: a step sent on top of the last one replaces it"},
    {0.0004, "a poll in about half a step: the probe reads open just before the step it was sent lands"},
    {0.001, "a poll in a few milliseconds"},
};

class ExactTouch : public EdgesFixture {
protected:
    void SetUp() override {
        EdgesFixture::SetUp();
        gProbe.ProbeDelayTime = 0;
        gParams.ProbeQuickTouch = 0;
        const auto sink = board.CommandSink();
        board.SetCommandSink([this, sink](const std::string& command) {
            sink(command);
            if (command.empty()) return;
            sim::Qb710Machine& m = board.Machine();
            m.Advance(1000 + clock.Elapsed());
            const bool oneStep = MoveSteps(command) == 1;  // the creep's
            if (command[0] == 'M') {
                if (oneStep && m.Moving()) ++stepsOnAStep;
                creeping = oneStep;
            }
            if (creeping && command == "S" && m.Moving()) ++readsDuringAStep;
            if (command[0] == 'L' && m.Moving()) ++loadsWhileMoving;
        });
    }
    void Start(const Pace& pace, float x, float y, float z) {
        clock.SetTickPerRead(pace.tick);
        StandFromPowerUp(x, y, z);
        dialogs.Clear();
        stepsOnAStep = readsDuringAStep = loadsWhileMoving = 0;
        creeping = false;
    }
    void ExpectStoodStill() {
        EXPECT_EQ(stepsOnAStep, 0) << "creep steps sent while the last was still under way";
        EXPECT_EQ(readsDuringAStep, 0) << "probe reads while a creep step was under way";
        EXPECT_EQ(loadsWhileMoving, 0) << "counters loaded while the board moved";
    }
    // Where a motor's counter reads 0, in steps from where the board powered
    // up.
    int64_t ZeroOf(int motor) { return board.Machine().Position(motor) - board.Machine().Counter(motor); }
    void RunWindowSearch(FindEdgesControl FindEdgesControls::*mode, const char* travel) {
        TheFindEdgesWindow() = FindEdgesWindow{};
        w.Form_Load();
        SelectMode(mode);
        Fill(travel, travel, travel);
        w.cmdFindEdge_Click();
    }
    std::string Text(size_t i) const { return i < dialogs.Messages().size() ? dialogs.Messages()[i].text : ""; }

    int stepsOnAStep = 0, readsDuringAStep = 0, loadsWhileMoving = 0;
    bool creeping = false;
};

// "Z-Axis Only" from 0.5 over a surface at Z -0.25 (step -500), answering Yes
// to setting the counter: Z becomes 0 where the probe first touched.
TEST_F(ExactTouch, ZOnlyZeroesZWhereTheProbeTouchedTheSurface) {
    PlacePart(ProbePart().Wall('Z', -0.25, -1));
    for (const Pace& pace : kPaces) {
        SCOPED_TRACE(pace.why);
        Start(pace, 0, 0, 0.5f);
        RunWindowSearch(&FindEdgesControls::optZAxis, "1");
        ASSERT_EQ(dialogs.Messages().size(), 2u) << "the instruction and the counter's question";
        EXPECT_EQ(ZeroOf(sim::kZ), Steps(-0.25f));
        EXPECT_EQ(board.Machine().Position(sim::kZ), Steps(-0.25f)) << "the probe rests where it touched";
        EXPECT_TRUE(Touching());
        ExpectStoodStill();
        ExpectStaysPut();
    }
}

// "Center of a Circular Boss" on a boss about (0.1, 0.05) whose sides the
// probe (0.25) first touches 0.425 from its centre: at X -0.325 and 0.525, Y
// 0.475 and -0.375. (Its radius lies half a step beyond 0.3, so that no touch
// hangs on the last digit of a distance.) Z becomes 0 on its top at Z 0, the
// report gives the centre and the diameter 0.6, and on Yes the centre becomes
// X 0, Y 0.
TEST_F(ExactTouch, ACircularBossIsReportedAndZeroedAtItsCentre) {
    PlacePart(ProbePart().RoundBoss(0.1, 0.05, 0.3 + 0.5 / kStepsPerUnit).Top(0));
    w.DepthBelowSurface = 0.1f;
    for (const Pace& pace : kPaces) {
        SCOPED_TRACE(pace.why);
        Start(pace, 0.15f, 0.05f, 0.5f);
        RunWindowSearch(&FindEdgesControls::optCircularBoss, "0.6");
        ASSERT_EQ(dialogs.Messages().size(), 2u) << "the instruction and the report";
        EXPECT_EQ(dialogs.Messages()[1].title, "Center of a Circle");
        EXPECT_EQ(Text(1).rfind("The calculated center point is:  \r\n(Xc, Yc) = (0.1, 0.05)\r\n\r\n"
                                "And the diameter is:  \r\nd = 0.6  (based on probe diameter of 0.25)",
                                0),
                  0u)
            << Text(1);
        EXPECT_EQ(ZeroOf(sim::kX), Steps(0.1f));
        EXPECT_EQ(ZeroOf(sim::kY), Steps(0.05f));
        EXPECT_EQ(ZeroOf(sim::kZ), 0) << "Z 0 on the top";
        EXPECT_EQ(board.Machine().Counter(sim::kX), 0) << "the probe over the centre";
        EXPECT_EQ(board.Machine().Counter(sim::kY), 0);
        ExpectStoodStill();
        ExpectStaysPut();
    }
}

// "Center of a Bore" in a bore about (0.1, 0.05) whose wall the probe (0.25)
// first touches 0.875 from its centre (its radius lies half a step short of
// 1), from off its centre; "Reset" makes the centre X 0, Y 0, after the move
// that brings the probe back onto the centre's Y.
TEST_F(ExactTouch, ABoreIsReportedAndZeroedAtItsCentre) {
    PlacePart(ProbePart().RoundPocket(0.1, 0.05, 1 - 0.5 / kStepsPerUnit));
    for (const Pace& pace : kPaces) {
        SCOPED_TRACE(pace.why);
        Start(pace, 0.3f, 0.05f, 0);
        screen.yesNoDialog.shown.clear();
        screen.yesNoDialog.Script({YesNoAct::Yes});
        RunWindowSearch(&FindEdgesControls::optCircleCenter, "1.5");
        ASSERT_EQ(screen.yesNoDialog.shown.size(), 1u) << "the report";
        const std::string report = screen.yesNoDialog.shown[0].lblMessage;
        EXPECT_EQ(report.rfind("The calculated center point is:  \r\n(Xc, Yc) = (0.1, 0.05)\r\n\r\n"
                               "And the diameter is:  d = 2\r\n(based on probe diameter of 0.25)",
                               0),
                  0u)
            << report;
        EXPECT_EQ(ZeroOf(sim::kX), Steps(0.1f));
        EXPECT_EQ(ZeroOf(sim::kY), Steps(0.05f));
        EXPECT_EQ(board.Machine().Counter(sim::kX), 0) << "the probe at the centre";
        EXPECT_EQ(board.Machine().Counter(sim::kY), 0);
        ExpectStoodStill();
        ExpectStaysPut();
    }
}

// Collect Part Geometry measures a round pocket of diameter 2 about the
// origin from its centre, each search up to 2 long: the probe (0.25) touches
// its walls 0.875 out, and the diameter, the centre and the G-code come out
// exact.
TEST_F(ExactTouch, MeasuringARoundPocketFindsItsFourWalls) {
    PlacePart(ProbePart().RoundPocket(0, 0, 1).Top(5));
    for (const Pace& pace : kPaces) {
        SCOPED_TRACE(pace.why);
        Start(pace, 0, 0, 0);
        CollectGeometryWindow collect;
        collect.Form_Load();
        collect.EnableCollectControls(true);
        collect.optCircle_Click();
        collect.c.txtProbeDelayTime = "0";
        collect.c.txtMaxSeekDist = "1";
        screen.clipboard.SetText("");
        collect.cmdCollectGeometry_Click();
        ASSERT_EQ(dialogs.Messages().size(), 3u) << "the job's question, the report, the notice";
        EXPECT_EQ(Text(1).rfind("The calculated center point is:  \r\n(Xc, Yc) = (0, 0)\r\n\r\n"
                                "And the diameter is:  \r\nd = 2  (based on probe diameter of 0.25)",
                                0),
                  0u)
            << Text(1);
        EXPECT_EQ(screen.clipboard.GetText(),
                  "G90    /Absolute Programming Mode\r\n"
                  "G75    /Multiple Quadrant Mode  \r\n"
                  "G00 X-1 Y0\r\n"
                  "G01 Z-0.05   /-- Choose your Z-Depth Here --/\r\n"
                  "G02 I1\r\n");
        ExpectStoodStill();
        ExpectStaysPut();
    }
}

}  // namespace
}  // namespace qv::test
