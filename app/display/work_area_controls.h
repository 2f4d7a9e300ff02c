#pragma once
// What the work area's drawing and mouse read of the main window's other
// controls.

namespace qv {

// The View menu's check marks mnuViewThinLines "Thin Path &Lines" and
// mnuViewArrows "&Arrows on Path Lines".
bool ThinPathLinesChecked();
bool ArrowsOnPathLinesChecked();

// The toolbar's Pan button (13) is pressed: a drag pans instead of zooming.
bool PanButtonPressed();

// The line label lblLineStat is shown (hidden in the edit mode and the
// full-screen read-out): only then does a drag show its band.
bool LineStatVisible();

}  // namespace qv
