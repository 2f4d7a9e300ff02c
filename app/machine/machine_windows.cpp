#include "app/machine/machine_windows.h"

#include "app/plain_window.h"

namespace qv {

void ShowSpindleDialog() { ShowPlainWindow({"frmSpindleMsg", "Spindle Control", PlainWindowMode::ModalOwned}); }

}  // namespace qv
