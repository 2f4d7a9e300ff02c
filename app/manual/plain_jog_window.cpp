#include "app/manual/plain_jog_window.h"

#include "app/plain_window.h"

namespace qv {

void PlainJogWindows::ShowModal(JogWindowKind kind) {
    ShowPlainWindow(kind == JogWindowKind::QB710Jog
                        ? PlainWindow{"qb710Jog", "Jog", PlainWindowMode::ModalOwned}
                        : PlainWindow{"frmJogTool2", "Jog", PlainWindowMode::ModalOwned});
}

}  // namespace qv
