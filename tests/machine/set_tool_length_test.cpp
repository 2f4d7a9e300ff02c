/*
 * Checks the dialog that stores the position in gLink.mzpos as a tool's length. The fixture resets
 * the global program state and sets the units, a tool name and the position; a test then loads the
 * dialog, types a tool number and presses OK or Help. Results are read back from the globals
 * gParams and gMachine and from a recording screen, so state left by one case could show in the
 * next.
 */
#include "app/machine/set_tool_length.h"

#include <gtest/gtest.h>

#include "app/config/state.h"
#include "app/display/status_bar.h"
#include "app/link/state.h"
#include "app/machine/state.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"

namespace qv::test {
namespace {

class SetToolLength : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        gParams.Units = "i";
        gParams.ToolName[1] = "reference";
        gLink.mzpos = -0.75f;
    }
    // The globals outlive the fixture, so they are reset here too, for whatever test runs next in
    // this process.
    void TearDown() override { ResetProgramState(); }
    RecordingScreen screen;
};

TEST_F(SetToolLength, TheMessageNamesTheLengthInTheUnits) {
    SetToolLengthDialog d;
    d.Load();
    EXPECT_EQ(d.lblMsg, "The length will be set to  -0.7500 inches.");
    // The units change only the text, from four decimals to three: -0.75 is not converted. Load
    // runs again because it builds the message.
    gParams.Units = "m";
    d.Load();
    EXPECT_EQ(d.lblMsg, "The length will be set to  -0.750 MM.");
    EXPECT_EQ(d.txtToolNum, "1");
}

TEST_F(SetToolLength, OK) {
    // With tool 3 current, entry 2 is refused, while entry 1 is stored and makes tool 1 current.
    // Cut to 16 bits, 65537 would become 1 and pass for tool 1.
    struct Case {
        const char* why;
        int16_t current;
        const char* typed;
        bool closes;
        int stored;        // the tool whose length is -0.75 afterwards, -1 none
        int16_t currentAfter;
        bool told;         // the Tool #1 message
    } cases[] = {
        {"tool 1 in the spindle: any tool's length is stored", 1, "2", true, 2, 1, false},
        {"tool 3 in the spindle, entry 2: tool 1 first", 3, "2", false, -1, 3, true},
        {"tool 3 in the spindle, entry 1: tool 1's length, tool 1 current", 3, "1", true, 1, 1, false},
        {"a number rounded to a whole tool", 1, "4.4", true, 4, 1, false},
        {"not a number: nothing", 1, "x", false, -1, 1, false},
        {"0 is no tool", 1, "0", false, -1, 1, false},
        {"100 is no tool", 1, "100", false, -1, 1, false},
        {"beyond 16 bits is no tool, not a wrapped one", 1, "65537", false, -1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        RecordingScreen local;
        for (float& l : gParams.ToolLength) l = 0;
        gParams.SetupChanged = 0;
        gMachine.CurrentTool = c.current;
        SetToolLengthDialog d;
        d.Load();
        d.txtToolNum = c.typed;
        EXPECT_EQ(d.cmdOK_Click(), c.closes);
        // Slots 0 to 99 are compared, so a length stored under a wrong number fails too; a stored
        // value of -1 matches no slot.
        for (int t = 0; t < 100; ++t) EXPECT_EQ(gParams.ToolLength[t], t == c.stored ? -0.75f : 0.0f) << t;
        EXPECT_EQ(gMachine.CurrentTool, c.currentAfter);
        EXPECT_EQ(gParams.SetupChanged, c.closes ? -1 : 0);
        ASSERT_EQ(local.dialogs.Messages().size(), c.told ? 1u : 0u);
        if (c.told) {
            EXPECT_EQ(local.dialogs.Messages()[0].text,
                      "All tool lengths must be relative to Tool #1.\r\n\r\nPlease set the length of Tool #1 first, "
                      "before setting any other tool lengths.");
            EXPECT_EQ(local.dialogs.Messages()[0].style, vbInformation);
        }
        if (c.current != 1 && c.closes) { EXPECT_EQ(StatusText(1), "TOOL # 1 REFERENCE"); }
    }
}

TEST_F(SetToolLength, Help) {
    SetToolLengthDialog d;
    d.cmdHelp_Click();
    ASSERT_EQ(screen.dialogs.Messages().size(), 1u);
    EXPECT_EQ(screen.dialogs.Messages()[0].title, "Setting Tool Lengths");
    EXPECT_EQ(screen.dialogs.Messages()[0].text.substr(0, 43), "To set tool lengths, start with Tool #1. \r\n");
}

}  // namespace
}  // namespace qv::test
