/*
 * Holds the toolbar's fixed design and derives from it the opening state of the buttons and their
 * tool tips. Everything is addressed by the button's 1-based index, so the order of the table is
 * what ties a tip to its button.
 */
#include "app/mainwin/toolbar.h"

#include "app/program/run_state.h"

namespace qv {

namespace {

using S = ToolbarStyle;
// The first entry is a filler for index 0. Inserting or moving an entry shifts the numbers used
// below and in the switch of Toolbar1_ButtonClick.
constexpr std::array<ToolbarDesign, kToolbarButtons + 1> kButtons = {{
    {"", S::Separator},
    {"New File", S::Button},
    {"Open File", S::Button},
    {"Save File", S::Button},
    {"Print File", S::Button},
    {"", S::Separator},
    {"Cut", S::Button},
    {"Copy", S::Button},
    {"Paste", S::Button},
    {"", S::Separator},
    {"Zoom In", S::Button},
    {"Zoom Out", S::Button},
    {"Zoom", S::Check},
    {"Pan", S::Check},
    {"", S::Separator},
    {"Start Execution", S::Button},
    {"Pause Execution", S::Button},
    {"Step-Run", S::Button},
    {"Tool Chest", S::Button},
    {"", S::Separator},
    {"Return Tool to Start", S::Button},
    {"Init As Start Position", S::Button},
    {"", S::Separator},
    {"Toggle Full-Screen Edit Mode", S::Button},
    {"", S::Separator},
    {"Help", S::Button},
}};

}  // namespace

const std::array<ToolbarDesign, kToolbarButtons + 1>& ToolbarTable() { return kButtons; }

std::array<ToolbarButtonState, kToolbarButtons + 1> DesignToolbar() {
    std::array<ToolbarButtonState, kToolbarButtons + 1> buttons;
    // Cut, Copy and Paste act only in edit mode.
    for (int i : {6, 7, 8}) buttons[i].Enabled = 0;
    buttons[12].Value = 1;
    return buttons;
}

std::string ToolbarToolTip(int index) {
    // Tested before the table is read: 0 and 26 give an empty tip.
    if (index < 1 || index > kToolbarButtons) return "";
    // The run button's tip is asked for at each call, so its text in the table is not what this
    // function returns.
    if (index == 15) return RunButtonToolTip();
    return kButtons[index].toolTip;
}


}  // namespace qv
