// The cards' keyboard jog window on the card simulator.
#include "app/manual/card_jog_window.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/link/state.h"
#include "app/manual/state.h"
#include "platform/devices.h"
#include "platform/keys.h"
#include "sim/card_sim.h"
#include "tests/link/axis_scale.h"
#include "tests/support/installed.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"
#include "tests/support/test_clock.h"

namespace qv::test {
namespace {

// Sets up a card controller in inches at 2000 steps a unit, with a key code for both directions of
// each axis. The tests expect these codes in the opening line, so changing one here changes the
// expected strings.
class CardJog : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        gParams.ControllerType = "marivo plus";
        gDisplay.MachineMode = 1;
        gLink.ControllerStatus = 1;
        Use2000StepsPerUnit(10);
        gParams.Units = "i";
        MachineParameterSet& p = gParams;
        p.XPlusKey = 75, p.XMinusKey = 77, p.YPlusKey = 80, p.YMinusKey = 72;
        p.ZPlusKey = 73, p.ZMinusKey = 81, p.APlusKey = 79, p.AMinusKey = 71;
    }
    void TearDown() override { ResetProgramState(); }
    // The commands of the opening, the jog-key line and the tap steps.
    std::vector<std::string> Opening() {
        std::vector<std::string> out;
        for (const std::string& c : card.Commands())
            if (!c.empty() && (c[0] == 'o' || c[0] == 'g')) out.push_back(c);
        return out;
    }
    TestClock clock;
    RecordingScreen screen;
    sim::CardSim card;
    // Declared after card, so the simulator exists before it is installed and outlives this object
    // when the members are destroyed in reverse order.
    Installed<DeviceChannel> installedCard{gDevices.deviceChannel, card};
};

// The line lists the pairs in the order X, Z, Y, A. Polarity 1 gives X as 75,77 and Y as 72,80; -1
// swaps the two keys within the pair. The A pair stays 71, 79 in all three cases, and the tap
// steps follow in a command of their own.
TEST_F(CardJog, TheOpeningHandsTheCardItsKeysPairedByPolarity) {
    struct Case {
        int16_t x, y, z;
        int16_t tap;
        const char* keys;
        const char* why;
    };
    const Case cases[] = {
        {1, 1, 1, 10, "o75,77,81,73,72,80, 71, 79", "normal: X plus first, Y and Z minus first"},
        {-1, -1, -1, 0, "o77,75,73,81,80,72, 71, 79", "reversed: every pair turns"},
        {1, -1, 1, 5, "o75,77,81,73,80,72, 71, 79", "only Y reversed"},
    };
    for (const Case& c : cases) {
        gParams.XPolarity = c.x, gParams.YPolarity = c.y, gParams.ZPolarity = c.z;
        gParams.JogTapSteps = c.tap;
        // The card keeps its commands from pass to pass, so each case looks only at the two added
        // after this count.
        const size_t before = Opening().size();
        LoadCardJog();
        const std::vector<std::string> sent = Opening();
        ASSERT_EQ(sent.size(), before + 2) << c.why;
        EXPECT_EQ(sent[before], c.keys) << c.why;
        EXPECT_EQ(sent[before + 1], "g" + std::to_string(c.tap)) << c.why;
    }
}

TEST_F(CardJog, AKeyJogsWithItsScanCodeAndALetterZeroesItsAxisFirst) {
    gParams.FastJogSpeed = 2000;
    gParams.SlowJogSpeed = 200;
    card.SetCounter(2, 4000);  // Z (motor order X, Z, Y, A)
    LoadCardJog();
    const size_t before = card.Commands().size();
    CardJogKeyDown('Z');
    EXPECT_EQ(gManual.AssignedScanCode, 44);
    EXPECT_EQ(card.Counter(1), 0) << "Z zeroed";
    std::vector<std::string> jog;
    // Keeps only the "j" and "u" commands sent since the window opened; whatever else the key
    // press sends is left out of the comparison.
    for (size_t i = before; i < card.Commands().size(); ++i)
        if (card.Commands()[i][0] == 'j' || card.Commands()[i][0] == 'u') jog.push_back(card.Commands()[i]);
    // The order matters: one "u" command before the jog and another after it. The jog's last field
    // is the scan code, 44 for the letter Z.
    EXPECT_EQ(jog, (std::vector<std::string>{"u15", "j1000,10000,44", "u10"}));
    EXPECT_TRUE(gManual.frmJogTool2.Loaded);

    // Escape closes the window and puts the status panel back to idle.
    CardJogKeyDown(27);
    EXPECT_FALSE(gManual.frmJogTool2.Loaded);
    EXPECT_EQ(gDisplay.sbStatusBarPanels[2], "STATUS: Idle");
}

