// The centre searches as the find-part-edges window starts them: its
// instruction dialog, its corrected numbers and its buttons, against the
// simulated board's part.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/link/state.h"
#include "platform/dialogs.h"
#include "tests/probe/edges_fixture.h"

namespace qv::test {
namespace {

// Runs two whole searches through the window's own buttons, one over a rectangular boss and one
// that calibrates the probe in a round bore. Each test places a part, stands the probe off its
// centre, picks a mode, fills the boxes and queues its answers before the click, since the handler
// shows its boxes and moves the machine before it returns. The checks then compare the reports,
// the machine's position and its counters.
constexpr double kStep = 1.0 / kStepsPerUnit;

class CentreWindow : public EdgesFixture {
protected:
    std::vector<std::string> Titles() const {
        std::vector<std::string> out;
        for (const RecordedBox& box : dialogs.Messages()) out.push_back(box.title);
        return out;
    }
    // Position is where the simulated machine stands, in steps, and zeroing a counter leaves it
    // alone. After the boss search X stands at 2 while its counter reads 0, so the tests check
    // both.
    double PositionX() { return board.Machine().Position(sim::kX) / kStepsPerUnit; }
    double PositionY() { return board.Machine().Position(sim::kY) / kStepsPerUnit; }
    double PositionZ() { return board.Machine().Position(sim::kZ) / kStepsPerUnit; }
};

TEST_F(CentreWindow, RectangularBossCentreBecomesXYZeroWithZZeroOnItsTop) {
    PlacePart(ProbePart().Boss(1, 1, 3, 2).Top(0));
    StandFromPowerUp(2.1f, 1.4f, 0.3f);
    SelectMode(&FindEdgesControls::optRectangularBoss);
    Fill("1.5", "1", "0.5");
    dialogs.Answer(vbYes);  // the instruction
    dialogs.Answer(vbYes);  // move to the centre and zero X and Y
    w.cmdFindEdge_Click();

    ASSERT_EQ(Titles(), (std::vector<std::string>{"Quarvik Pro", "Center of a Rectangle"}));
    const std::string report = dialogs.Messages()[1].text;
    // The boss spans X 1 to 3 and Y 1 to 2, so the report must show 2 by 1, with the probe's width
    // taken out.
    EXPECT_NE(report.find("Length:   2\r\nWidth:  1\r\n (based on probe diameter of 0.25)"), std::string::npos)
        << report;
    EXPECT_NEAR(PositionX(), 2, kStep);
    EXPECT_NEAR(PositionY(), 1.5, kStep);
    EXPECT_NEAR(PositionZ(), 0.1, kStep) << "0.1 over the top";
    sim::Qb710Machine& m = board.Machine();
    EXPECT_EQ(m.Counter(sim::kX), 0);
    EXPECT_EQ(m.Counter(sim::kY), 0);
    // At 2000 steps to the unit, 0.1 over the top is 200 steps.
    EXPECT_NEAR(m.Counter(sim::kZ), 200, 1) << "Z 0 is the top";
    EXPECT_FLOAT_EQ(gLink.mxpos, 0);
    EXPECT_FLOAT_EQ(gLink.mypos, 0);
    EXPECT_FALSE(w.Busy);
    ExpectStaysPut();
}

TEST_F(CentreWindow, CalibrateInABoreReportsTheProbeDiameterAndCentres) {
    PlacePart(ProbePart().RoundPocket(2, 2, 0.5));
    StandFromPowerUp(2.1f, 1.9f, 0);
    SelectMode(&FindEdgesControls::optCircleCenter);
    Fill("1", "1", "0.2");
    w.c.txtCalibrationDiameter.text = "1";
    dialogs.Answer(vbYes);  // the instruction
    dialogs.Answer(vbYes);  // move to the centre and zero X and Y
    w.cmdCalibrate_Click();

    ASSERT_EQ(Titles(), (std::vector<std::string>{"Quarvik Pro", "Center of a Circle"}));
    EXPECT_NE(dialogs.Messages()[0].text.find("You are about to calibrate the probe using the center of a dugout "
                                              "circle."),
              std::string::npos);
    const std::string report = dialogs.Messages()[1].text;
    const std::string key = "      Probe Diameter = ";
    const size_t at = report.find(key);
    ASSERT_NE(at, std::string::npos) << report;
    // The probe's centre can cross only 0.75 of the 1.0 bore, and 1 - 0.75 gives 0.25. The
    // allowance of 4 steps is 0.002.
    EXPECT_NEAR(std::stod(report.substr(at + key.size())), 0.25, 4 * kStep) << report;
    EXPECT_NEAR(PositionX(), 2, 2 * kStep);
    EXPECT_NEAR(PositionY(), 2, 2 * kStep);
    EXPECT_EQ(board.Machine().Counter(sim::kX), 0);
    EXPECT_EQ(board.Machine().Counter(sim::kY), 0);
    EXPECT_EQ(w.Calibrating, 0);
    EXPECT_FALSE(w.Busy);
    ExpectStaysPut();
}

}  // namespace
}  // namespace qv::test
