#pragma once
// The window of "Length of Tool" frmSetToolLength: shows a SetToolLengthDialog
// and calls its handlers.
#include <QDialog>

#include "app/machine/view.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace qv {

class SetToolLengthWindow : public QDialog, public SetToolLengthView {
public:
    explicit SetToolLengthWindow(QWidget* parent = nullptr);
    void ShowModal(SetToolLengthDialog& dialog) override;

    QLineEdit* toolNumber() const { return txtToolNum_; }
    QLabel* message() const { return lblMsg_; }
    QPushButton* okButton() const { return cmdOK_; }

private:
    SetToolLengthDialog* model_ = nullptr;
    QLineEdit* txtToolNum_;
    QLabel* lblMsg_;
    QPushButton* cmdOK_;
};

}  // namespace qv
