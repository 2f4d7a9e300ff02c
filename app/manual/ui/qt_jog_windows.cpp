/*
 * Runs one jog window per call, built on the stack over owner_ and destroyed when its Run returns;
 * any kind not tested earlier gets the keyboard window.
 */
#include "app/manual/ui/qt_jog_windows.h"

#include "app/manual/ui/card_jog_dialog.h"
#include "app/manual/ui/move_to_point_dialog.h"
#include "app/manual/ui/qb710_jog_dialog.h"

namespace qv {

void QtJogWindows::ShowModal(JogWindowKind kind) {
    if (kind == JogWindowKind::QB710Jog) {
        Qb710JogDialog dialog(owner_);
        dialog.Run();
        return;
    }
    if (kind == JogWindowKind::MoveToPoint) {
        Move2PointDialog dialog(owner_);
        dialog.Run();
        return;
    }
    CardJogDialog dialog(owner_);
    dialog.Run();
}

}  // namespace qv
