/*
 * Passes the call straight on to the spindle speed dialog.
 */
#include "app/machine/machine_windows.h"

#include "app/machine/spindle_speed_dialog.h"
#include "app/plain_window.h"

namespace qv {

void ShowSpindleDialog() { ShowSpindleSpeedDialog(); }

}  // namespace qv
