#pragma once
// The toolbar's zoom and pan buttons as the work area takes them.

namespace qv {

// 10 "Zoom In", 11 "Zoom Out", 12 "Zoom" and 13 "Pan" (12 and 13 are check
// buttons, toggled before these run): Zoom In and Out press Zoom and release
// Pan; Zoom releases Pan; Pan releases or presses Zoom opposite to itself.
void ZoomInButton_Click();
void ZoomOutButton_Click();
void ZoomButton_Click();
void PanButton_Click();

}  // namespace qv
