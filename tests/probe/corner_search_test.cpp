// The corner search ("All 3 Axes") through the window's Find Edge button,
// against a block on the simulated table: its top at Z 0, its left and front
// edges at X 1 and Y 1. The probe (0.25) starts 0.1 above the top near the
// corner.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/probe/edge_searches.h"
#include "tests/probe/edges_fixture.h"

namespace qv::test {
namespace {

const std::string kStopped = "Process stopped !\r\n\r\n";
const std::string kJogAway = "\r\n\r\nPlease exit and jog the probe to a safe location, then retry this operation.";
const std::string kCancelled = kStopped + "Machine Move was cancelled !" + kJogAway;
const std::string kLimit = kStopped + "Unexpected limit switch closure !" + kJogAway;

class CornerSearch : public EdgesFixture {
protected:
    void SetUp() override {
        EdgesFixture::SetUp();
        Prepare();
    }
    // A fresh search from the same place. The probe is 0.125 across: the Y
    // edge is probed 0.1 past the X touch point, which lies inside the X edge
    // only for a probe narrower than 0.2.
    void Prepare() {
        gParams.ToolDiameter[1] = 0.125f;
        sim::ProbePart part = ProbePart();
        part.tipDiameter = 0.125;
        PlacePart(part.Boss(1, 1, 5, 5).Top(0));
        clock.OnPump(nullptr);
        board.Machine().SetLimitSwitch(0, false);
        StandFromPowerUp(1.2f, 1.2f, 0.1f);
        TheFindEdgesWindow() = FindEdgesWindow{};
        w.Form_Load();
        dialogs.Clear();
        ClearSent();
        SelectMode(&FindEdgesControls::optAll3Axes);
        // 0.5 on X and Y (1000 steps), 0.25 down (500 steps); left, front.
        Fill("0.5", "0.5", "0.25");
        gParams.XStartPos = 0.5f;
        gParams.YStartPos = 0.25f;
        gParams.ZStartPos = 0.3f;
    }
};

TEST_F(CornerSearch, EndsAtTheStartPositionMeasuredFromTheCorner) {
    w.cmdFindEdge_Click();
    ASSERT_EQ(Texts().size(), 1u) << "only the instruction";
    EXPECT_EQ(dialogs.Messages()[0].title, "Y-Axis");
    EXPECT_NE(Texts()[0].find("in addition to the left, front corner of the part."), std::string::npos);
    // The counters read the start position; the corner is X 0, Y 0 and the
    // top Z 0, so the machine stands that far from them.
    sim::Qb710Machine& m = board.Machine();
    EXPECT_EQ(m.Counter(sim::kX), 1000);
    EXPECT_EQ(m.Counter(sim::kY), 500);
    EXPECT_EQ(m.Counter(sim::kZ), 600);
    EXPECT_NEAR(m.Position(sim::kX) / kStepsPerUnit, 1 + 0.5, 1.0 / kStepsPerUnit);
    EXPECT_NEAR(m.Position(sim::kY) / kStepsPerUnit, 1 + 0.25, 1.0 / kStepsPerUnit);
    EXPECT_NEAR(m.Position(sim::kZ) / kStepsPerUnit, 0 + 0.3, 1.0 / kStepsPerUnit);
    EXPECT_FLOAT_EQ(gLink.XOffset, 0);
    EXPECT_FALSE(w.Busy);
    EXPECT_TRUE(w.c.cmdFindEdge.enabled);
    ExpectStaysPut();
}

// Each step's move as the board receives it, and the next step's, which
// must never come once the search has ended.
struct Step {
    const char* name;
    const char* move;
    const char* next;
    // An edge search's approach that a key or a limit switch stops finds no
    // edge, and the search ends with that; after the other steps the search
    // checks the limit and the key itself.
    const char* noEdgeText = nullptr;
    const char* noEdgeTitle = nullptr;
};
const Step kSteps[] = {
    {"top surface", "M0,-500,0,0", "M0,200,0,0", "The surface of the part was not found !", "Z-Axis"},
    {"raise", "M0,200,0,0", "M-1000,0,0,0"},
    {"off the part in X", "M-1000,0,0,0", "M0,-400,0,0"},
    {"lower beside the part", "M0,-400,0,0", "M1000,0,0,0"},
    {"X edge", "M1000,0,0,0", "M-200,0,0,0", "No edge was found along the X-axis !", "X-Axis"},
    {"clear the X edge", "M-200,0,0,0", "M0,0,-1000,0"},
    {"off the part in Y", "M0,0,-1000,0", "M400,0,0,0"},
    {"back in X", "M400,0,0,0", "M0,0,1000,0"},
    {"Y edge", "M0,0,1000,0", "", "No edge was found along the Y-axis !", "Y-Axis"},
};

// A key pressed while a step's move runs or settles, or a limit switch
// closing on it, ends the search there with its message; nothing moves
// afterwards.
TEST_F(CornerSearch, ACancelOrALimitEndsTheSearchAtEachStep) {
    for (bool limit : {false, true}) {
        for (const Step& s : kSteps) {
            SCOPED_TRACE(std::string(s.name) + (limit ? " (limit)" : " (key)"));
            Prepare();
            if (limit) {
                CloseLimitOn(s.move);
            } else {
                PressKeyAfter(s.move);
            }
            w.cmdFindEdge_Click();
            const std::vector<RecordedBox> boxes = dialogs.Messages();
            ASSERT_EQ(boxes.size(), 2u);
            if (s.noEdgeText) {
                EXPECT_EQ(boxes[1].text, s.noEdgeText);
                EXPECT_EQ(boxes[1].title, s.noEdgeTitle);
                EXPECT_EQ(boxes[1].style, vbInformation);
            } else {
                EXPECT_EQ(boxes[1].text, limit ? kLimit : kCancelled);
                EXPECT_EQ(boxes[1].title, limit ? "Limit Switch Error" : "Move Cancelled Error");
                EXPECT_EQ(boxes[1].style, vbExclamation);
            }
            if (*s.next) {
                EXPECT_FALSE(WasSent(s.next)) << "the next step moved";
            }
            EXPECT_EQ(board.Machine().Counter(sim::kX) == 1000 && board.Machine().Counter(sim::kY) == 500, false)
                << "went back to the start";
            EXPECT_FALSE(w.Busy);
            ExpectStaysPut();
        }
    }
}

// The raise waits 0.2 s before it is watched: a key then stops the machine
// on its way up, and the search ends there.
TEST_F(CornerSearch, AKeyDuringAMoveStopsTheMachineWhereItIs) {
    PressKeyAfter("M0,200,0,0");
    w.cmdFindEdge_Click();
    ASSERT_EQ(Texts().size(), 2u);
    EXPECT_EQ(Texts()[1], kCancelled);
    const std::vector<std::string> sent = Sent();
    const auto raise = std::find(sent.begin(), sent.end(), "M0,200,0,0");
    ASSERT_NE(raise, sent.end());
    EXPECT_NE(std::find(raise, sent.end(), "Q"), sent.end()) << "the stop after the raise began";
    const float z = board.Machine().Position(sim::kZ) / kStepsPerUnit;
    EXPECT_GT(z, 0);
    EXPECT_LT(z, 0.1f) << "stopped short of the raise's end";
    ExpectStaysPut();
    EXPECT_EQ(board.Machine().Position(sim::kZ) / kStepsPerUnit, z);
}

}  // namespace
}  // namespace qv::test
