#include "app/machine/machine_windows.h"

#include "app/machine/spindle_speed_dialog.h"
#include "app/plain_window.h"

namespace qv {

void ShowToolChestWindow() { ShowPlainWindow({"frmToolChest", "Tool Chest", PlainWindowMode::ModalOwned}); }
void ShowToolStartWindow() {
    ShowPlainWindow({"frmToolStart", "Enter Tool Start Values", PlainWindowMode::ModalOwned});
}
void ShowNewToolPosWindow() {
    ShowPlainWindow({"frmNewToolPos", "Enter New Tool Position Values", PlainWindowMode::ModalOwned});
}
void ShowSpindleDialog() { ShowSpindleSpeedDialog(); }

}  // namespace qv
