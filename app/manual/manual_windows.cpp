#include "app/manual/manual_windows.h"

#include "app/manual/view.h"
#include "app/plain_window.h"
#include "app/screen.h"

namespace qv {

void ShowMoveToPointWindow() { gScreen.jogWindow->ShowModal(JogWindowKind::MoveToPoint); }
void ShowDiagnosticsWindow() { ShowPlainWindow({"frmDiags", "Diagnostics", PlainWindowMode::ModalOwned}); }

}  // namespace qv
