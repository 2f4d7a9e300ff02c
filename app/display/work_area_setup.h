#pragma once
// Laying out the work area Picture1 and the Z ruler Picture3 for the blank.
#include <cstdint>

namespace qv {

// The layout rows and columns of gDisplay.WorkArea from Picture1's size in
// pixels. False, with the layout unchanged, for a work area of 32768 pixels
// or more.
bool CalcScreenLayout();

// Lays the work area out for the whole blank (one scale for both axes, the
// blank within the 8 % margins), prepares the Z ruler (the torch picture on a
// plasma table), refreshes the read-out and, when `noRedraw` is 0, redraws
// everything. A blank that is not finite and positive, or a work area with no
// drawing span, goes to the error routine as error 11 and the previous
// geometry and pictures stay as they were.
void MillSetupScreen(int16_t& noRedraw);
// For the callers that pass 0.
void MillSetupScreen();

// The Z ruler Picture3 given its user scale for the blank's height PartDimZ
// (2.2 x the height down, the width to match), and with `extents` the work
// area's ruler extents to go with it (across, and twice the height down).
// False, with nothing changed, when the height gives no finite positive
// scale.
bool ScaleZRuler(bool extents);

// The Z ruler alone drawn afresh for the blank's height PartDimZ, as the
// work-area set-up draws it: its scale and extents (ScaleZRuler), on a mill
// the blank's band and, with the grid shown, the depth scale with steps for
// the new height (both but in a zoomed view), and the tool on it.
void RedrawZRuler();

}  // namespace qv