// The card is handed the scan code of the key code's low seven bits: the
// keypad by its own codes, punctuation never by its own (0), a key without
// a code as 0.
TEST_F(CardJog, KeysReachTheCardByTheirLowSevenBits) {
    // Masking with 127 leaves keypad 8 (104) as it is, but turns NumLock (144) into 16, the code
    // of Shift, hence 42. The comma (188) becomes 60 and the quote (222) becomes 94, and both give
    // 0.
    const struct {
        int key;
        int16_t scan;
        const char* why;
    } cases[] = {
        {VK_NUMPAD0 + 8, 72, "keypad 8"},
        {VK_ADD, 78, "keypad +"},
        {VK_SUBTRACT, 74, "keypad -"},
        {VK_MULTIPLY, 55, "keypad *"},
        {VK_SEPARATOR, 28, "keypad Enter"},
        {VK_DECIMAL, 83, "keypad ."},
        {VK_DIVIDE, 53, "keypad /"},
        {VK_OEM_COMMA, 0, "comma: punctuation is not looked up"},
        {VK_OEM_7, 0, "quote"},
        {VK_NUMLOCK, 42, "NumLock: 144 has the low bits of Shift"},
        {0, 0, "a key without a code"},
    };
    LoadCardJog();
    for (const auto& c : cases) {
        CardJogKeyDown(c.key);
        EXPECT_EQ(gManual.AssignedScanCode, c.scan) << c.why;
        // Searches from the end, since the jogs of earlier keys are still in the list and the
        // newest one is wanted.
        const auto jog = std::find_if(card.Commands().rbegin(), card.Commands().rend(),
                                      [](const std::string& command) { return command[0] == 'j'; });
        ASSERT_NE(jog, card.Commands().rend()) << c.why;
        // Takes the text after the last comma, as "44" from "j1000,10000,44".
        EXPECT_EQ(jog->substr(jog->rfind(',') + 1), std::to_string(c.scan)) << c.why << ": the card's scan code";
    }
}

// 3000 steps at 2000 a unit are 1.5. With M66 active the window subtracts the 1.0000 read out at
// opening and shows 0.5000; with the code cleared, the same counter shows as 1.5000.
TEST_F(CardJog, AnM66PauseShowsTheDistanceMovedSinceOpening) {
    gDisplay.lblCounterX = "1.0000";
    gInterp.MCode = 66;
    LoadCardJog();
    card.SetCounter(0, 3000);
    JogWork(75);
    EXPECT_EQ(gManual.frmJogTool2.lblX, "0.5000");
    gInterp.MCode = 0;
    JogWork(75);
    EXPECT_EQ(gManual.frmJogTool2.lblX, "1.5000");
    EXPECT_FLOAT_EQ(gInterp.XParam, 1.5f);
}

// Key codes 0 and 120 both fall back to picture 1, while 80 selects its own picture. The fallback
// is for display only: the card still receives 0 and 120 as they were set.
TEST_F(CardJog, KeysOutsideThePictureRangeShowPictureOne) {
    gParams.XPlusKey = 0;
    gParams.XMinusKey = 120;
    gParams.Axis4Type = 0;
    LoadCardJog();
    EXPECT_EQ(gManual.frmJogTool2.imgXP, 1);
    EXPECT_EQ(gManual.frmJogTool2.imgXM, 1);
    EXPECT_EQ(gManual.frmJogTool2.imgYP, 80);
    EXPECT_FALSE(gManual.frmJogTool2.ARowVisible);
    EXPECT_EQ(Opening()[0], "o0,120,81,73,72,80, 71, 79") << "the A pair stays in the line";
}

}  // namespace
}  // namespace qv::test
