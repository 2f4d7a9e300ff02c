/*
 * Answers from the main window's control state afresh at each call, so a caller sees the current
 * setting without notification.
 */
#include "app/display/work_area_controls.h"

#include "app/mainwin/state.h"

namespace qv {

bool ThinPathLinesChecked() { return Menu(MenuId::mnuViewThinLines).Checked != 0; }
bool ArrowsOnPathLinesChecked() { return Menu(MenuId::mnuViewArrows).Checked != 0; }
bool PanButtonPressed() { return ToolbarButton(13).Value == 1; }
bool LineStatVisible() { return Control(ControlId::lblLineStat).Visible != 0; }

}  // namespace qv
