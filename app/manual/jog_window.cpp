#include "app/manual/jog_window.h"

#include "app/link/command_channel.h"
#include "app/plain_window.h"

namespace qv {

void ShowJogWindow() {
    if (ControllerIsQB710())
        ShowPlainWindow({"qb710Jog", "Jog", PlainWindowMode::ModalOwned});
    else
        ShowPlainWindow({"frmJogTool2", "Jog", PlainWindowMode::ModalOwned});
}

}  // namespace qv
