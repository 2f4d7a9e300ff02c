#include "app/link/homing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/config/state.h"
#include "app/interp/cnc_variables.h"
#include "app/interp/state.h"
#include "app/link/state.h"
#include "sim/card_sim.h"
#include "tests/link/move_fixture.h"
#include "tests/support/installed.h"

namespace qv::test {
namespace {

using sim::kA;
using sim::kX;
using sim::kY;
using sim::kZ;

// Seeks at maxspeed / (400 x 5) = 1 unit a second: 2000 steps a second.
class Homing : public MoveFixture {
protected:
    void SetUp() override {
        MoveFixture::SetUp();
        gMotion.SpecialMoveMode = 2;
    }
    // The move commands the board executed.
    std::vector<std::string> Moves() const {
        std::vector<std::string> out;
        for (const auto& c : board.Commands())
            if (!c.empty() && c[0] == 'M') out.push_back(c);
        return out;
    }
    std::vector<std::string> Loads() const {
        std::vector<std::string> out;
        for (const auto& c : board.Commands())
            if (!c.empty() && c[0] == 'L') out.push_back(c);
        return out;
    }
    // A sensor on the minus side of each axis, `steps` from where it stands.
    void SensorsAt(int32_t x, int32_t y, int32_t z) {
        board.Machine().SetTravel(kX, x, 1000000);
        board.Machine().SetTravel(kY, y, 1000000);
        board.Machine().SetTravel(kZ, z, 1000000);
    }
    // The operator's Stop: the run flag goes and the board is stopped.
    void StopAfterPumps(int pumps) {
        clock.OnPump([this, pumps] {
            if (clock.PumpCount() != pumps) return;
            gInterp.ProgramRunning = 0;
            board.Machine().Execute("Q", clock.MonotonicSeconds());
        });
    }
    int16_t status = 0;
};

TEST_F(Homing, WithoutSensorsSaysSoAndSendsNothing) {
    gParams.ALimitDir = 1;  // the A side plays no part in the test
    gParams.Axis4TypeName = "Rotary";
    int16_t x = 0, y = 0, z = 0;
    MoveToLimits(x, y, z, status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(board.Commands().empty());
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].text,
              " Limit sensors not available!\r You may use this function only if you have a limit set.\r Choose the "
              "Options-Machine Parameters Limit Sensor menu to define limit settings.");
    EXPECT_EQ(dialogs.Messages()[0].style, vbOKOnly + vbExclamation);
    EXPECT_EQ(dialogs.Messages()[0].title, "System Message");
}

TEST_F(Homing, SeeksARotaryAThenZYXEachOntoItsSensor) {
    SensorsAt(-3000, -2000, -1000);
    board.Machine().SetTravel(kA, -500, 100000);
    gParams.Axis4Type = 1;
    gParams.Axis4TypeName = "rotary";
    gParams.ALimitDir = -1;
    gInterp.VRate = 2000;  // a move of A alone runs at the rotary rate
    int16_t x = -1, y = -1, z = -1;
    MoveToLimits(x, y, z, status);
    EXPECT_EQ(Moves(), (std::vector<std::string>{"M0,0,0,-3600", "M0,-200000,0,0", "M0,0,-200000,0",
                                                 "M-200000,0,0,0"}));
    EXPECT_EQ(Counter(kX), -3000);
    EXPECT_EQ(Counter(kY), -2000);
    EXPECT_EQ(Counter(kZ), -1000);
    EXPECT_EQ(Counter(kA), -500);
    EXPECT_FLOAT_EQ(gLink.mxpos, -1.5f);
    EXPECT_FLOAT_EQ(gLink.mypos, -1);
    EXPECT_FLOAT_EQ(gLink.mzpos, -0.5f);
    EXPECT_FLOAT_EQ(gLink.XTarget, -1.5f);
    EXPECT_FLOAT_EQ(gLink.ZTarget, -0.5f);
    EXPECT_EQ(gInterp.ProgramRunning, -1);
    EXPECT_EQ(gInterp.GCode, 1);
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_EQ(gLink.ISParam2[1], -3000);  // the final counter read
}

TEST_F(Homing, ASideAloneDoesNotHomeAAndPlusSidesSeekPlus) {
    gParams.Axis4TypeName = "rotary";
    gParams.ALimitDir = 1;
    int16_t none = 0;
    MoveToLimits(none, none, none, status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(Moves().empty());

    board.Machine().SetTravel(kY, -100000, 1000);
    gParams.ALimitDir = 0;
    gParams.UnitsFactor = 1.0f / 25.4f;  // millimetres: 2540 mm, the same feed
    int16_t plus = 1;
    MoveToLimits(none, plus, none, status);
    ASSERT_EQ(Moves().size(), 1u);
    EXPECT_FLOAT_EQ(gLink.YTarget, gLink.mypos);
    EXPECT_EQ(Counter(kY), 1000);
}

TEST_F(Homing, ABoardThatNeverNamesASensorEndsTheHomingWithAMessage) {
    // No sensor anywhere: the seek runs its whole 100 units and the limit
    // query answers "/0" for ever.
    gParams.maxspeed = 40000;
    int16_t x = 1, y = 1, z = 0;
    MoveToLimits(x, y, z, status);
    ASSERT_EQ(Moves().size(), 1u);  // Y; X is never started
    EXPECT_EQ(Counter(kY), 200000);
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].text, " Limit sensor not reached on the Y axis!\r The homing is stopped.");
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    EXPECT_FLOAT_EQ(gLink.YTarget, 100);
    EXPECT_FLOAT_EQ(gLink.mypos, 100);

