#pragma once
// The Yes/No dialog's window: shows YesNoDialog's state (message, picture,
// single-step box) and forwards its buttons and its close box.
#include <QDialog>

#include "app/interp/view.h"
#include "app/prompts/yes_no_dialog.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace qv {

class YesNoWindow : public QDialog, public YesNoDialogView {
public:
    explicit YesNoWindow(QWidget* parent = nullptr);
    void ShowModal(YesNoDialog& dialog) override;

    QLabel* messageLabel() const { return message_; }
    QLabel* picture() const { return picture_; }
    QCheckBox* singleStepBox() const { return singleStep_; }
    QPushButton* yesButton() const { return yes_; }
    QPushButton* noButton() const { return no_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Act(void (YesNoDialog::*action)());

    YesNoDialog* dialog_ = nullptr;
    QLabel* message_;
    QLabel* picture_;
    QCheckBox* singleStep_;
    QPushButton* yes_;
    QPushButton* no_;
};

}  // namespace qv
