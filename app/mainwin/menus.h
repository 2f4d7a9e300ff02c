#pragma once
// The main window's menus as designed: each item's name, caption, parent
// menu, shortcut and state at start.
#include <array>

#include "app/mainwin/controls.h"

namespace qv {

// Shortcut keys, as Windows virtual-key codes with modifier flags.
inline constexpr int kCtrlKey = 0x10000;

struct MenuDesign {
    MenuId id;
    const char* name;     // the item's name ("mnuFileNew")
    MenuId parent;        // the menu it sits in; a menu names itself
    const char* caption;  // "-" for a separator
    int shortcut;         // 0 none; a key code, + kCtrlKey for Ctrl
    bool checked, enabled, visible;
};

// Every menu and item, in MenuId order.
const std::array<MenuDesign, kMenuCount>& MenuTable();
const MenuDesign& MenuDesignOf(MenuId id);
// The state of every item when the window opens.
std::array<MenuItemState, kMenuCount> DesignMenus();
// The state of every other control when the window opens.
std::array<ControlState, kControlCount> DesignControls();

}  // namespace qv
