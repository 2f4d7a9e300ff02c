#include "app/display/main_controls.h"

#include "app/config/state.h"
#include "app/interp/state.h"
#include "app/mainwin/state.h"
#include "app/mainwin/view.h"
#include "app/screen.h"
#include "app/vb/vb.h"

namespace qv {

namespace {

constexpr MenuId kMenusA[] = {MenuId::mnuFile,     MenuId::mnuCncDisp,    MenuId::mnuControl,
                              MenuId::mnuRunAutoRun, MenuId::mnuRunStep,  MenuId::mnuRunCont,
                              MenuId::mnuWizards,  MenuId::mnuOptions,    MenuId::mnuHelp,
                              MenuId::mnuEdit};
constexpr MenuId kMenusB[] = {MenuId::mnuView, MenuId::mnuRun};
constexpr ControlId kOutputButtons[] = {ControlId::cmdSpindleCtrl, ControlId::cmdAux1Ctrl,   ControlId::cmdAux2Ctrl,
                                        ControlId::cmdChuckCtrl,   ControlId::cmdCoolantCtrl, ControlId::cmdVacuumCtrl,
                                        ControlId::cmdAux3Ctrl,    ControlId::cmdAux4Ctrl};
constexpr ControlId kFileLabels[] = {ControlId::Label8, ControlId::lblGcodeFile};
constexpr ControlId kModeButtons[] = {ControlId::optGraphicsMode, ControlId::optMachineMode,
                                      ControlId::optMachandGraphMode};

bool IsQB710() { return vb::UCase(gParams.ControllerType) == "QB710"; }

template <class List>
void SetMenus(const List& list, int16_t enabled) {
    for (MenuId id : list) Menu(id).Enabled = enabled;
}

template <class List>
void SetControls(const List& list, int16_t enabled) {
    for (ControlId id : list) Control(id).Enabled = enabled;
}

}  // namespace

void DisableMainControls() {
    // Edit mode is locked as the normal view is: its menus, shortcuts and
    // buttons would start a second operation just the same. Only its editor
    // stays open to typing.
    SetMenus(kMenusA, 0);
    SetMenus(kMenusB, 0);
    if (!EditModeOn()) Control(ControlId::CncDisp).Enabled = 0;
    SetControls(kOutputButtons, 0);
    if (IsQB710() || gMainWin.LoadingFile) {
        SetMenus(kMenusB, 0);
        SetControls(kFileLabels, 0);
        SetControls(kModeButtons, 0);
    }
    if (IsQB710()) Control(ControlId::sbStatusBar).Enabled = 0;
    gScreen.shell->MainWindowChanged();
}

void EnableMainControls() {
    if (gMainWin.MachineCommandLocks > 0) return;
    if (gInterp.ProgramRunning) return;
    if (gMainWin.MainFormLoading) return;
    SetControls(kOutputButtons, -1);
    // In edit mode the window is given back as edit mode had it: its run
    // items stay greyed.
    const bool editing = EditModeOn();
    for (MenuId id : kMenusA)
        if (!editing || !EditModeGreys(id)) Menu(id).Enabled = -1;
    if (!editing) Control(ControlId::CncDisp).Enabled = -1;
    if (IsQB710() || !gMainWin.LoadingFile) {
        SetMenus(kMenusB, -1);
        SetControls(kFileLabels, -1);
        gMainWin.ToolbarEnabled = -1;
        SetControls(kModeButtons, -1);
    }
    if (IsQB710()) Control(ControlId::sbStatusBar).Enabled = -1;
    gScreen.shell->MainWindowChanged();
}

MachineCommandLock::MachineCommandLock() {
    ++gMainWin.MachineCommandLocks;
    DisableMainControls();
}

MachineCommandLock::~MachineCommandLock() {
    --gMainWin.MachineCommandLocks;
    EnableMainControls();
}

bool IsFormLoaded(const std::string& name) {
    for (const std::string& loaded : gScreen.shell->LoadedForms())
        if (loaded == name) return true;
    return false;
}

}  // namespace qv
