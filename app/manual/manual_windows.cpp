/*
 * Shows the move-to-point and diagnostics windows modally through the views in gScreen.
 */
#include "app/manual/manual_windows.h"

#include "app/manual/view.h"
#include "app/screen.h"

namespace qv {

void ShowMoveToPointWindow() { gScreen.jogWindow->ShowModal(JogWindowKind::MoveToPoint); }
void ShowDiagnosticsWindow() { gScreen.diagnostics->ShowModal(); }

}  // namespace qv
