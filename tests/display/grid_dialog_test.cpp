#include "app/display/grid_dialog.h"

#include "app/display/work_area_setup.h"
#include "tests/display/work_area_fixture.h"

namespace qv {
namespace {

class GridDialogTest : public test::WorkAreaTest {
protected:
    void SetUp() override {
        WorkAreaTest::SetUp();
        gParams.ShowGrid = 1;
        MillSetupScreen();
        picture.ClearCalls();
    }
};

TEST_F(GridDialogTest, LoadShowsTheSettings) {
    GridDialog d;
    d.Load();
    // The automatic grid of the last drawing.
    EXPECT_EQ(d.txtMinorGrid, "1");
    EXPECT_EQ(d.txtMajorGrid, "5");
    EXPECT_TRUE(d.optAutoGrid);
    EXPECT_FALSE(d.txtMinorGridEnabled || d.txtMajorGridEnabled || d.Label1Enabled || d.Label2Enabled);
    EXPECT_EQ(d.chkShowGrid, 1);
    d.optUserGrid = true;
    d.optAutoGrid = false;
    d.optUserGrid_Click();
    EXPECT_TRUE(d.txtMinorGridEnabled && d.txtMajorGridEnabled && d.Label1Enabled && d.Label2Enabled);
    d.chkShowGrid = 0;
    d.chkShowGrid_Click();
    EXPECT_FALSE(d.txtMinorGridEnabled || d.optAutoGridEnabled || d.optUserGridEnabled);
    d.chkShowGrid = 1;
    d.chkShowGrid_Click();
    EXPECT_TRUE(d.txtMinorGridEnabled && d.optAutoGridEnabled && d.optUserGridEnabled);

    // A user grid with the grid off: greyed as a whole.
    gParams.AutoGrid = 0;
    gParams.ShowGrid = 0;
    GridDialog off;
    off.Load();
    EXPECT_TRUE(off.optUserGrid);
    EXPECT_EQ(off.chkShowGrid, 0);
    EXPECT_FALSE(off.txtMinorGridEnabled || off.optAutoGridEnabled || off.optUserGridEnabled);
}

TEST_F(GridDialogTest, AcceptTable) {
    struct Case {
        const char* name;
        bool user;
        const char *minor, *major;
        int16_t show;
        int16_t autoGrid;
        float minorStored, majorStored;
        int16_t setupChanged;
    } cases[] = {
        {"user grid", true, "0.25", "1", 1, 0, 0.25f, 1, -1},
        {"a minor that reads 0", true, "abc", "1", 1, 1, 0.5f, 1, -1},
        {"a minor of 0", true, "0", "1", 1, 1, 0.5f, 1, -1},  // 0 differs from 0.5
        {"a negative minor", true, "-1", "1", 1, 1, 0.5f, 1, -1},
        {"a major of 0", true, "0.25", "0", 1, 1, 0.5f, 1, -1},
        {"grid off", false, "0.5", "1", 0, 1, 0.5f, 1, -1},
        {"nothing changed", false, "0.5", "1", 1, 1, 0.5f, 1, 0},
        {"auto with another number in the greyed box", false, "2", "1", 1, 1, 0.5f, 1, -1},
        {"a tiny user step", true, "1e-6", "1", 1, 0, 1e-6f, 1, -1},
    };
    for (const Case& c : cases) {
        SetUp();
        gParams.MinorGrid = 0.5f;
        gParams.MajorGrid = 1;
        GridDialog d;
        d.Load();
        d.optUserGrid = c.user;
        d.optAutoGrid = !c.user;
        d.txtMinorGrid = c.minor;
        d.txtMajorGrid = c.major;
        d.chkShowGrid = c.show;
        picture.ClearCalls();
        EXPECT_TRUE(d.cmdAccept_Click()) << c.name;
        EXPECT_EQ(gParams.AutoGrid, c.autoGrid) << c.name;
        EXPECT_EQ(gParams.ShowGrid, c.show) << c.name;
        if (c.autoGrid == 0) {
            EXPECT_EQ(gParams.MinorGrid, c.minorStored) << c.name;
            EXPECT_EQ(gParams.MajorGrid, c.majorStored) << c.name;
        }
        EXPECT_EQ(gParams.SetupChanged, c.setupChanged) << c.name;
        // The work area is redrawn every time; with the grid only when it is on.
        EXPECT_EQ(Of(picture, "Scale").size(), 1u) << c.name;
        EXPECT_EQ(Of(picture, "Line").empty(), c.show == 0) << c.name;
        EXPECT_TRUE(screen.dialogs.Messages().empty()) << c.name;
    }
}

TEST_F(GridDialogTest, ANumberBeyondTheSingleRangeKeepsTheDialogOpen) {
    GridDialog d;
    d.Load();
    d.optUserGrid = true;
    d.txtMinorGrid = "1e39";
    screen.dialogs.Answer(vbYes);
    EXPECT_FALSE(d.cmdAccept_Click());
    EXPECT_EQ(ErrorTexts().at(0), "frmGridMenu.cmdAccept_Click ( )\r\n\r\nError #6 :  Overflow");
    EXPECT_EQ(gParams.AutoGrid, 1);
    EXPECT_TRUE(Of(picture, "Scale").empty());
}

}  // namespace
}  // namespace qv
