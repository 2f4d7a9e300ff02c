#pragma once
// The program-stop dialog's window (M00 and M01): shows StopDialog's state
// and forwards its check box, its buttons and its close box.
#include <QDialog>

#include "app/interp/view.h"
#include "app/prompts/stop_dialog.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace qv {

class StopDialogWindow : public QDialog, public StopDialogView {
public:
    explicit StopDialogWindow(QWidget* parent = nullptr);
    void ShowModal(StopDialog& dialog) override;

    QLabel* label1() const { return label1_; }
    QLabel* additionalMessage() const { return additional_; }
    QCheckBox* singleStepBox() const { return singleStep_; }
    QPushButton* continueButton() const { return cont_; }
    QPushButton* stopButton() const { return stop_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Act(void (StopDialog::*action)());

    StopDialog* dialog_ = nullptr;
    QLabel* label1_;
    QLabel* additional_;
    QCheckBox* singleStep_;
    QPushButton* cont_;
    QPushButton* stop_;
};

}  // namespace qv
