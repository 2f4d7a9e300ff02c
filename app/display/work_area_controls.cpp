#include "app/display/work_area_controls.h"

#include "app/display/state.h"

namespace qv {

bool ThinPathLinesChecked() { return gDisplay.mnuViewThinLines != 0; }
bool ArrowsOnPathLinesChecked() { return gDisplay.mnuViewArrows != 0; }
bool PanButtonPressed() { return gDisplay.PanButtonValue == 1; }
bool LineStatVisible() { return gDisplay.lblLineStatVisible != 0; }

}  // namespace qv
