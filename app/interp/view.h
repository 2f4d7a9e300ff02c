#pragma once
// The interpreter's windows as the core reaches them through gScreen
// (app/screen.h): the pause dialog frmKeyPause and the run-from-line dialog
// frmRunLine.

namespace qv {

class KeyPauseDialog;
class RunFromLineDialog;

class KeyPauseView {
public:
    virtual ~KeyPauseView() = default;
    // Shows the loaded dialog modally over the main window and returns when
    // it has closed: after a button or a timer tick that asked for it
    // (dialog.CloseRequested()), or when the window was closed any other
    // way. The view calls the dialog's Continue, Step, Stop and TimerTick and
    // shows its state again after each; it keeps dialog.Left/Top current.
    virtual void ShowModal(KeyPauseDialog& dialog) = 0;
    // The open dialog's state changed in the middle of an operation.
    virtual void KeyPauseChanged() = 0;
};

class RunFromLineView {
public:
    virtual ~RunFromLineView() = default;
    // Shows the loaded dialog modally over the main window, its line number
    // focused and selected; returns when a button (dialog.OK, Cancel or
    // RunFromFirstLine, called by the view) or the close box has closed it.
    virtual void ShowModal(RunFromLineDialog& dialog) = 0;
};

}  // namespace qv
