/*
 * Drives the material size dialog by setting its fields and calling its click handlers directly,
 * then reads the shared parameters, the recorded drawing calls and the editor text. Opening fills
 * the dialog from the parameters. Applying checks the typed sizes before storing any, so a refusal
 * leaves the old blank standing. An accepted change marks the setup as changed and redraws, and on
 * request the values also go into the program text and the setup file.
 */
#include "app/mainwin/material_size.h"

#include "app/display/work_area_setup.h"
#include "tests/display/work_area_fixture.h"
#include "tests/support/temp_folder.h"

#include <algorithm>

namespace qv {
namespace {

class MaterialSize : public test::WorkAreaTest {
protected:
    void SetUp() override {
        WorkAreaTest::SetUp();
        gParams.PartDimX = 12.5f;
        MillSetupScreen();
        // Calls recorded while the setup was prepared are dropped, so a Scale call counted later
        // comes from the dialog.
        picture.ClearCalls();
    }
    MaterialSizeDialog Open() {
        MaterialSizeDialog d;
        d.Load();
        d.Activate();
        return d;
    }
};

TEST_F(MaterialSize, LoadShowsTheBlank) {
    // The stored origin codes become options: X -1 is Right, Y 2 is the centre, Z 0 is Bottom. The
    // height of -2 shows without the leading blank that positive numbers carry in the sign's
    // place.
    gParams.XOrigin = -1;
    gParams.YOrigin = 2;
    gParams.ZOrigin = 0;
    gParams.PartDimZ = -2;
    MaterialSizeDialog d = Open();
    EXPECT_EQ(d.txtLengthX, " 12.5");
    EXPECT_EQ(d.txtWidthY, " 6");
    EXPECT_EQ(d.txtHeightZ, "-2");
    EXPECT_EQ(d.xOrigin, MaterialSizeDialog::Right);
    EXPECT_EQ(d.yOrigin, MaterialSizeDialog::FBCenter);
    EXPECT_EQ(d.zOrigin, MaterialSizeDialog::Bottom);  // any code but 1
    EXPECT_EQ(d.focus, "txtLengthX");
    EXPECT_EQ(d.Label1, "Length (X-axis)");
    d.optCircle = true;
    d.optCircle_Click();
    EXPECT_EQ(d.Label1, "Diameter of Circle");
    EXPECT_FALSE(d.widthRowVisible);
    EXPECT_EQ(d.heightRow, 1);
    gParams.CircularPart = -1;
    EXPECT_TRUE(Open().optCircle);
    EXPECT_FALSE(Open().widthRowVisible);
}

TEST_F(MaterialSize, AcceptTable) {
    struct Case {
        const char* name;
        const char *length, *width, *height;
        bool round;
        int zOrigin;
        bool refused, redrawn;
        // -1 in the rows that change the height, 0 in the others: going to 50 by 50 by 1 redraws
        // but does not mark the grid.
        int16_t gridDirty;
        float x, y, z;
    } cases[] = {
        {"nothing changed", " 12.5", " 6", " 1", false, MaterialSizeDialog::Top, false, false, 0, 12.5f, 6, 1},
        {"only the Z origin", " 12.5", " 6", " 1", false, MaterialSizeDialog::Bottom, false, true, 0, 12.5f, 6, 1},
        {"only the height", " 12.5", " 6", "2", false, MaterialSizeDialog::Top, false, true, -1, 12.5f, 6, 2},
        {"round takes the diameter as width", "50", "30", "1", true, MaterialSizeDialog::Top, false, true, 0, 50, 50, 1},
        {"width emptied while round", "50", "", "1", true, MaterialSizeDialog::Top, true, false, 0, 12.5f, 6, 1},
        {"letters", "abc", "6", "1", false, MaterialSizeDialog::Top, true, false, 0, 12.5f, 6, 1},
        {"zero", "12.5", "0", "1", false, MaterialSizeDialog::Top, true, false, 0, 12.5f, 6, 1},
        {"negative", "12.5", "6", "-3", false, MaterialSizeDialog::Top, true, false, 0, 12.5f, 6, 1},
        {"huge but a single", "1e30", "1e30", "1e30", false, MaterialSizeDialog::Top, false, true, -1, 1e30f, 1e30f,
         1e30f},
    };
    for (const Case& c : cases) {
        // Run again for each row, since an accepted row leaves its own size behind and the refused
        // rows expect 12.5 by 6 by 1.
        SetUp();
        MaterialSizeDialog d = Open();
        d.txtLengthX = c.length;
        d.txtWidthY = c.width;
        d.txtHeightZ = c.height;
        // Round does not excuse the width text from the check: 50 with 30 gives a blank of 50 by
        // 50, but 50 with an empty width is refused.
        d.optCircle = c.round;
        d.zOrigin = c.zOrigin;
        const size_t boxes = screen.dialogs.Messages().size();
        EXPECT_EQ(d.cmdApply_Click(), !c.refused) << c.name;
        ASSERT_EQ(screen.dialogs.Messages().size(), boxes + (c.refused ? 1 : 0)) << c.name;
        if (c.refused) {
            EXPECT_EQ(screen.dialogs.Messages().back().text,
                      "           Invalid Part Dimension Detected!\rALL Part Dimensions must be Positive Numbers!");
            EXPECT_EQ(screen.dialogs.Messages().back().style, vbCritical);
            EXPECT_EQ(d.txtLengthX, c.length) << c.name;  // the operator's texts stay
        }
        EXPECT_EQ(gParams.PartDimX, c.x) << c.name;
        EXPECT_EQ(gParams.PartDimY, c.y) << c.name;
        EXPECT_EQ(gParams.PartDimZ, c.z) << c.name;
        EXPECT_EQ(gParams.SetupChanged, c.redrawn ? -1 : 0) << c.name;
        EXPECT_EQ(gDisplay.GridDirty, c.gridDirty) << c.name;
        EXPECT_EQ(Of(picture, "Scale").size(), c.redrawn ? 1u : 0u) << c.name;
        // 1e30 fits a single but its square does not, so this row shows whether an infinity
        // reaches the drawing.
        EXPECT_EQ(picture.nonFinite, 0) << c.name;
    }
}

TEST_F(MaterialSize, BeyondTheSingleRangeGoesToTheErrorRoutine) {
    MaterialSizeDialog d = Open();
    d.txtLengthX = "1e39";
    // 1e39 is above the largest single, about 3.4e38. The answer is queued first because the error
    // routine asks its question during the click.
    screen.dialogs.Answer(vbYes);
    EXPECT_FALSE(d.cmdApply_Click());
    EXPECT_EQ(ErrorTexts().at(0), "frmBlankSize.cmdApply_Click ( )\r\n\r\nError #6 :  Overflow");
    EXPECT_EQ(gParams.PartDimX, 12.5f);
}

TEST_F(MaterialSize, WritesTheMetaLinesAndSavesTheSetup) {
    test::TempFolder folder;
    gParams.CurrentSetupFile = "mill.qvs";
    gParams.Units = "m";
    screen.editor.SetText("(part)\r\nG0 X0 Y0\r\n");
    MaterialSizeDialog d = Open();
    // Written as 100 below, so the meta line holds a rounded number and not the typed text. The
    // lines go in after the leading comment and before the first move.
    d.txtLengthX = "100.00004";
    d.txtHeightZ = "10";
    d.xOrigin = MaterialSizeDialog::LRCenter;
    d.yOrigin = MaterialSizeDialog::Back;
    d.chkWriteValues = true;
    d.chkSaveValues = true;
    EXPECT_TRUE(d.cmdApply_Click());
    EXPECT_EQ(screen.editor.Text(),
              "(part)\r\n"
              "/*  {UNITS}:  MM\r\n"
              "/*  {SLENGTH}:  100\r\n"
              "/*  {SWIDTH}:  6\r\n"
              "/*  {SHEIGHT}:  10\r\n"
              "/*       {X ORIGIN ZERO}:  Center\r\n"
              "/*       {Y ORIGIN ZERO}:  Back\r\n"
              "/*       {Z ORIGIN ZERO}:  Top\r\n"
              "/*  {Material Shape}:  RECTANGLE\r\n"
              "G0 X0 Y0\r\n");
    EXPECT_EQ(gParams.XOrigin, 2);
    EXPECT_EQ(gParams.YOrigin, -1);
    EXPECT_NE(folder.Read("mill.qvs").find("part dim z"), std::string::npos);

    // Again as a round blank of 12.5: each key replaced in place.
    d = Open();
    // The diameter is written as the width too. The eight braces counted below are one per key; a
    // second block added beside the first would give sixteen.
    d.txtLengthX = " 12.5";
    d.optCircle = true;
    d.chkWriteValues = true;
    EXPECT_TRUE(d.cmdApply_Click());
    const std::string text = screen.editor.Text();
    EXPECT_NE(text.find("/*  {SLENGTH}:  12.5\r\n/*  {SWIDTH}:  12.5\r\n"), std::string::npos);
    EXPECT_NE(text.find("/*  {Material Shape}:  ROUND\r\nG0"), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '{'), 8);
}

}  // namespace
}  // namespace qv
