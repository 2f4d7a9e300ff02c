/*
 * Holds the main window's one state object and turns typed ids into its menu, toolbar and control
 * entries; the toolbar lookup throws for an index outside the array.
 */
#include "app/mainwin/state.h"

namespace qv {

MainWinState gMainWin;

MenuItemState& Menu(MenuId id) { return gMainWin.Menus[static_cast<int>(id)]; }
ToolbarButtonState& ToolbarButton(int index) { return gMainWin.Toolbar.at(static_cast<size_t>(index)); }
ControlState& Control(ControlId id) { return gMainWin.Controls[static_cast<int>(id)]; }

bool EditModeOn() { return Menu(MenuId::mnuCncDisp).Checked != 0; }

bool EditModeGreys(MenuId id) {
    for (MenuId item : kEditModeRunItems)
        if (item == id) return true;
    return false;
}

}  // namespace qv
