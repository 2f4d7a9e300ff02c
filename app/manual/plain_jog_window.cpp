/*
 * Opens the jog window of the kind asked for as a plain owned modal window; the kind decides only
 * the window name and caption passed on.
 */
#include "app/manual/plain_jog_window.h"

#include "app/plain_window.h"

namespace qv {

void PlainJogWindows::ShowModal(JogWindowKind kind) {
    switch (kind) {
        case JogWindowKind::QB710Jog: return ShowPlainWindow({"qb710Jog", "Jog", PlainWindowMode::ModalOwned});
        case JogWindowKind::KeyboardJog: return ShowPlainWindow({"frmJogTool2", "Jog", PlainWindowMode::ModalOwned});
        case JogWindowKind::MoveToPoint:
            return ShowPlainWindow({"frmMove2Point", "Move To Point", PlainWindowMode::ModalOwned});
    }
}

}  // namespace qv