    // The repositioning does not go on to take the stored limits.
    gInterp.ProgramRunning = -1;
    float xl = 0, yl = 0, zl = 0;
    dialogs.Clear();
    ReproFromLimits(x, y, z, xl, yl, zl);
    EXPECT_TRUE(Loads().empty());
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].text.substr(0, 32), " Limit sensor not reached on the");
}

// A seek whose counters end at its target met no sensor, whatever the limit
// query names afterwards: the homing stops there and says so.
TEST_F(Homing, ASeekThatRanToItsTargetIsIncompleteWhateverTheQueryNames) {
    struct Case {
        const char* name;
        int closedByHand;  // status bit closed before the homing, -1 none
    } cases[] = {
        // Z homes first onto its sensor and stays on it: the query then
        // names Z's switch while Y, without one, runs its whole 100 units.
        {"the switch of the axis homed before", -1},
        // A switch that reads closed though nothing stopped the seek.
        {"the seeking axis's own switch", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        board = sim::Qb710Board(115200);
        dialogs.Clear();
        gInterp.ProgramRunning = -1;
        gLink.mxpos = gLink.mypos = gLink.mzpos = 0;
        gParams.maxspeed = 40000;
        board.Machine().SetTravel(kZ, -1000, 1000000);
        if (c.closedByHand >= 0) board.Machine().SetLimitSwitch(c.closedByHand, true);
        int16_t x = -1, y = -1, z = -1;
        MoveToLimits(x, y, z, status);
        EXPECT_EQ(Moves(), (std::vector<std::string>{"M0,-200000,0,0", "M0,0,-200000,0"}));  // X never starts
        EXPECT_EQ(Counter(kZ), -1000);
        EXPECT_EQ(Counter(kY), -200000);
        ASSERT_EQ(dialogs.Messages().size(), 1u);
        EXPECT_EQ(dialogs.Messages()[0].text, " Limit sensor not reached on the Y axis!\r The homing is stopped.");
        EXPECT_EQ(gInterp.ProgramRunning, 0);
        EXPECT_FLOAT_EQ(gLink.mypos, -100);
    }
}

TEST_F(Homing, AnAxisWithoutAPitchIsNotSeekedAndEndsTheHoming) {
    // Z seeks first; its feed would divide by zero.
    SensorsAt(-1000, -1000, -1000);
    gParams.ZScrewPitch = 0;
    int16_t x = -1, y = -1, z = -1;
    MoveToLimits(x, y, z, status);
    EXPECT_TRUE(Moves().empty());
    // The common error routine reports it (and asks whether to go on).
    ASSERT_FALSE(dialogs.Messages().empty());
    EXPECT_EQ(dialogs.Messages()[0].text.rfind("MoveToLimits ( )", 0), 0u);
    EXPECT_NE(dialogs.Messages()[0].text.find("Error #11"), std::string::npos) << dialogs.Messages()[0].text;
    EXPECT_EQ(gInterp.ProgramRunning, 0);
}

TEST_F(Homing, StopDuringASeekEndsTheHomingAfterACounterRead) {
    SensorsAt(-100000, -100000, -100000);
    StopAfterPumps(200);
    int16_t x = -1, y = -1, z = -1;
    MoveToLimits(x, y, z, status);
    EXPECT_EQ(Moves().size(), 1u);  // Z only
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    EXPECT_LT(Counter(kZ), 0);
    EXPECT_GT(Counter(kZ), -100000);
    EXPECT_FLOAT_EQ(gLink.ZTarget, gLink.mzpos);
    EXPECT_EQ(gLink.ISParam2[2], Counter(kZ));
    EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(Homing, RepositionReportsTheDriftTakesTheStoredLimitsAndReturnsToStart) {
    // X and Y have sensors 1 and 2 units below where they stand; Z has none.
    board.Machine().SetTravel(kX, -2000, 1000000);
    board.Machine().SetTravel(kY, -4000, 1000000);
    gParams.XStartPos = 1;
    gParams.YStartPos = 1;
    gParams.ZStartPos = 0.5f;
    gLink.XOffset = 3;  // folded in before the homing
    int16_t x = -1, y = -1, z = 0;
    float xl = -1.1f, yl = -2, zl = 0;
    ReproFromLimits(x, y, z, xl, yl, zl);
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].text,
              " X axis accumulated error:  -0.1000\r Y axis accumulated error:   0.0000");
    EXPECT_EQ(dialogs.Messages()[0].style, vbOKOnly + vbExclamation);
    EXPECT_EQ(Loads(), (std::vector<std::string>{"L-2200,0,-4000,0"}));
    const auto moves = Moves();
    ASSERT_EQ(moves.size(), 5u);
    EXPECT_EQ(moves[2], "M4200,0,0,0");  // X back to its start
    EXPECT_EQ(moves[3], "M0,0,6000,0");  // then Y
    EXPECT_EQ(moves[4], "M0,1000,0,0");  // then Z, though it has no sensor
    EXPECT_EQ(Counter(kX), 2000);
    EXPECT_EQ(board.Machine().Position(kX), 2200);
    EXPECT_EQ(board.Machine().StatusWord(), 0);  // both switches open again
    EXPECT_FLOAT_EQ(gLink.XOffset, 0);
    EXPECT_FLOAT_EQ(gInterp.XParam, 1);
    EXPECT_FLOAT_EQ(gInterp.YParam, 1);
    EXPECT_FLOAT_EQ(gInterp.ZParam, 0.5f);
}

