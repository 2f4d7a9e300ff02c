#include "app/params/param_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/config/setup_file.h"
#include "app/link/state.h"
#include "app/machine/state.h"
#include "app/params/param_fields.h"
#include "platform/text_file.h"
#include "tests/params/param_fixture.h"

namespace qv {
namespace {

class ParamDialog : public test::ParamEditorTest {
protected:
    // The lines of the setup file the set would be saved as.
    std::vector<std::string> SavedLines(const std::string& name) {
        EXPECT_TRUE(SaveSetupFile(folder.File(name)));
        return SplitLines(folder.Read(name));
    }
};

// Opening the dialog and accepting it untouched changes no parameter but the
// ones the load and Accept repair or normalise, and marks the setup changed;
// the link is closed and opened again and the speed limits re-sent.
TEST_F(ParamDialog, AcceptWithoutEditsKeepsTheSet) {
    ConnectBoard();
    gParams.AutoGrid = 0;  // the redraw would fit the grid to the blank
    const std::vector<std::string> before = SavedLines("before.qvs");
    const size_t commandsBefore = board.Commands().size();
    MachParamDialog dialog;
    dialog.Form_Load();
    dialog.cmdGlobalApply_Click();
    EXPECT_TRUE(dialog.unloaded);
    EXPECT_EQ(gParams.SetupChanged, -1);
    EXPECT_EQ(gLink.QB710InUse, 1);
    const std::vector<std::string> after = SavedLines("after.qvs");
    std::vector<std::string> changed;
    for (size_t i = 0; i < std::max(before.size(), after.size()); ++i) {
        const std::string a = i < before.size() ? before[i] : "", b = i < after.size() ? after[i] : "";
        if (a != b) changed.push_back(a + " -> " + b);
    }
    // What Accept normalises: the codes of the options in upper case, the
    // axis-4 type's name of "None", delays to one decimal (half to even).
    const std::vector<std::string> expected = {
        "card type =qb710 -> card type =QB710",
        "machine type =mill -> machine type =MILL",
        "units =i -> units =I",
        "axis #4 type =none -> axis #4 type =",
        "delay after on =0.25 -> delay after on =0.2",
    };
    EXPECT_EQ(changed, expected) << ::testing::PrintToString(changed);
    EXPECT_GT(board.Commands().size(), commandsBefore);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{});
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

using Prepare = std::function<void(MachParamDialog&)>;
using Check = std::function<void(const MachParamDialog&, const std::string&)>;

struct LoadCase {
    const char* reason;
    Prepare prepare;  // the set (and the controls before the load)
    Check check;
};

// LoadSetupParams: what each value shows as, and what the load repairs in the set.
TEST_F(ParamDialog, LoadShowsAndRepairs) {
    const LoadCase cases[] = {
        {"the controller type is compared in upper case",
         [](MachParamDialog&) { gParams.ControllerType = "qb710"; },
         [](const MachParamDialog& d, const std::string& r) {
             EXPECT_TRUE(d.Selected("optQB710")) << r;
             EXPECT_TRUE(d.c("lstCOMPort").enabled) << r;
             EXPECT_FALSE(d.c("txtBaseAddress").enabled) << r;
             EXPECT_FALSE(d.c("txtJogTapSteps").visible) << r;
         }},
        {"an unknown controller type leaves the options and enables by them",
         [](MachParamDialog& d) {
             d.Select("optMARV");
             gParams.ControllerType = "Z80";
         },
         [](const MachParamDialog& d, const std::string& r) {
             EXPECT_TRUE(d.Selected("optMARV")) << r;
             EXPECT_FALSE(d.Selected("optQB710")) << r;
             EXPECT_FALSE(d.c("lstCOMPort").enabled) << r;
             EXPECT_TRUE(d.c("txtBaseAddress").enabled) << r;
         }},
        {"port 0 is USB, and the baud list is off for it",
         [](MachParamDialog&) { gParams.ControllerComPort = 0; },
         [](const MachParamDialog& d, const std::string& r) {
             EXPECT_EQ(d.c("lstCOMPort").text, "USB") << r;
             EXPECT_FALSE(d.c("lstBaudRate").enabled) << r;
         }},
        {"a stored port without a device stays as an entry",
         [](MachParamDialog&) { gParams.ControllerComPort = 3; },
         [](const MachParamDialog& d, const std::string& r) {
             EXPECT_EQ(d.c("lstCOMPort").text, "COM3") << r;
             const auto& items = d.c("lstCOMPort").items;
             EXPECT_NE(std::find(items.begin(), items.end(), "COM3"), items.end()) << r;
         }},
        {"a rate below 9600 shows 9600; an unlisted rate is kept",
         [](MachParamDialog&) {
             gParams.ControllerBaud = 300;
             gParams.SpindleBaud = "";
         },
         [](const MachParamDialog& d, const std::string& r) {
             EXPECT_EQ(d.c("lstBaudRate").text, "9600") << r;
             EXPECT_EQ(d.c("cmbSpindleBaud").text, "9600") << r;
         }},
        {"framing by its first letter",
         [](MachParamDialog&) { gParams.SpindleSettings = "odd"; },
         [](const MachParamDialog& d, const std::string& r) { EXPECT_EQ(d.c("cmbSpindleSettings").text, "O,7,1") << r; }},
        {"cut speed source 2 is programmed feed, stored back as 0",
         [](MachParamDialog&) { gParams.CutSpeedSource = 2; },
         [](const MachParamDialog& d, const std::string& r) {
             EXPECT_TRUE(d.Selected("optUcutspd")) << r;
             EXPECT_EQ(gParams.CutSpeedSource, 0) << r;
         }},
        {"chords 3 become 360",
         [](MachParamDialog&) { gParams.ChordsPerCircle = 3; },
         [](const MachParamDialog& d, const std::string& r) {
             EXPECT_EQ(d.c("txtChordsPerCircle").text, "360") << r;
             EXPECT_EQ(gParams.ChordsPerCircle, 360) << r;
         }},
        {"chords 7201 become 360",
         [](MachParamDialog&) { gParams.ChordsPerCircle = 7201; },
         [](const MachParamDialog&, const std::string& r) { EXPECT_EQ(gParams.ChordsPerCircle, 360) << r; }},
        {"chords 4 and 7200 stand",
         [](MachParamDialog&) { gParams.ChordsPerCircle = 7200; },
         [](const MachParamDialog& d, const std::string& r) {
             EXPECT_EQ(d.c("txtChordsPerCircle").text, "7200") << r;
             EXPECT_EQ(gParams.ChordsPerCircle, 7200) << r;
         }},
        {"zero steps per degree, ramp time and gear are repaired",
         [](MachParamDialog&) {
             gParams.StepsPerDegRPM = 0;
             gParams.AccelDecelTime = 0;
             gParams.GearRPM = 0;
         },
         [](const MachParamDialog& d, const std::string& r) {
             EXPECT_EQ(gParams.StepsPerDegRPM, 80) << r;
             EXPECT_EQ(gParams.AccelDecelTime, 1) << r;
             EXPECT_EQ(gParams.GearRPM, 120) << r;
             EXPECT_EQ(d.c("txtStepsPerDegRPM").text, "80") << r;
             EXPECT_EQ(d.c("txtAcc").text, "1") << r;
             EXPECT_EQ(d.c("txtGear").text, "120") << r;
         }},
        {"origin codes that are not valid",
         [](MachParamDialog&) {
             gParams.XOrigin = 0;
             gParams.ZOrigin = 0;
         },
         [](const MachParamDialog& d, const std::string& r) {
             EXPECT_TRUE(d.Selected("optOriginLeft")) << r;
             EXPECT_TRUE(d.Selected("optOriginBottom")) << r;
         }},
        {"a limit side of 2 leaves the options, and <none> still disables the box",
         [](MachParamDialog& d) {
             d.Select("optXnone");
             gParams.XLimitDir = 2;
         },
         [](const MachParamDialog& d, const std::string& r) {
             EXPECT_TRUE(d.Selected("optXnone")) << r;
             EXPECT_FALSE(d.c("txtXlimit").enabled) << r;
             EXPECT_FALSE(d.c("lblXlimit").enabled) << r;
         }},
        {"jog resolutions snap to whole X steps, at least one",
         [](MachParamDialog&) {
             gParams.XStepsPerRev = 200;
             gParams.XScrewPitch = 5;
             gParams.JogResolution1 = 0.0026;
             gParams.JogResolution2 = 0.0003;
         },
         [](const MachParamDialog& d, const std::string& r) {
             EXPECT_EQ(d.c("txtjogres1").text, "0.003") << r;
             EXPECT_EQ(d.c("txtjogres2").text, "0.001") << r;
             EXPECT_EQ(gParams.JogResolution1, 0.0026) << r;
         }},
        {"a pitch of 0 leaves nothing to snap to: the value is shown as it is",
         [](MachParamDialog&) {
             gParams.XScrewPitch = 0;
             gParams.JogResolution1 = 0.0026;
         },
         [](const MachParamDialog& d, const std::string& r) { EXPECT_EQ(d.c("txtjogres1").text, "0.0026") << r; }},
        {"the machining scale in the sign-position form",
         [](MachParamDialog&) { gParams.MachiningScale = 1; },
         [](const MachParamDialog& d, const std::string& r) { EXPECT_EQ(d.c("txtMachiningScale").text, " 1") << r; }},
        {"a negative machining scale",
         [](MachParamDialog&) { gParams.MachiningScale = -1; },
         [](const MachParamDialog& d, const std::string& r) { EXPECT_EQ(d.c("txtMachiningScale").text, "-1") << r; }},
        {"a fast jog of 0 is shown as 0 and raised to the QB710's least rate",
         [](MachParamDialog&) { gParams.FastJogSpeed = 0; },
         [](const MachParamDialog& d, const std::string& r) {
             EXPECT_EQ(d.c("txtFastJS").text, "0") << r;
             EXPECT_EQ(gParams.FastJogSpeed, 1) << r;
         }},
        {"a torch greys the Z and A counters and hides the tool picture",
         [](MachParamDialog&) { gParams.MachineType = "torch"; },
         [](const MachParamDialog& d, const std::string& r) {
             EXPECT_TRUE(d.Selected("optTorch")) << r;
             EXPECT_EQ(gParams.MachineType, "TORCH") << r;
             EXPECT_EQ(gDisplay.ZAndACountersEnabled, 0) << r;
             EXPECT_EQ(gDisplay.Image2Visible, 0) << r;
         }},
        {"chords off disable their count",
         [](MachParamDialog&) { gParams.UseChords = 0; },
         [](const MachParamDialog& d, const std::string& r) {
             EXPECT_EQ(d.c("chkUseChords").value, 0) << r;
             EXPECT_FALSE(d.c("txtChordsPerCircle").enabled) << r;
         }},
        {"a flag of 5 leaves its box as it was",
         [](MachParamDialog& d) {
             d.SetCheck("chkFeedHoldMode", 1);
             gParams.FeedHoldMode = 5;
         },
         [](const MachParamDialog& d, const std::string& r) { EXPECT_EQ(d.c("chkFeedHoldMode").value, 1) << r; }},
    };
    for (const LoadCase& c : cases) {
        SetUp();
        MachParamDialog dialog;
        c.prepare(dialog);
        dialog.LoadSetupParams();
        c.check(dialog, c.reason);
    }
}

// Loading a mill after a torch brings the counters and the tool picture back.
TEST_F(ParamDialog, MillAfterTorchRestoresTheMainWindow) {
    gParams.MachineType = "torch";
    MachParamDialog dialog;
    dialog.LoadSetupParams();
    ASSERT_EQ(gDisplay.ZAndACountersEnabled, 0);
    gParams.MachineType = "mill";
    MachParamDialog again;
    again.LoadSetupParams();
    EXPECT_EQ(gDisplay.ZAndACountersEnabled, -1);
    EXPECT_EQ(gDisplay.Image2Visible, -1);
    EXPECT_EQ(gParams.CoolantOnText, "Coolant is ON");
}

// The load takes the coolant as off: in machine mode the output goes off too.
// Load and Accept take the coolant as off: in machine mode the output goes off too.
TEST_F(ParamDialog, LoadAndAcceptSwitchTheCoolantOutputOff) {
    ConnectBoard();
    const auto coolantCommands = [this](size_t from) {
        std::vector<std::string> outputs;
        for (size_t i = from; i < board.Commands().size(); ++i)
            if (board.Commands()[i].rfind("C2,", 0) == 0) outputs.push_back(board.Commands()[i]);
        return outputs;
    };
    gMachine.CoolantState = 1;
    size_t before = board.Commands().size();
    MachParamDialog dialog;
    dialog.LoadSetupParams();
    EXPECT_EQ(gMachine.CoolantState, 0);
    EXPECT_EQ(coolantCommands(before), std::vector<std::string>{"C2,1"}) << "the QB710 takes the inverted level";

    gMachine.CoolantState = 1;
    before = board.Commands().size();
    dialog.cmdGlobalApply_Click();
    EXPECT_EQ(gMachine.CoolantState, 0);
    EXPECT_EQ(coolantCommands(before), std::vector<std::string>{"C2,1"});
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

struct AcceptCase {
    const char* reason;
    Prepare edit;  // on the loaded dialog
    std::function<void(const MachParamDialog&, const std::vector<std::string>&, const std::string&)> check;
};

// Accept: how each edited control reaches the set.
TEST_F(ParamDialog, AcceptStoresAndRepairs) {
    const AcceptCase cases[] = {
        {"inch to millimetre converts once and asks to restore the graphics",
         [](MachParamDialog& d) { d.Select("optUnitsMetric"); },
         [](const MachParamDialog&, const std::vector<std::string>& boxes, const std::string& r) {
             EXPECT_EQ(gParams.Units, "M") << r;
             EXPECT_FLOAT_EQ(gParams.YLimitPos, 266.7f) << r << ": the converted limit stands";
             EXPECT_FLOAT_EQ(gParams.PartDimX, 152.4f) << r;
             EXPECT_NE(std::find(boxes.begin(), boxes.end(), "Restore Graphics ?"), boxes.end()) << r;
         }},
        {"a backlash edit asks for a restart",
         [](MachParamDialog& d) { d.SetText("txtXbacklash", "0.004"); },
         [](const MachParamDialog&, const std::vector<std::string>& boxes, const std::string& r) {
             EXPECT_EQ(boxes, std::vector<std::string>{"You will need to restart Quarvik in order for the new "
                                                       "Backlash values to take effect."})
                 << r;
             EXPECT_FLOAT_EQ(gParams.XBacklash, 0.004f) << r;
         }},
        {"the same backlash typed again asks nothing",
         [](MachParamDialog& d) { d.SetText("txtXbacklash", ".003"); },
         [](const MachParamDialog&, const std::vector<std::string>& boxes, const std::string& r) {
             EXPECT_TRUE(boxes.empty()) << r;
         }},
        {"chords 3 become 360 and the box shows it",
         [](MachParamDialog& d) { d.SetText("txtChordsPerCircle", "3"); },
         [](const MachParamDialog& d, const std::vector<std::string>&, const std::string& r) {
             EXPECT_EQ(gParams.ChordsPerCircle, 360) << r;
             EXPECT_EQ(d.c("txtChordsPerCircle").text, "360") << r;
         }},
        {"chords 7200 stand",
         [](MachParamDialog& d) { d.SetText("txtChordsPerCircle", "7200"); },
         [](const MachParamDialog&, const std::vector<std::string>&, const std::string& r) {
             EXPECT_EQ(gParams.ChordsPerCircle, 7200) << r;
         }},
        {"an extra delay above 1 becomes 0",
         [](MachParamDialog& d) { d.SetText("txtExtraCommDelay", "1.5"); },
         [](const MachParamDialog&, const std::vector<std::string>&, const std::string& r) {
             EXPECT_EQ(gParams.ExtraCommDelay, 0) << r;
         }},
        {"a negative extra delay becomes 0",
         [](MachParamDialog& d) { d.SetText("txtExtraCommDelay", "-0.1"); },
         [](const MachParamDialog&, const std::vector<std::string>&, const std::string& r) {
             EXPECT_EQ(gParams.ExtraCommDelay, 0) << r;
         }},
        {"an extra delay of 0.5 stands",
         [](MachParamDialog& d) { d.SetText("txtExtraCommDelay", "0.5"); },
         [](const MachParamDialog&, const std::vector<std::string>&, const std::string& r) {
             EXPECT_FLOAT_EQ(gParams.ExtraCommDelay, 0.5f) << r;
         }},
        {"output delays to one decimal",
         [](MachParamDialog& d) {
             d.SetText("txtDelayOn1", "1.26");
             d.SetText("txtDelayOff1", "0.04");
         },
         [](const MachParamDialog&, const std::vector<std::string>&, const std::string& r) {
             EXPECT_FLOAT_EQ(gParams.DelayOn[1], 1.3f) << r;
             EXPECT_EQ(gParams.DelayOff[1], 0) << r;
         }},
        {"a base address too large for its type leaves it",
         [](MachParamDialog& d) { d.SetText("txtBaseAddress", "70000"); },
         [](const MachParamDialog&, const std::vector<std::string>&, const std::string& r) {
             EXPECT_EQ(gParams.CardAddress, 640) << r;
         }},
        {"a base address without a number is 0",
         [](MachParamDialog& d) { d.SetText("txtBaseAddress", "abc"); },
         [](const MachParamDialog&, const std::vector<std::string>&, const std::string& r) {
             EXPECT_EQ(gParams.CardAddress, 0) << r;
         }},
        {"an empty fast jog is raised to the QB710's least rate",
         [](MachParamDialog& d) { d.SetText("txtFastJS", ""); },
         [](const MachParamDialog&, const std::vector<std::string>&, const std::string& r) {
             EXPECT_EQ(gParams.FastJogSpeed, 1) << r;
         }},
        {"the external cut speed",
         [](MachParamDialog& d) { d.Select("optXcutspd"); },
         [](const MachParamDialog&, const std::vector<std::string>&, const std::string& r) {
             EXPECT_EQ(gParams.CutSpeedSource, 1) << r;
         }},
        {"a negative clearance is stored positive, steps per degree 0 as 80",
         [](MachParamDialog& d) {
             d.SetText("txtToolChgClearance", "-0.5");
             d.SetText("txtStepsPerDegRPM", "0");
         },
         [](const MachParamDialog&, const std::vector<std::string>&, const std::string& r) {
             EXPECT_FLOAT_EQ(gParams.ToolChgClearance, 0.5f) << r;
             EXPECT_EQ(gParams.StepsPerDegRPM, 80) << r;
         }},
        {"the Z buttons' keys keep their pairing",
         [](MachParamDialog& d) {
             d.SetText("txtJKZup", "17");
             d.SetText("txtJKZdown", "31");
         },
         [](const MachParamDialog&, const std::vector<std::string>&, const std::string& r) {
             EXPECT_EQ(gParams.ZPlusKey, 17) << r;
             EXPECT_EQ(gParams.ZMinusKey, 31) << r;
         }},
        {"the axis-4 type and its name",
         [](MachParamDialog& d) { d.Select("optAxis4rotary"); },
         [](const MachParamDialog&, const std::vector<std::string>&, const std::string& r) {
             EXPECT_EQ(gParams.Axis4Type, 1) << r;
             EXPECT_EQ(gParams.Axis4TypeName, "rotary") << r;
         }},
        {"clearing the serial spindle closes the Brisano link and deselects both drives",
         [](MachParamDialog& d) {
             gParams.BrisanoSelected = 1;
             gMachine.BrisanoConnected = 1;
             d.SetCheck("ChkSerialSpindle", 1);
             d.SetCheck("ChkSerialSpindle", 0);
         },
         [](const MachParamDialog&, const std::vector<std::string>&, const std::string& r) {
             EXPECT_EQ(gMachine.BrisanoConnected, 0) << r;
             EXPECT_EQ(gParams.BrisanoSelected, 0) << r;
             EXPECT_EQ(gParams.TecoSelected, 0) << r;
         }},
    };
    for (const AcceptCase& c : cases) {
        SetUp();
        ConnectBoard();
        MachParamDialog dialog;
        dialog.Form_Load();
        screen.dialogs.Clear();
        c.edit(dialog);
        dialog.cmdGlobalApply_Click();
        EXPECT_TRUE(dialog.unloaded) << c.reason;
        c.check(dialog, MessageTexts(), c.reason);
    }
}

// Choosing the QB710 while a card was the controller opens the board and
// makes the position there the start position.
TEST_F(ParamDialog, AcceptOpensTheBoardFromACard) {
    gParams.ControllerType = "korveld";
    MachParamDialog dialog;
    dialog.Form_Load();
    ASSERT_TRUE(dialog.Selected("optKORV"));
    dialog.Select("optQB710");
    gDisplay.MachineMode = 1;
    dialog.cmdGlobalApply_Click();
    EXPECT_EQ(gParams.ControllerType, "QB710");
    EXPECT_EQ(gParams.MaxStepRate, 150000);
    EXPECT_EQ(gLink.QB710InUse, 1);
    bool loaded = false;
    for (const std::string& command : board.Commands()) loaded = loaded || command.rfind("L", 0) == 0;
    EXPECT_TRUE(loaded) << ::testing::PrintToString(board.Commands());
}

// Accept reads back only what the load filled: a dialog whose load never ran
// leaves the set's values alone.
TEST_F(ParamDialog, AcceptStoresNoControlThatWasNeverFilled) {
    const int32_t maxspeed = gParams.maxspeed;
    const std::string units = gParams.Units;
    const float pitch = gParams.XScrewPitch;
    MachParamDialog dialog;
    dialog.cmdGlobalApply_Click();
    EXPECT_EQ(gParams.maxspeed, maxspeed);
    EXPECT_EQ(gParams.Units, units);
    EXPECT_EQ(gParams.XScrewPitch, pitch);
}

}  // namespace
}  // namespace qv
