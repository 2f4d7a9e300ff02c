/*
 * Checks three ways of working on position outside a programmed move: offsets set by G92, zeroing
 * one axis, and the jog command. Each test fills the global state, calls one function, and
 * compares the state or the command text that reached the simulated controller. The last two tests
 * run the board half first, then clear QB710InUse, change ControllerType and install a simulated
 * card, so that the same call is also checked on the card's path.
 */
#include "app/display/readout.h"
#include "app/link/position_setting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/config/state.h"
#include "app/display/state.h"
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

class PositionSetting : public MoveFixture {};

// An offset is the given word minus the current position. With the machine on, X is 5 - 2 = 3 and
// Z is 3 - 0.5 = 2.5; in graphics only, X is 5 - 0.5 = 4.5.
TEST_F(PositionSetting, G92OffsetsMakeTheShownPositionReadAsTheWords) {
    struct Case {
        int16_t machineMode;
        bool x, z;
        float xOffset, zOffset;
    } cases[] = {
        {1, false, true, 0, 2.5f},    // only the Z word: only the Z offset
        {1, true, true, 3, 2.5f},     // against the machine position
        {0, true, false, 4.5f, 0},    // graphics only: against the drawn tool
    };
    for (const Case& c : cases) {
        // Without a reset on each pass, the Z offset of 2.5 from the second case could still stand
        // in the third, which expects 0.
        ResetProgramState();
        gDisplay.MachineMode = c.machineMode;
        gLink.mxpos = 2;
        gLink.mzpos = 0.5f;
        gDisplay.XGraphPos = 0.5f;
        gDisplay.ZGraphPos = 9;
        gInterp.XParam = 5;
        gInterp.ZParam = 3;
        gInterp.XParamGiven = c.x ? -1 : 0;
        gInterp.ZParamGiven = c.z ? -1 : 0;
        SetPositionG92();
        EXPECT_FLOAT_EQ(gLink.XOffset, c.xOffset) << c.machineMode;
        EXPECT_FLOAT_EQ(gLink.ZOffset, c.zOffset) << c.machineMode;
        EXPECT_FLOAT_EQ(gLink.YOffset, 0);
        // The read-out then shows the words.
        if (c.x) { EXPECT_FLOAT_EQ(gDisplay.XDisplayPos, 5) << c.machineMode; }
    }
    ShowReadout();  // as the window shows it
    EXPECT_EQ(gDisplay.lblCounterX, "5");
}

TEST_F(PositionSetting, ZeroAxisSetsOneCounterAndWritesTheOthersBack) {
    struct Case {
        std::string axis;
        // The fields run X, Z, Y, A, so zeroing Y clears the third. A lower-case letter works too,
        // and W, which names no axis, loads all four counters back unchanged.
        const char* load;
    } cases[] = {{"Y", "L2000,400,0,30"}, {"x", "L0,400,-1000,30"}, {"A", "L2000,400,-1000,0"},
                 {"W", "L2000,400,-1000,30"}};
    for (Case& c : cases) {
        board.Machine().SetCounter(kX, 2000);
        board.Machine().SetCounter(kZ, 400);
        board.Machine().SetCounter(kY, -1000);
        board.Machine().SetCounter(kA, 30);
        gInterp.YParam = gInterp.XParam = 7;
        ZeroAxis(c.axis);
        EXPECT_EQ(board.Commands().back(), c.load) << c.axis;
    }
    // The last pass set both words to 7 and asked for W, so 7 here means that an unknown axis
    // clears no word.
    EXPECT_FLOAT_EQ(gInterp.YParam, 7);
    std::string y = "Y";
    ZeroAxis(y);
    EXPECT_FLOAT_EQ(gInterp.YParam, 0);
    EXPECT_FLOAT_EQ(gInterp.XParam, 7);
    EXPECT_EQ(Counter(kY), 0);

    sim::CardSim card;
    Installed installedCard(gDevices.deviceChannel, card);
    gParams.ControllerType = "KORVELD";
    gLink.QB710InUse = 0;
    card.SetCounter(kX, 11);
    card.SetCounter(kZ, 22);
    card.SetCounter(kY, 33);
    card.SetCounter(kA, 44);
    std::string z = "Z";
    ZeroAxis(z);
    // The card's counters are read first, because the load carries all four values and only Z may
    // change.
    EXPECT_EQ(card.Commands(), (std::vector<std::string>{"e", "l11,0,33,44"}));
    EXPECT_EQ(card.Counter(kZ), 0);
}

TEST_F(PositionSetting, JogCommandOnTheBoardAndOnTheCards) {
    int16_t mode = 75;
    gParams.FastJogSpeed = 0;
    gParams.SlowJogSpeed = -5;
    SendJogCommand(mode);
    EXPECT_EQ(board.Commands(), (std::vector<std::string>{"J1"}));
    // Speeds below 1 are raised in gParams itself, not just in the command.
    EXPECT_EQ(gParams.FastJogSpeed, 1);
    EXPECT_EQ(gParams.SlowJogSpeed, 1);

    sim::CardSim card;
    Installed installedCard(gDevices.deviceChannel, card);
    gParams.ControllerType = "KORVELD";
    gLink.QB710InUse = 0;
    gParams.FastJogSpeed = 20000;
    gParams.SlowJogSpeed = 10;
    SendJogCommand(mode);
    // The figures match 2000000 / 20000 = 100 and 2000000 / 62 = 32258, so the slow one follows
    // the raised speed, not the 10 set above.
    EXPECT_EQ(card.Commands(), (std::vector<std::string>{"u15", "j100,32258,75", "u10"}));
    EXPECT_EQ(gParams.SlowJogSpeed, 62);
    EXPECT_EQ(mode, 75);
}

}  // namespace
}  // namespace qv::test
