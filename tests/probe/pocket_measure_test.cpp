// Measuring a pocket onto the clipboard against the simulated part: four wall
// searches, the move to the middle, the question and the G-code; and every
// way it fails leaves the board stopped and the clipboard as it was.
#include "app/probe/pocket_measure.h"

#include <gtest/gtest.h>

#include "app/machine/state.h"
#include "tests/probe/probe_fixture.h"

namespace qv::test {
namespace {

constexpr float kTip = 0.25f;

class PocketMeasure : public ProbeFixture {
protected:
    void SetUp() override {
        ProbeFixture::SetUp();
        gMachine.CurrentTool = 3;
        gParams.ToolDiameter[3] = kTip;
        screen.clipboard.SetText("what the operator copied before");
    }
    int16_t Measure(int16_t shape, float seek) {
        PocketProbe probe{1, 0, 5, 10};
        return MeasurePocketShape(shape, seek, probe);
    }
    static sim::ProbePart Probe() {
        sim::ProbePart part = Part();
        part.tipDiameter = kTip;
        return part;
    }
    // The first move the board was sent towards +X that no search would make:
    // the move to the middle of the pocket.
    bool CentringSent(int32_t searchSteps) const {
        for (const std::string& m : SentBeginning('M')) {
            const long x = std::stol(m.substr(1));
            if (x > 1 && x != searchSteps) return true;
        }
        return false;
    }
    // Moves are sent as X, Z, Y, A.
    bool YSearchSent() const {
        for (const std::string& m : SentBeginning('M'))
            if (m.rfind("M0,0,", 0) == 0 && m != "M0,0,0,0") return true;
        return false;
    }
    std::vector<std::string> Titles() const {
        std::vector<std::string> out;
        for (const auto& box : dialogs.Messages()) out.push_back(box.title);
        return out;
    }
};

TEST_F(PocketMeasure, RectangleGoesToTheClipboardAtItsWalls) {
    PlacePart(Probe().Pocket(0, 0, 4, 2));
    StandAt(2.3f, 1.1f, 0);
    EXPECT_EQ(Measure(1, 2.5f), 0);

    const std::string gcode =
        "G90    /Absolute Programming Mode\r\n"
        "G00 X0 Y0\r\n"
        "G01 Z-0.05   /-- Choose your Z-Depth Here --/\r\n"
        "G01 X4 Y0\r\n"
        "G01 X4 Y2\r\n"
        "G01 X0 Y2\r\n"
        "G01 X0 Y0\r\n";
    EXPECT_EQ(screen.clipboard.GetText(), gcode);
    ASSERT_EQ(Titles(), (std::vector<std::string>{"Collect Geometry", "Collect Geometry"}));
    const std::string question = dialogs.Messages()[0].text;
    EXPECT_NE(question.find("(Xc, Yc) = (2, 1)\r\n\r\nWidth:   4\r\nHeight:  2\r\n"), std::string::npos) << question;
    EXPECT_EQ(dialogs.Messages()[0].style, vbQuestion | vbYesNo);
    EXPECT_EQ(dialogs.Messages()[1].style, vbInformation);
    // The Y searches ran on the X centre line.
    EXPECT_NEAR(At(sim::kX), 2, 0.001);
    ExpectStaysPut();
}

TEST_F(PocketMeasure, CircleOfDiameterTwoFromNearItsCentre) {
    PlacePart(Probe().RoundPocket(5, 5, 1));
    StandAt(5.3f, 5, 0);
    Measure(2, 1.5f);
    EXPECT_EQ(screen.clipboard.GetText(),
              "G90    /Absolute Programming Mode\r\n"
              "G75    /Multiple Quadrant Mode  \r\n"
              "G00 X4 Y5\r\n"
              "G01 Z-0.05   /-- Choose your Z-Depth Here --/\r\n"
              "G02 I1\r\n");
    ASSERT_FALSE(dialogs.Messages().empty());
    EXPECT_EQ(dialogs.Messages()[0].title, "Center of a Circle");
    ExpectStaysPut();
}

TEST_F(PocketMeasure, AnsweringNoLeavesTheClipboardAlone) {
    PlacePart(Probe().Pocket(0, 0, 4, 2));
    StandAt(2, 1, 0);
    dialogs.Answer(vbNo);
    Measure(1, 2.5f);
    EXPECT_EQ(screen.clipboard.GetText(), "what the operator copied before");
    EXPECT_EQ(dialogs.Messages().size(), 1u) << "no notice after No";
    ExpectStaysPut();
}

TEST_F(PocketMeasure, AWallOutOfReachEndsWithTheBoardHalted) {
    struct Case {
        double x1, y1;  // the pocket (0, 0)-(x1, y1), measured from its middle
        float seek;
        const char* title;
        const char* why;
    };
    const Case cases[] = {
        {4, 2, 0.5f, "X-Axis Error", "the +X wall is 1.875 away, the search goes 2 × 0.5"},
        {2, 8, 1.5f, "Y-Axis Error", "the X walls are in reach, the Y walls 3.875 away of 3"},
    };
    for (const Case& c : cases) {
        dialogs.Clear();
        ClearSent();
        PlacePart(Probe().Pocket(0, 0, c.x1, c.y1));
        StandAt(static_cast<float>(c.x1 / 2), static_cast<float>(c.y1 / 2), 0);
        Measure(1, c.seek);
        ASSERT_EQ(Texts(), (std::vector<std::string>{"No edge was found !"})) << c.why;
        EXPECT_EQ(Titles()[0], c.title) << c.why;
        ASSERT_FALSE(Motion().empty());
        EXPECT_EQ(Motion().back(), "Q") << c.why << ": the board is halted last";
        EXPECT_EQ(screen.clipboard.GetText(), "what the operator copied before") << c.why;
        ExpectStaysPut();
    }
}

// The move back to the middle meets something: the measurement ends there,
// and the board does not go on to the Y walls.
TEST_F(PocketMeasure, AnEdgeInTheMiddleOfThePocketEndsIt) {
    PlacePart(Probe().Pocket(0, 0, 4, 2));
    StandAt(3, 1, 0);
    bool placed = false;
    clock.OnPump([&] {
        if (placed || !CentringSent(2 * 2 * 2000)) return;
        placed = true;
        PlacePart(Probe().Pocket(0, 0, 4, 2).Boss(1.5, 0.5, 1.8, 1.5));
    });
    Measure(1, 2);
    clock.OnPump(nullptr);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"An edge was found in the center of the pocket !"}));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"X-Axis Error"}));
    EXPECT_FALSE(YSearchSent()) << "no Y search after the edge";
    EXPECT_EQ(screen.clipboard.GetText(), "what the operator copied before");
    ExpectStaysPut();
}

// The operator stops the move to the middle (a key in the window): the Y
// searches would run off the centre line, so the measurement ends there.
TEST_F(PocketMeasure, AStoppedMoveToTheMiddleEndsIt) {
    PlacePart(Probe().Pocket(0, 0, 4, 2));
    StandAt(3, 1, 0);
    bool stopped = false;
    clock.OnPump([&] {
        if (stopped || !CentringSent(2 * 2 * 2000)) return;
        stopped = true;
        StopMotion();
    });
    Measure(1, 2);
    clock.OnPump(nullptr);
    ASSERT_TRUE(stopped);
    EXPECT_TRUE(Texts().empty());
    EXPECT_FALSE(YSearchSent()) << "no Y search after the stop";
    EXPECT_EQ(screen.clipboard.GetText(), "what the operator copied before");
    ExpectStaysPut();
}

}  // namespace
}  // namespace qv::test
