#include "app/manual/manual_windows.h"

#include "app/plain_window.h"

namespace qv {

void ShowMoveToPointWindow() { ShowPlainWindow({"frmMove2Point", "Move To Point", PlainWindowMode::ModalOwned}); }
void ShowDiagnosticsWindow() { ShowPlainWindow({"frmDiags", "Diagnostics", PlainWindowMode::ModalOwned}); }

}  // namespace qv
