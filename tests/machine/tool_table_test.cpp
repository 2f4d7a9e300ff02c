/*
 * Checks which entries of the global tool table count as filled, which filled entry has the
 * highest number, and what the status panel says about a tool. The table lives in gParams, so the
 * tests fill it directly and then call the functions, which take just a tool number.
 */
#include "app/machine/tool_table.h"

#include <gtest/gtest.h>

#include "app/config/state.h"

namespace qv {
namespace {

// gParams is shared by the whole test program, so it is reset on both sides of each test.
class ToolTable : public ::testing::Test {
protected:
    void SetUp() override { gParams = MachineParameterSet(); }
    void TearDown() override { gParams = MachineParameterSet(); }
};

TEST_F(ToolTable, WhichToolsHoldData) {
    struct Case {
        const char* why;
        // Changes tool 4 only, the one the loop asks about.
        void (*fill)(MachineParameterSet&);
        bool holds;
    } cases[] = {
        {"an empty tool", [](MachineParameterSet&) {}, false},
        {"a name alone", [](MachineParameterSet& p) { p.ToolName[4] = "drill"; }, true},
        {"a diameter", [](MachineParameterSet& p) { p.ToolDiameter[4] = 0.125f; }, true},
        {"a length", [](MachineParameterSet& p) { p.ToolLength[4] = 0.5f; }, true},
        {"an X offset", [](MachineParameterSet& p) { p.ToolXOffset[4] = 0.1f; }, true},
        {"a Y offset", [](MachineParameterSet& p) { p.ToolYOffset[4] = 0.1f; }, true},
        {"a negative length counts as empty", [](MachineParameterSet& p) { p.ToolLength[4] = -0.3f; }, false},
        {"negative offsets count as empty",
         [](MachineParameterSet& p) { p.ToolXOffset[4] = p.ToolYOffset[4] = p.ToolDiameter[4] = -1; }, false},
    };
    for (const Case& c : cases) {
        // Without this reset the data of earlier rows would pile up and an empty row would seem
        // filled.
        gParams = MachineParameterSet();
        c.fill(gParams);
        EXPECT_EQ(ToolHoldsData(4), c.holds) << c.why;
        EXPECT_EQ(HighestToolWithData(), c.holds ? 4 : 0) << c.why;
    }
    // Numbers outside the table are answered with false.
    EXPECT_FALSE(ToolHoldsData(100));
    EXPECT_FALSE(ToolHoldsData(-1));
}

// Tool 9 has only a negative length and is passed over, so the search ends at 7, ignoring the gap
// between 2 and 7. Tool 99 shows that the search reaches that far up.
TEST_F(ToolTable, HighestToolSkipsEmptyOnes) {
    gParams.ToolName[2] = "a";
    gParams.ToolDiameter[7] = 0.25f;
    gParams.ToolLength[9] = -1;  // empty
    EXPECT_EQ(HighestToolWithData(), 7);
    gParams.ToolName[99] = "last";
    EXPECT_EQ(HighestToolWithData(), 99);
}

TEST_F(ToolTable, StatusText) {
    gParams.ToolName[12] = "Ball mill";
    EXPECT_EQ(ToolStatusText(12), "TOOL # 12 BALL MILL");
    // An unnamed tool keeps the space after its number.
    EXPECT_EQ(ToolStatusText(0), "TOOL # 0 ");
    EXPECT_EQ(ToolStatusText(150), "TOOL # 150 ");  // never read past the table
}

}  // namespace
}  // namespace qv
