#pragma once
// The window of frmDXFfinal ("DXF Auto-Select Features"): shows a
// DxfFinalWindow and calls its OK.
#include <QDialog>

#include "app/wizards/view.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace qv {

class DxfFinalWindowQt : public QDialog, public DxfFinalView {
public:
    explicit DxfFinalWindowQt(QWidget* parent = nullptr);
    void ShowModal(DxfFinalWindow& window) override;

    QLabel* createMessage() const { return lblCreateMsg_; }
    QCheckBox* resizePart() const { return chkResizePart_; }
    QCheckBox* autoLoad() const { return chkAutoLoadPP_; }
    QPushButton* okButton() const { return cmdOK_; }

private:
    DxfFinalWindow* model_ = nullptr;
    QLabel* lblCreateMsg_;
    QCheckBox *chkResizePart_, *chkAutoLoadPP_;
    QPushButton* cmdOK_;
};

}  // namespace qv
