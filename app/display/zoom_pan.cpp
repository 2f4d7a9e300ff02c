#include "app/display/zoom_pan.h"

#include "app/mainwin/state.h"

namespace qv {

namespace {

void PressZoom() {
    ToolbarButton(12).Value = 1;
    ToolbarButton(13).Value = 0;
}

}  // namespace

// The work area's zoom itself comes with the work area.
void ZoomInButton_Click() { PressZoom(); }
void ZoomOutButton_Click() { PressZoom(); }
void ZoomButton_Click() { PressZoom(); }
void PanButton_Click() { ToolbarButton(12).Value = static_cast<int16_t>(1 - ToolbarButton(13).Value); }

}  // namespace qv
