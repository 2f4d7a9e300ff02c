#pragma once
// The main window's toolbar Toolbar1 as designed: 25 buttons addressed by
// their 1-based index, separators among them.
#include <array>
#include <string>

#include "app/mainwin/controls.h"

namespace qv {

enum class ToolbarStyle { Button, Check, Separator };

struct ToolbarDesign {
    const char* toolTip;  // "" for a separator
    ToolbarStyle style;
};

// Button 1..25; element 0 is unused.
const std::array<ToolbarDesign, kToolbarButtons + 1>& ToolbarTable();
// The buttons' state when the window opens: Cut, Copy and Paste disabled,
// Zoom (12) pressed, Pan (13) released.
std::array<ToolbarButtonState, kToolbarButtons + 1> DesignToolbar();

// The tool tip button `index` shows now.
std::string ToolbarToolTip(int index);

}  // namespace qv
