// The parameter dialog as a window: what loading prepares, the pages, the
// option groups' enabling, the boxes' rules and what closing does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "app/display/state.h"
#include "app/mainwin/state.h"
#include "app/manual/state.h"
#include "app/params/param_dialog.h"
#include "platform/keys.h"
#include "tests/params/param_fixture.h"

namespace qv {
namespace {

class ParamWindow : public test::ParamEditorTest {
protected:
    void SetUp() override {
        ParamEditorTest::SetUp();
        for (int n = 1; n <= 8; ++n) {
            const std::string name = "QVKWN_COM" + std::to_string(n);
            ::setenv(name.c_str(), (folder.File("no-such-port") + std::to_string(n)).c_str(), 1);
        }
        ::setenv("QVKWN_COM2", "/dev/null", 1);
        ::setenv("QVKWN_COM4", "/dev/null", 1);
    }
    void TearDown() override {
        for (int n = 1; n <= 8; ++n) ::unsetenv(("QVKWN_COM" + std::to_string(n)).c_str());
        ParamEditorTest::TearDown();
    }
};

// The port lists hold the ports whose devices can be opened; the spindle
// list leaves out the controller's port.
TEST_F(ParamWindow, PortLists) {
    const struct {
        const char* reason;
        int16_t controllerPort;
        std::vector<std::string> controller, spindle;
    } cases[] = {
        {"the controller on port 2", 2, {"USB", "COM2", "COM4"}, {"4"}},
        {"the controller on USB skips nothing", 0, {"USB", "COM2", "COM4"}, {"2", "4"}},
    };
    for (const auto& c : cases) {
        gParams.ControllerComPort = c.controllerPort;
        gParams.SpindleComPort = 4;
        MachParamDialog dialog;
        dialog.Form_Load();
        EXPECT_EQ(dialog.c("lstCOMPort").items, c.controller) << c.reason;
        EXPECT_EQ(dialog.c("lst2COMPort").items, c.spindle) << c.reason;
        EXPECT_EQ(dialog.c("lstBaudRate").items,
                  (std::vector<std::string>{"9600", "19200", "38400", "57600", "115200"}));
    }
}

// Opening without a chord switches the traces off; a held chord switches its own on.
TEST_F(ParamWindow, TraceChords) {
    gManual.CommLogBoard = gManual.CommLogSpindle = gManual.CommLogDriver = 1;
    {
        MachParamDialog dialog;
        dialog.Form_Load();
    }
    EXPECT_EQ(gManual.CommLogBoard + gManual.CommLogSpindle + gManual.CommLogDriver, 0);
    SetKeyState(VK_CONTROL, kKeyDown);
    SetKeyState(VK_SHIFT, kKeyDown);
    MachParamDialog dialog;
    dialog.Form_Load();
    EXPECT_EQ(gManual.CommLogBoard, 1);
    EXPECT_EQ(gManual.CommLogSpindle, 0);
}

// Handlers of the pages, one operator step each.
TEST_F(ParamWindow, PagesAndGroups) {
    const struct {
        const char* reason;
        std::function<void(MachParamDialog&)> act;
        std::function<void(const MachParamDialog&, const std::string&)> check;
    } cases[] = {
        {"the QB710 greys the jog speeds on the Speeds page",
         [](MachParamDialog& d) { d.TabStrip1_Click(3); },
         [](const MachParamDialog& d, const std::string& r) {
             EXPECT_EQ(d.page, 3) << r;
             EXPECT_FALSE(d.c("txtFastJS").enabled) << r;
             EXPECT_FALSE(d.c("Label17").enabled) << r;
         }},
        {"a card enables them",
         [](MachParamDialog& d) {
             d.Select("optKORV");
             d.TabStrip1_Click(3);
         },
         [](const MachParamDialog& d, const std::string& r) {
             EXPECT_TRUE(d.c("txtSlowJS").enabled) << r;
             EXPECT_TRUE(d.c("txtJogTapSteps").visible) << r;
             EXPECT_FALSE(d.c("txtjogres1").visible) << r;
             EXPECT_FALSE(d.c("txtJogTapSteps").enabled) << r << ": opened with the QB710";
         }},
        {"backlash captions by units, the A frame by the rotary axis",
         [](MachParamDialog& d) {
             d.Select("optUnitsMetric");
             d.Select("optAxis4rotary");
             d.TabStrip1_Click(7);
         },
         [](const MachParamDialog& d, const std::string& r) {
             EXPECT_EQ(d.c("fraXBacklash").text, "X-Backlash (MM)") << r;
             EXPECT_EQ(d.c("fraABacklash").text, "A-Backlash (Deg)") << r;
             EXPECT_TRUE(d.c("fraABacklash").enabled) << r;
         }},
        {"inch captions, and the A frame off without the rotary axis",
         [](MachParamDialog& d) {
             d.Select("optAxis4spindle");
             d.TabStrip1_Click(7);
         },
         [](const MachParamDialog& d, const std::string& r) {
             EXPECT_EQ(d.c("fraZBacklash").text, "Z-Backlash (In)") << r;
             EXPECT_FALSE(d.c("fraABacklash").enabled) << r;
             EXPECT_TRUE(d.c("txtHomeSpeedpotSteps").enabled) << r;
         }},
        {"axis 4 none greys its boxes",
         [](MachParamDialog& d) {
             d.Select("optAxis4spindle");
             d.Select("optAxis4none");
         },
         [](const MachParamDialog& d, const std::string& r) {
             EXPECT_FALSE(d.c("txtStepsPerDegRPM").enabled) << r;
             EXPECT_FALSE(d.c("txtHomeSpeedpotSteps").enabled) << r;
             EXPECT_TRUE(d.c("chkSpindlePulseMode").enabled) << r;
         }},
        {"a limit side turns its box on, <none> off",
         [](MachParamDialog& d) {
             d.Select("optAnone");
             d.Select("optYnone");
             d.Select("optAplus");
         },
         [](const MachParamDialog& d, const std::string& r) {
             EXPECT_TRUE(d.c("txtAlimit").enabled) << r;
             EXPECT_FALSE(d.c("txtYlimit").enabled) << r;
         }},
        {"USB turns the baud list off",
         [](MachParamDialog& d) { d.ChooseItem("lstCOMPort", "USB"); },
         [](const MachParamDialog& d, const std::string& r) { EXPECT_FALSE(d.c("lstBaudRate").enabled) << r; }},
        {"an absolute Z clearance relabels its box",
         [](MachParamDialog& d) { d.SetCheck("ChkToolChgUseZ", 1); },
         [](const MachParamDialog& d, const std::string& r) {
             EXPECT_EQ(d.c("lblToolChgClearance").text, "Absolute Z-Position") << r;
         }},
        {"a jog resolution left without a number becomes one X step",
         [](MachParamDialog& d) {
             d.SetText("txtjogres2", "abc");
             d.JogResolution_LostFocus(2);
         },
         [](const MachParamDialog& d, const std::string& r) { EXPECT_EQ(d.c("txtjogres2").text, "0.000125") << r; }},
    };
    for (const auto& c : cases) {
        MachParamDialog dialog;
        dialog.Form_Load();
        EXPECT_EQ(dialog.page, 1);
        c.act(dialog);
        c.check(dialog, c.reason);
    }
    EXPECT_TRUE(MachParamDialog::SelectsAllOnFocus("txtDelayOff8"));
    EXPECT_FALSE(MachParamDialog::SelectsAllOnFocus("txtAlimit"));
}

// Closing by any exit shows the Track Tool item only for the QB710.
TEST_F(ParamWindow, ClosingSetsTheTrackToolItem) {
    gDisplay.TrackTool = 1;
    Menu(MenuId::mnuViewTrackTool).Checked = -1;
    {
        MachParamDialog dialog;
        dialog.Form_Load();
        dialog.Unload();
    }
    EXPECT_EQ(Menu(MenuId::mnuViewTrackTool).Visible, -1);
    EXPECT_EQ(gDisplay.TrackTool, 1);
    gParams.ControllerType = "korveld";
    MachParamDialog dialog;
    dialog.Form_Load();
    dialog.Unload();
    EXPECT_EQ(Menu(MenuId::mnuViewTrackTool).Visible, 0);
    EXPECT_EQ(Menu(MenuId::mnuViewTrackTool).Checked, 0);
    EXPECT_EQ(gDisplay.TrackTool, 0);
}

}  // namespace
}  // namespace qv
