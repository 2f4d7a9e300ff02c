#include "app/mainwin/edit_mode.h"

#include "app/config/state.h"
#include "app/display/main_controls.h"
#include "app/display/resize.h"
#include "app/display/state.h"
#include "app/display/status_bar.h"
#include "app/display/view.h"
#include "app/interp/state.h"
#include "app/mainwin/full_screen.h"
#include "app/mainwin/smart_save.h"
#include "app/mainwin/state.h"
#include "app/mainwin/view.h"
#include "app/program/program_title.h"
#include "app/screen.h"
#include "app/vb/vb.h"

namespace qv {

namespace {

// The editor's design font, when the setup names none.
constexpr float kCncDispDesignFontSize = 10;

constexpr MenuId kEditingItems[] = {MenuId::mnuEditCut,      MenuId::mnuEditCopy,      MenuId::mnuEditPaste,
                                    MenuId::mnuEditDelete,   MenuId::mnuEditFind,      MenuId::mnuEditFindAgain,
                                    MenuId::mnuEditReplace,  MenuId::mnuEditUndo};
// Hidden while the editor fills the left-hand side.
constexpr ControlId kStatusList[] = {
    ControlId::Picture1,     ControlId::Picture3,    ControlId::Frame3,       ControlId::lblLineStat,
    ControlId::lblModeStat,  ControlId::lblMoveStat, ControlId::lblPlaneStat, ControlId::lblUnitStat,
    ControlId::lblRpmStat,   ControlId::lblFeedRateStat, ControlId::lblIncAbsMode, ControlId::lblMove,
    ControlId::lblPlane,     ControlId::lblUnit,     ControlId::lblSpindle,   ControlId::lblFeed,
    ControlId::lblLineNum,   ControlId::lblLoopCtr,  ControlId::lblLoopStat};
float EditorFontSize() { return gMainWin.CncDispFontSize > 0 ? gMainWin.CncDispFontSize : kCncDispDesignFontSize; }

bool IsMill() { return vb::UCase(gParams.MachineType) == "MILL"; }

template <class Buttons>
void SetToolbar(const Buttons& buttons, int16_t enabled) {
    for (int b : buttons) ToolbarButton(b).Enabled = enabled;
}

constexpr int kEditingButtons[] = {6, 7, 8};

void EnterEditMode() {
    SetToolbar(kEditingButtons, -1);
    SetToolbar(kEditModeRunButtons, 0);
    for (MenuId m : kEditingItems) Menu(m).Enabled = -1;
    if (EditorFontSize() < 16) Menu(MenuId::mnuEditEnlargeFont).Enabled = -1;
    if (EditorFontSize() > 8.25f) Menu(MenuId::mnuEditReduceFont).Enabled = -1;
    for (MenuId m : kEditModeRunItems) Menu(m).Enabled = 0;
    for (ControlId c : kStatusList) Control(c).Visible = 0;
    Form_Resize();
    SetStatusText(2, "STATUS: CNC Edit Mode Enabled");
    gScreen.shell->SetFocusToEditor();
}

void LeaveEditMode() {
    MarkTextUnsavedWhen(ProgramUntitled());
    EnableMainControls();
    RestoreNormalViewCommands();
    Control(ControlId::Picture1).Visible = -1;
    Control(ControlId::Picture3).Visible = -1;
    gDisplay.Image2Visible = IsMill() ? -1 : 0;
    Control(ControlId::Frame3).Visible = -1;
    Form_Resize();
    gMainWin.tmrEditZoomEnabled = -1;
    for (ControlId c : kStatusList) Control(c).Visible = -1;
    SetStatusText(2, "STATUS: Idle");
    gScreen.shell->SetFocusToEditor();
}

}  // namespace

void RestoreNormalViewCommands() {
    SetToolbar(kEditingButtons, 0);
    SetToolbar(kEditModeRunButtons, -1);
    for (MenuId m : kEditingItems) Menu(m).Enabled = 0;
    Menu(MenuId::mnuEditEnlargeFont).Enabled = 0;
    Menu(MenuId::mnuEditReduceFont).Enabled = 0;
    for (MenuId m : kEditModeRunItems) Menu(m).Enabled = -1;
}

void mnuCncDisp_Click() {
    MenuItemState& item = Menu(MenuId::mnuCncDisp);
    // Greyed by the control lock: the mode stays as it is until the
    // operation that holds the window has ended, also when asked from the
    // editor's button, the toolbar or Ctrl+E in the editor.
    if (!item.Enabled) return;
    item.Checked = item.Checked ? 0 : -1;
    if (Menu(MenuId::mnuFullScreenCount).Checked) {
        // Back in graphic mode, as the counters' own way out leaves it: a
        // run is refused in neither mode.
        gDisplay.GraphicsMode = 1;
        // Everything the counters hid comes back, the editor's button and the
        // loop column too, or they would stay hidden in the normal view.
        for (ControlId c : FullScreenCounterGroups()) Control(c).Visible = -1;
        Menu(MenuId::mnuFullScreenCount).Checked = 0;
    }
    if (item.Checked) EnterEditMode();
    else LeaveEditMode();
    gScreen.display->DisplayChanged();
}

void cmdFullScreenEdit_Click() {
    if (gInterp.ProgramRunning) return;
    mnuCncDisp_Click();
}

}  // namespace qv
