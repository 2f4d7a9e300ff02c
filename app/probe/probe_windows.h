#pragma once
// The probing windows as the main window opens them.

namespace qv {

// Wizards > "Find Part &Edges": modal, without an owner.
void ShowFindEdgesWindow();
// Wizards > "&Collect Part Geometry": beside the main window.
void ShowCollectGeometryWindow();

}  // namespace qv
