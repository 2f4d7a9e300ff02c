#pragma once
// The window of the print dialog frmPrintDialog: shows a PrintDialog and
// calls its handlers. Beside the main window, not modal.
#include <QDialog>

#include "app/mainwin/print_view.h"

class QComboBox;
class QPushButton;
class QRadioButton;

namespace qv {

class PrintDialogWindow : public QDialog, public PrintDialogView {
public:
    explicit PrintDialogWindow(QWidget* parent = nullptr);
    void Show(PrintDialog& dialog) override;
    void Hide() override;
    void Unload() override;

    QRadioButton* option(int i) const { return options_[i]; }
    QComboBox* fontSize() const { return cboFontSize_; }
    QPushButton* printButton() const { return cmdPrint_; }
    QPushButton* previewButton() const { return cmdPrnPreview_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Take();
    PrintDialog* model_ = nullptr;
    QRadioButton* options_[3];
    QComboBox* cboFontSize_;
    QPushButton* cmdPrint_;
    QPushButton* cmdPrnPreview_;
    bool closing_ = false;
};

}  // namespace qv
