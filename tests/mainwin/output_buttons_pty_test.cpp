// The output buttons end to end: the program started against the QB710 board
// simulator over a real pseudo-terminal on serial port 1 (as ./run.sh --sim
// sets it up), each button clicked on and off in machine mode, then the
// Exit. The board's own outputs are checked, not only what was sent.
#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/link/state.h"
#include "app/machine/state.h"
#include "app/mainwin/display_modes.h"
#include "app/mainwin/output_buttons.h"
#include "app/mainwin/shutdown.h"
#include "app/mainwin/startup.h"
#include "app/mainwin/state.h"
#include "platform/paths.h"
#include "tests/mainwin/board_over_pty_fixture.h"

namespace qv {
namespace {

class OutputButtonsOverPty : public test::BoardOverPty {
protected:
    // The output commands the board executed, from the `from`-th command on.
    std::vector<std::string> OutputCommands(size_t from = 0) {
        std::lock_guard<std::mutex> lock(server.Mutex());
        std::vector<std::string> out;
        const std::vector<std::string> all = board.Commands();
        for (size_t i = from; i < all.size(); ++i)
            if (!all[i].empty() && all[i][0] == 'C') out.push_back(all[i]);
        return out;
    }
    size_t CommandCount() { return Commands().size(); }
    // The board's output level (the QB710 switches on at level 0).
    int Level(int output) {
        std::lock_guard<std::mutex> lock(server.Mutex());
        return board.Machine().Output(output);
    }
    std::string Picture(OutputButtonIndex b) const { return BaseName(screen.outputButtons.buttons.at(b).Picture); }
    std::string Tip(OutputButtonIndex b) const { return screen.outputButtons.buttons.at(b).ToolTip; }
};

TEST_F(OutputButtonsOverPty, EachButtonSwitchesTheBoardsOutputItsPictureAndItsTipAndTheExitSwitchesAllOff) {
    Form_Load();
    ASSERT_EQ(gLink.ControllerStatus, 4);
    // The program starts in graphic mode: the start-up leaves the outputs alone.
    EXPECT_TRUE(OutputCommands().empty());
    optMachineMode_Click();
    ASSERT_EQ(gDisplay.MachineMode, 1);

    struct Row {
        const char* name;
        std::function<void()> click;
        int output;
        OutputButtonIndex button;
        const char* onPicture;
        const char* onTip;
        const char* offPicture;
        const char* offTip;
    } rows[] = {
        {"spindle", cmdSpindleCtrl_Click, 1, kSpindleButton, "out1-on.ico", "Spindle is ON", "out1-off.ico",
         "Spindle is OFF"},
        {"coolant", cmdCoolantCtrl_Click, 2, kCoolantButton, "cool-on.ico", "Coolant is ON", "cool-off.ico",
         "Coolant is OFF"},
        {"vacuum", cmdVacuumCtrl_Click, 3, kVacuumButton, "out4-on.ico", "Vacuum is ON", "out4-off.ico",
         "Vacuum is OFF"},
        {"aux 1", cmdAux1Ctrl_Click, 4, kAux1Button, "aux1-on.ico", "AUX 1 is ON", "aux1-off.ico", "AUX 1 is OFF"},
        {"aux 2", cmdAux2Ctrl_Click, 5, kAux2Button, "aux2-on.ico", "AUX 2 is ON", "aux2-off.ico", "AUX 2 is OFF"},
        {"chuck", cmdChuckCtrl_Click, 6, kChuckButton, "out2-on.ico", "Chuck is CLOSED", "out2-off.ico",
         "Chuck is OPEN"},
        {"aux 3", cmdAux3Ctrl_Click, 7, kAux3Button, "aux3-on.ico", "AUX 3 is ON", "aux3-off.ico", "AUX 3 is OFF"},
        {"aux 4", cmdAux4Ctrl_Click, 8, kAux4Button, "aux4-on.ico", "AUX 4 is ON", "aux4-off.ico", "AUX 4 is OFF"},
    };
    for (const Row& r : rows) {
        const std::string on = "C" + std::to_string(r.output) + ",0";
        const std::string off = "C" + std::to_string(r.output) + ",1";
        size_t from = CommandCount();
        r.click();
        EXPECT_EQ(OutputCommands(from), std::vector<std::string>{on}) << r.name;
        EXPECT_EQ(Level(r.output), 0) << r.name;
        EXPECT_EQ(Picture(r.button), r.onPicture) << r.name;
        EXPECT_EQ(Tip(r.button), r.onTip) << r.name;

        from = CommandCount();
        r.click();
        // The spindle stops as M05 stops it: reverse (output 5) goes off too.
        const std::vector<std::string> offSent =
            r.output == 1 ? std::vector<std::string>{off, "C5,1"} : std::vector<std::string>{off};
        EXPECT_EQ(OutputCommands(from), offSent) << r.name;
        EXPECT_EQ(Level(r.output), 1) << r.name;
        EXPECT_EQ(Picture(r.button), r.offPicture) << r.name;
        EXPECT_EQ(Tip(r.button), r.offTip) << r.name;
    }

    // Everything on, then the Exit: outputs 1 to 8 off, in order. AUX 2 left
    // the spindle's state at reverse (it means reverse whatever its own
    // flag): the spindle button's first click stops that spindle, the next
    // one starts it.
    cmdSpindleCtrl_Click();
    for (const Row& r : rows)
        if (r.output != 5) r.click();  // aux 2 would run the spindle in reverse
    for (int n : {1, 2, 3, 4, 6, 7, 8}) EXPECT_EQ(Level(n), 0) << n;
    const size_t from = CommandCount();
    gMainWin.Visible = 0;
    mnuFileExit_Click();
    EXPECT_EQ(OutputCommands(from),
              (std::vector<std::string>{"C1,1", "C2,1", "C3,1", "C4,1", "C5,1", "C6,1", "C7,1", "C8,1"}));
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(Level(n), 1) << n;
    EXPECT_EQ(gMachine.SpindleButtonCaption, "OFF");
}

// The spindle runs in reverse (AUX 2 switched output 5 on, as M04 does); the
// spindle button stops it: the board holds outputs 1 and 5 off, also with a
// pulse starter, whose stop pulse goes out on output 4.
TEST_F(OutputButtonsOverPty, TheSpindleButtonStopsASpindleRunningInReverse) {
    Form_Load();
    ASSERT_EQ(gLink.ControllerStatus, 4);
    optMachineMode_Click();
    ASSERT_EQ(gDisplay.MachineMode, 1);
    for (int16_t pulse : {int16_t{0}, int16_t{1}}) {
        SCOPED_TRACE(pulse ? "pulse starter" : "maintained outputs");
        gParams.SpindlePulseMode = pulse;
        gMachine.Aux2State = 0;
        cmdAux2Ctrl_Click();
        ASSERT_EQ(gMachine.SpindleState, 2);
        if (!pulse) {
            ASSERT_EQ(Level(5), 0) << "reverse on at the board";
        }
        const size_t from = CommandCount();

        cmdSpindleCtrl_Click();

        const std::vector<std::string> stop = pulse ? std::vector<std::string>{"C1,1", "C5,1", "C4,0", "C4,1"}
                                                    : std::vector<std::string>{"C1,1", "C5,1"};
        EXPECT_EQ(OutputCommands(from), stop);
        EXPECT_EQ(Level(1), 1);
        EXPECT_EQ(Level(5), 1);
        if (pulse) {
            EXPECT_EQ(Level(4), 1) << "the stop pulse ended";
        }
        EXPECT_EQ(gMachine.SpindleState, 0);
        EXPECT_EQ(gMachine.SpindleStarted, 0);
        EXPECT_EQ(gMachine.SpindleButtonCaption, "OFF");
        EXPECT_EQ(Tip(kSpindleButton), "Spindle is OFF");
    }
}

}  // namespace
}  // namespace qv
