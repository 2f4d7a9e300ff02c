#pragma once
// The G-code generators' windows as the main window opens them.

namespace qv {

// Wizards > "&Bolt Hole Circle", "&Pocketing", "Speeds and &Feeds": beside
// the main window (the speeds-and-feeds window without an owner).
void ShowBoltCircle();
void ShowPocketing();
void ShowCuttingSpeed();
// Run > "&Engrave Text...": modal over the main window.
void ShowEngrave();

}  // namespace qv