TEST_F(Homing, RepositionWithoutAnXSensorLeavesXAndStartsTheReportWithAReturn) {
    board.Machine().SetTravel(kY, -4000, 1000000);
    gParams.XStartPos = 7;
    int16_t x = 0, y = -1, z = 0;
    float xl = 0, yl = -2.5f, zl = 0;
    ReproFromLimits(x, y, z, xl, yl, zl);
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].text, "\r Y axis accumulated error:  -0.5000");
    EXPECT_EQ(Counter(kX), 0);
}

TEST_F(Homing, M29StoresThePositionReachedOrUnderG91TheDistance) {
    board.Machine().SetTravel(kX, -2000, 1000000);
    board.Machine().SetCounter(kX, 1000);
    board.Machine().SetCounter(kY, 600);
    gLink.mxpos = 0.5f;
    gLink.mypos = 0.3f;
    gLink.XOffset = 2;  // the seek aims at -100 in program coordinates
    gLink.YOffset = 4;  // Y stays where it stands
    gParams.XLimitDir = -1;
    gMotion.SpecialMoveMode = 0;
    SeekLimitM29("M29 X (XHOME)");
    EXPECT_EQ(Moves(), (std::vector<std::string>{"M-205000,0,0,0"}));
    EXPECT_EQ(Counter(kY), 600);
    int16_t missing = 0;
    EXPECT_FLOAT_EQ(GetSystemVariable("XHOME", 1, missing), -1);
    EXPECT_EQ(gMotion.SpecialMoveMode, 0);
    // The next block counts from the program position there.
    EXPECT_FLOAT_EQ(gInterp.XParam, 1);

    gInterp.IncrementalMode = 1;
    board.Machine().Execute("M3000,0,0,0", clock.MonotonicSeconds());
    clock.Advance(5);
    board.Machine().Advance(clock.MonotonicSeconds());
    gLink.mxpos = 0.5f;
    SeekLimitM29("M29X(XDIST)");
    EXPECT_FLOAT_EQ(GetSystemVariable("XDIST", 1, missing), -1.5f);
}

TEST_F(Homing, M29WithoutASensorOrOnAnotherLetterDoesNothing) {
    gParams.YLimitDir = 0;
    SeekLimitM29("M29 Y (YPOS)");
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].text,
              " Y-Limit sensors are not available!\r You may use the M29 function only if you have a limit set.\r "
              "Choose the Options-Machine Parameters Limit Sensor menu to define limit settings.");
    gParams.XLimitDir = gParams.ZLimitDir = -1;
    for (const char* block : {"M29 A (APOS)", "M29 (XPOS) X", "N29 M29 X"}) SeekLimitM29(block);
    EXPECT_TRUE(board.Commands().empty());
    EXPECT_EQ(M29AxisLetter("M29 x"), "X");
    EXPECT_EQ(M29AxisLetter("M29"), "");
    EXPECT_EQ(M29AxisLetter("M30"), "");
}

TEST_F(Homing, CardsTakeTheSensorFromTheMoveReply) {
    sim::CardSim card;
    Installed installedCard(gDevices.deviceChannel, card);
    gParams.ControllerType = "KORVELD";
    gLink.QB710InUse = 0;
    card.SetTravel(kZ, -1000, 1000000);
    int16_t x = 0, y = 0, z = -1;
    MoveToLimits(x, y, z, status);
    EXPECT_EQ(card.Counter(kZ), -1000);
    EXPECT_FLOAT_EQ(gLink.mzpos, -0.5f);
    std::vector<std::string> sent;
    for (const auto& c : card.Commands())
        if (c[0] != 'e') sent.push_back(c);
    EXPECT_EQ(sent, (std::vector<std::string>{"u15", "v1000", "u15", "m0,-200000,0,0", "u10"}));
    EXPECT_TRUE(dialogs.Messages().empty());
}

}  // namespace
}  // namespace qv::test
