#pragma once
// The View menu's commands (their check marks and enabled states are the
// main window's menu items in gMainWin), and the Options menu's Material
// Size: a change of state is told to the main window, which shows it.

namespace qv {

void mnuViewStatusBar_Click();
void mnuViewOrigin_Click();
void mnuViewTrackTool_Click();
void mnuViewGrid_Click();
void mnuViewThinLines_Click();
void mnuViewArrows_Click();
// Redraws the work area keeping a zoomed window; the ruler is drawn again.
void mnuViewRedrawScrn_Click();
// Takes the work area's size again and lays it out for the whole blank.
void mnuViewRestoreScrn_Click();
// Options > "Material &Size": the material-size dialog.
void mnuOptBlankSize_Click();

}  // namespace qv
