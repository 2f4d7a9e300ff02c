#pragma once
// The window of the spindle speed dialog frmSpindleMsg: shows a
// SpindleSpeedDialog and calls its handlers.
#include <QDialog>

#include "app/machine/view.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qv {

class SpindleSpeedWindow : public QDialog, public SpindleSpeedDialogView {
public:
    explicit SpindleSpeedWindow(QWidget* parent = nullptr);
    void ShowModal(SpindleSpeedDialog& dialog) override;

    QLineEdit* speed() const { return txtSpecRpm_; }
    QRadioButton* forward() const { return forward_; }
    QRadioButton* reverse() const { return reverse_; }
    QPushButton* okButton() const { return cmdOK_; }
    QPushButton* cancelButton() const { return cmdCancel_; }

private:
    SpindleSpeedDialog* model_ = nullptr;
    QLineEdit* txtSpecRpm_;
    QRadioButton* forward_;
    QRadioButton* reverse_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
};

}  // namespace qv
