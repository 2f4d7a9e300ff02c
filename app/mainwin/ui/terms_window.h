#pragma once
// frmTermsConditions ("Dialog Caption"): the terms of use, to be agreed to
// before the first start.
#include <QDialog>

#include "app/mainwin/view.h"

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace qv {

class TermsWindow : public QDialog, public TermsView {
public:
    explicit TermsWindow(QWidget* parent = nullptr);
    void ShowModal() override;
    void TermsChanged() override;

    QPlainTextEdit* message() const { return message_; }
    QCheckBox* agreeBox() const { return agree_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    QPlainTextEdit* message_;
    QCheckBox* agree_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace qv
