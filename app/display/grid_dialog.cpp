/*
 * Carries the grid settings from gParams into the dialog's controls and back. Load fills the
 * controls and runs the click handlers itself, so that the enabled flags follow the selection.
 * Nothing goes back to gParams before Accept, which reads the typed steps, marks the setup as
 * changed where something differs, stores and redraws.
 */
#include "app/display/grid_dialog.h"

#include "app/config/error_handler.h"
#include "app/config/state.h"
#include "app/display/work_area_redraw.h"
#include "app/vb/vb.h"

namespace qv {

void GridDialog::EnableSteps(bool on) {
    txtMinorGridEnabled = txtMajorGridEnabled = Label1Enabled = Label2Enabled = on;
}

void GridDialog::Load() {
    const MachineParameterSet& p = gParams;
    txtMinorGrid = vb::CStr(p.MinorGrid);
    txtMajorGrid = vb::CStr(p.MajorGrid);
    if (p.ShowGrid == 0) chkShowGrid = 0;
    if (p.ShowGrid == 1) chkShowGrid = 1;
    if (p.AutoGrid != 0) {
        optAutoGrid = true;
        optUserGrid = false;
        optAutoGrid_Click();
    } else {
        optUserGrid = true;
        optAutoGrid = false;
        optUserGrid_Click();
    }
    // With the grid off everything is greyed, whichever option is selected.
    if (chkShowGrid == 0) chkShowGrid_Click();
}

void GridDialog::optAutoGrid_Click() { EnableSteps(false); }
void GridDialog::optUserGrid_Click() { EnableSteps(true); }

void GridDialog::chkShowGrid_Click() {
    const bool on = chkShowGrid != 0;
    EnableSteps(on);
    optAutoGridEnabled = optUserGridEnabled = on;
}

bool GridDialog::cmdAccept_Click() {
    MachineParameterSet& p = gParams;
    const double minor = vb::Val(txtMinorGrid), major = vb::Val(txtMajorGrid);
    // Val gives 0 for text without a number, so such a step, like a negative one, turns to the
    // automatic grid and neither typed step is stored.
    if (minor <= 0 || major <= 0) optUserGrid = false;
    // Both steps are narrowed before the first store, so an overflow returns with no setting half
    // written.
    const auto minorSingle = vb::CSng(minor), majorSingle = vb::CSng(major);
    if (!minorSingle.ok() || !majorSingle.ok()) {
        ErrorHandler(vb::kErrOverflow, "frmGridMenu.cmdAccept_Click ( )", vb::ErrorDescription(vb::kErrOverflow));
        return false;
    }
    // This must come before the stores below, after which no difference would be left to find.
    if ((optUserGrid && p.AutoGrid == 1) || (!optUserGrid && p.AutoGrid == 0) || p.ShowGrid != chkShowGrid ||
        minorSingle.value != p.MinorGrid || majorSingle.value != p.MajorGrid)
        p.SetupChanged = -1;
    if (optUserGrid) {
        p.MinorGrid = minorSingle.value;
        p.MajorGrid = majorSingle.value;
        p.AutoGrid = 0;
    } else {
        p.AutoGrid = 1;
    }
    p.ShowGrid = chkShowGrid;
    RedrawMillScreen();
    return true;
}

}  // namespace qv
