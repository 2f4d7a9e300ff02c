#pragma once
// The windows of manual motion as their logic reaches them through gScreen
// (app/screen.h).
//
// The communication-log window CommLog (gScreen.commLog): its boxes, the box
// shown and whether it is loaded and visible live in gManual.CommLog; the view
// shows them again when told they changed.

namespace qv {

class CommLogView {
public:
    virtual ~CommLogView() = default;
    // gManual.CommLog changed: the window shows it again.
    virtual void CommLogChanged() = 0;
};

// The modal manual-motion windows (gScreen.jogWindow): qb710Jog for the QB710
// board, the keyboard jog window frmJogTool2 for the older cards, and the
// Move To Point window frmMove2Point.
enum class JogWindowKind { QB710Jog, KeyboardJog, MoveToPoint };

class JogWindowView {
public:
    virtual ~JogWindowView() = default;
    // Shows the window modally over the main window; it jogs the machine
    // and returns when the operator has closed it.
    virtual void ShowModal(JogWindowKind kind) = 0;
};

// The diagnostics window frmDiags and its results dialog frmDiagResults
// (gScreen.diagnostics). Their state lives in gManual.frmDiags and
// gManual.frmDiagResults.
class DiagnosticsView {
public:
    virtual ~DiagnosticsView() = default;
    // Shows frmDiags modally over the main window until it is closed.
    virtual void ShowModal() = 0;
    // Shows frmDiagResults modally over frmDiags until Yes or No/OK.
    virtual void ShowResults() = 0;
    // gManual.frmDiags changed (a log line, a caption): shown again.
    virtual void DiagsChanged() = 0;
};

}  // namespace qv
