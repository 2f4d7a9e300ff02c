#pragma once
// The view of the print dialog frmPrintDialog, reached through
// gScreen.printDialog (app/screen.h).

namespace qv {

class PrintDialog;  // app/mainwin/print_dialog.h

class PrintDialogView {
public:
    virtual ~PrintDialogView() = default;
    // Shows the dialog beside the main window and returns at once; the view
    // mirrors the model and calls its handlers.
    virtual void Show(PrintDialog& dialog) = 0;
    // Hidden with its settings kept, or closed.
    virtual void Hide() = 0;
    virtual void Unload() = 0;
};

}  // namespace qv
