/*
 * Toggles the main window between its normal layout and a bare counter read-out. The menu item's
 * check mark is the only record of which one is on; the click flips it first, and the status text,
 * run buttons, drawing flag and control visibility all follow from the new value. One list names
 * the controls to hide and to show again, so both directions stay matched.
 */
#include "app/mainwin/full_screen.h"

#include "app/config/state.h"
#include "app/display/resize.h"
#include "app/display/state.h"
#include "app/display/status_bar.h"
#include "app/display/view.h"
#include "app/mainwin/edit_mode.h"
#include "app/mainwin/state.h"
#include "app/screen.h"
#include "app/vb/vb.h"

namespace qv {

namespace {

const std::vector<ControlId> kHidden = {
    ControlId::Picture1,   ControlId::Image1,      ControlId::imgOrigin,    ControlId::Frame3,
    ControlId::Picture3,   ControlId::CncDisp,     ControlId::cmdFullScreenEdit, ControlId::Frame1,
    ControlId::Frame2,     ControlId::hscrlOutputs, ControlId::lblLineNum,  ControlId::lblIncAbsMode,
    ControlId::lblMove,    ControlId::lblPlane,    ControlId::lblUnit,      ControlId::lblSpindle,
    ControlId::lblFeed,    ControlId::lblLoopCtr,  ControlId::lblLineStat,  ControlId::lblModeStat,
    ControlId::lblMoveStat, ControlId::lblPlaneStat, ControlId::lblUnitStat, ControlId::lblRpmStat,
    ControlId::lblFeedRateStat, ControlId::lblLoopStat};

void SetRunButtons(int16_t enabled) {
    for (int b : kEditModeRunButtons) ToolbarButton(b).Enabled = enabled;
}

}  // namespace

const std::vector<ControlId>& FullScreenCounterGroups() { return kHidden; }

void mnuFullScreenCount_Click() {
    MenuItemState& item = Menu(MenuId::mnuFullScreenCount);
    // Flags here are VB booleans, -1 for true and 0 for false.
    item.Checked = item.Checked ? 0 : -1;
    // Edit mode ends whichever way the toggle goes.
    if (EditModeOn()) {
        // The same commands as leaving the edit mode by its own toggle, so
        // Cut, Copy and Paste do not stay enabled outside it.
        RestoreNormalViewCommands();
        Menu(MenuId::mnuCncDisp).Checked = 0;
    }
    // The opposite of the check mark: checked (-1) gives 0 and hides the list, unchecked gives -1.
    const int16_t shown = item.Checked ? 0 : -1;
    if (item.Checked) {
        SetStatusText(2, "STATUS: Full Screen Counters");
        gDisplay.GraphicsMode = 0;
        SetRunButtons(0);
        gDisplay.Image2Visible = 0;
    } else {
        SetStatusText(2, "STATUS: Idle");
        gDisplay.GraphicsMode = 1;
        SetRunButtons(-1);
        // Image2 comes back only for a mill; the comparison ignores case, so "Mill" gives -1 and
        // other types 0.
        gDisplay.Image2Visible = vb::UCase(gParams.MachineType) == "MILL" ? -1 : 0;
    }
    for (ControlId c : kHidden) Control(c).Visible = shown;
    gScreen.display->DisplayChanged();
    Form_Resize();
}

}  // namespace qv
