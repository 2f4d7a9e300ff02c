#pragma once
// The interpreter's windows as the core reaches them through gScreen
// (app/screen.h): the pause dialog frmKeyPause.

namespace qv {

class KeyPauseDialog;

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

}  // namespace qv
