#pragma once
// The window of frmDXF ("DXF View / Import"): shows a DxfImportWindow and
// its drawing, and calls its handlers.
#include <QDialog>

#include "app/wizards/view.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace qv {

class DxfImportWindow;
class DxfView;
class SelectAllLineEdit;

class DxfImportWindowQt : public QDialog, public DxfImportView {
public:
    explicit DxfImportWindowQt(QWidget* parent = nullptr);
    void ShowModal(DxfImportWindow& window) override;

    DxfView* reader() const { return reader_; }
    QPushButton* openButton() const { return cmdOpenDXF_; }
    QPushButton* zoomInButton() const { return cmdZoomIn_; }
    QPushButton* zoomOutButton() const { return cmdZoomOut_; }
    QPushButton* convertButton() const { return cmdGenGcode_; }
    QCheckBox* torch() const { return chkTorch_; }
    QCheckBox* zAxis() const { return chkZAxis_; }
    QCheckBox* autoAlign() const { return chkAutoAlign_; }
    SelectAllLineEdit* depth() const { return txtZdepth_; }
    SelectAllLineEdit* feed() const { return txtDXFfeedRate_; }

private:
    // Runs a handler of the model between taking and showing its state.
    template <class Handler>
    void Run(Handler handler);
    void Show();
    void Take();
    DxfImportWindow* model_ = nullptr;
    DxfView* reader_;
    QPushButton *cmdOpenDXF_, *cmdZoomIn_, *cmdZoomOut_, *cmdGenGcode_;
    QCheckBox *chkTorch_, *chkZAxis_, *chkAutoAlign_;
    SelectAllLineEdit *txtZdepth_, *txtDXFfeedRate_;
    bool showing_ = false;
};

}  // namespace qv
