#include "app/display/main_controls.h"

#include <gtest/gtest.h>

#include "app/config/state.h"
#include "app/interp/state.h"
#include "app/mainwin/state.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"

namespace qv {
namespace {

const MenuId kMenusA[] = {MenuId::mnuFile,   MenuId::mnuCncDisp, MenuId::mnuControl, MenuId::mnuRunAutoRun,
                          MenuId::mnuRunStep, MenuId::mnuRunCont, MenuId::mnuWizards, MenuId::mnuOptions,
                          MenuId::mnuHelp,   MenuId::mnuEdit};
const ControlId kOutputs[] = {ControlId::cmdSpindleCtrl, ControlId::cmdCoolantCtrl, ControlId::cmdVacuumCtrl,
                              ControlId::cmdAux1Ctrl,    ControlId::cmdAux2Ctrl,    ControlId::cmdChuckCtrl,
                              ControlId::cmdAux3Ctrl,    ControlId::cmdAux4Ctrl};
const ControlId kFileLabelsAndModes[] = {ControlId::Label8, ControlId::lblGcodeFile, ControlId::optGraphicsMode,
                                         ControlId::optMachineMode, ControlId::optMachandGraphMode};

// Every control the lock touches, as enabled (true) or greyed.
struct Snapshot {
    bool menusA, viewRun, editor, outputs, labelsAndModes, statusBar, toolbar;
};

Snapshot Take() {
    Snapshot s{true, true, true, true, true, true, true};
    for (MenuId m : kMenusA) s.menusA = s.menusA && Menu(m).Enabled;
    s.viewRun = Menu(MenuId::mnuView).Enabled && Menu(MenuId::mnuRun).Enabled;
    s.editor = Control(ControlId::CncDisp).Enabled;
    for (ControlId c : kOutputs) s.outputs = s.outputs && Control(c).Enabled;
    for (ControlId c : kFileLabelsAndModes) s.labelsAndModes = s.labelsAndModes && Control(c).Enabled;
    s.statusBar = Control(ControlId::sbStatusBar).Enabled;
    s.toolbar = gMainWin.ToolbarEnabled;
    return s;
}

void ExpectSnapshot(const Snapshot& got, const Snapshot& want, const std::string& where) {
    EXPECT_EQ(got.menusA, want.menusA) << where;
    EXPECT_EQ(got.viewRun, want.viewRun) << where;
    EXPECT_EQ(got.editor, want.editor) << where;
    EXPECT_EQ(got.outputs, want.outputs) << where;
    EXPECT_EQ(got.labelsAndModes, want.labelsAndModes) << where;
    EXPECT_EQ(got.statusBar, want.statusBar) << where;
    EXPECT_EQ(got.toolbar, want.toolbar) << where;
}

class MainControls : public ::testing::Test {
protected:
    void SetUp() override { test::ResetProgramState(); }
    test::RecordingScreen screen;
};

TEST_F(MainControls, LockAndReleaseByControllerAndFileLoading) {
    struct Case {
        const char* controller;
        int16_t loading;
        Snapshot disabled, enabled;
    } cases[] = {
        // menusA viewRun editor outputs labels+modes statusBar toolbar
        {"QB710", 0, {false, false, false, false, false, false, false}, {true, true, true, true, true, true, true}},
        {"qb710", -1, {false, false, false, false, false, false, false}, {true, true, true, true, true, true, true}},
        {"korveld", 0, {false, false, false, false, true, true, false}, {true, true, true, true, true, true, true}},
        // The loader clears LoadingFile before its own closing call.
        {"korveld", -1, {false, false, false, false, false, true, false}, {true, false, true, true, false, true, false}},
    };
    for (const Case& c : cases) {
        test::ResetProgramState();
        gParams.ControllerType = c.controller;
        gMainWin.LoadingFile = c.loading;
        gMainWin.ToolbarEnabled = 0;  // greyed by whoever started the operation
        const int notices = screen.shell.changes;
        DisableMainControls();
        const std::string name = std::string(c.controller) + (c.loading ? " loading" : "");
        ExpectSnapshot(Take(), c.disabled, name + " disabled");
        EnableMainControls();
        ExpectSnapshot(Take(), c.enabled, name + " enabled");
        EXPECT_EQ(screen.shell.changes, notices + 2) << name;
    }
}

// Edit mode is locked as the normal view is, but for its editor; the window
// is given back as edit mode has it, its run items still greyed.
TEST_F(MainControls, EditModeIsLockedButForItsEditorAndGivenBackAsEditModeHadIt) {
    gParams.ControllerType = "QB710";
    Menu(MenuId::mnuCncDisp).Checked = -1;
    for (MenuId m : {MenuId::mnuRunAutoRun, MenuId::mnuRunStep, MenuId::mnuRunCont}) Menu(m).Enabled = 0;
    DisableMainControls();
    ExpectSnapshot(Take(), {false, false, true, false, false, false, true}, "locked in edit mode");
    EXPECT_EQ(Menu(MenuId::mnuCncDisp).Enabled, 0) << "the mode switch is greyed too";
    EXPECT_EQ(Menu(MenuId::mnuControl).Enabled, 0);

    EnableMainControls();
    EXPECT_TRUE(Take().outputs);
    EXPECT_TRUE(Take().labelsAndModes);
    EXPECT_TRUE(Take().statusBar);
    EXPECT_TRUE(Take().viewRun);
    EXPECT_TRUE(Take().editor);
    for (MenuId m : {MenuId::mnuFile, MenuId::mnuCncDisp, MenuId::mnuControl, MenuId::mnuWizards, MenuId::mnuOptions,
                     MenuId::mnuHelp, MenuId::mnuEdit})
        EXPECT_EQ(Menu(m).Enabled, -1) << static_cast<int>(m);
    for (MenuId m : {MenuId::mnuRunAutoRun, MenuId::mnuRunStep, MenuId::mnuRunCont})
        EXPECT_EQ(Menu(m).Enabled, 0) << "edit mode keeps the run greyed: " << static_cast<int>(m);

    Menu(MenuId::mnuCncDisp).Checked = 0;
    DisableMainControls();
    EnableMainControls();
    EXPECT_TRUE(Take().menusA) << "the normal view gets the run back";
}

TEST_F(MainControls, EnableWaitsForTheRunTheLoadAndAMachineCommand) {
    gParams.ControllerType = "QB710";
    DisableMainControls();
    gInterp.ProgramRunning = -1;
    EnableMainControls();
    EXPECT_FALSE(Take().menusA);
    gInterp.ProgramRunning = 0;
    gMainWin.MainFormLoading = -1;
    EnableMainControls();
    EXPECT_FALSE(Take().menusA);
    gMainWin.MainFormLoading = 0;
    {
        MachineCommandLock lock;
        EXPECT_FALSE(Take().menusA) << "a machine command locks the window";
        EnableMainControls();
        EXPECT_FALSE(Take().menusA) << "and it stays locked until the command ends";
        {
            MachineCommandLock inner;
        }
        EXPECT_FALSE(Take().menusA) << "until the last of them ends";
    }
    EXPECT_TRUE(Take().menusA);
    EXPECT_EQ(gMainWin.MachineCommandLocks, 0);
}

TEST_F(MainControls, IsFormLoadedComparesNamesExactly) {
    EXPECT_FALSE(IsFormLoaded("frmMain"));
    screen.shell.loadedForms = {"frmMain", "frmToolChest"};
    EXPECT_TRUE(IsFormLoaded("frmToolChest"));
    EXPECT_FALSE(IsFormLoaded("frmtoolchest"));
    EXPECT_FALSE(IsFormLoaded(""));
}

}  // namespace
}  // namespace qv
