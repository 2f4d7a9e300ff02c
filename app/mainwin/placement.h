#pragma once
// The main window's placement in the registry ("Top", "Left", "Height",
// "Width" in twips, "State" 0 normal, 1 minimised, 2 maximised). Both ways
// keep the window on the screen and at least 632 x 500 pixels large.
#include "app/mainwin/controls.h"

namespace qv {

// The stored placement, each value missing or empty taking its default
// (60 % of the screen, centred, normal), brought within the bounds. A window
// stored minimised comes back normal.
WindowPlacement ReadPlacement(const ScreenMetrics& screen);
// Stores `placement` within the bounds.
void SavePlacement(const WindowPlacement& placement, const ScreenMetrics& screen);
// The placement brought within the bounds: the size between the minimum and
// the screen, the position so that the window lies on the screen.
WindowPlacement ClampPlacement(const WindowPlacement& placement, const ScreenMetrics& screen);

}  // namespace qv
