#pragma once
// The interpreter's windows as the core reaches them through gScreen
// (app/screen.h): the pause dialog frmKeyPause, the run-from-line dialog
// frmRunLine and the run-time prompts frmDiagMsg, frmDialogYesNo and
// frmInteractiveCmd.

namespace qv {

class KeyPauseDialog;
class StopDialog;
class YesNoDialog;
class InteractiveCommandWindow;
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

class StopDialogView {
public:
    virtual ~StopDialogView() = default;
    // Shows the loaded dialog modally, without an owner, and returns when it
    // has closed: after a button (dialog.CloseRequested()) or by its close
    // box. The view keeps dialog.chkSingleStepMode current and calls
    // Continue and Stop.
    virtual void ShowModal(StopDialog& dialog) = 0;
};

class YesNoDialogView {
public:
    virtual ~YesNoDialogView() = default;
    // As the stop dialog: shows it modally until a button or the close box
    // ends it; calls Yes and No.
    virtual void ShowModal(YesNoDialog& dialog) = 0;
};

class InteractiveCommandView {
public:
    virtual ~InteractiveCommandView() = default;
    // Shows the loaded window modally over the main window until it asks to
    // close (window.CloseRequested()); its close box is Cancel. The view keeps
    // window.txtInteractiveCmd current, calls Accept and Cancel, selects the
    // whole text whenever the text box gets the focus and whenever
    // window.SelectAllCount() has grown. Cancel may arrive while Accept is
    // still carrying out its block (events are pumped meanwhile): the window
    // then closes only after Accept has returned.
    virtual void ShowModal(InteractiveCommandWindow& window) = 0;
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
