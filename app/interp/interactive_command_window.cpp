/*
 * Opens the command window by handing a fixed description to ShowPlainWindow.
 */
#include "app/interp/interactive_command_window.h"

#include "app/plain_window.h"

namespace qv {

void ShowInteractiveCommand() {
    ShowPlainWindow({"frmInteractiveCmd", "Interactive Command", PlainWindowMode::ModalOwned});
}

}  // namespace qv
