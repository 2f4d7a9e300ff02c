#pragma once
// The toolbar's one click handler and the menu items that only open another
// window.

namespace qv {

// A click on button `index` (1..25). Acted on only while no special
// operation holds the machine, and during a run only for Run/Stop (15) and
// Pause (16); otherwise, and for separators and unknown indexes, nothing.
void Toolbar1_ButtonClick(int index);

// The tool chest, modal over the main window (toolbar button 18).
void ShowToolChest();

// Wizards and Options items that open a window.
void mnuToolsBoltHoleCircle_Click();
void mnuToolsPocketing_Click();
void mnuToolsSpeedsFeeds_Click();
void mnuToolsStrtPos_Click();
void mnuToolsToolGeom_Click();

}  // namespace qv
