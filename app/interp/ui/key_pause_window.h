#pragma once
// The pause dialog's window ("System Message"): shows KeyPauseDialog's state
// and forwards its buttons, its close box and its 100 ms timer.
#include <QDialog>

#include "app/interp/pause_dialog.h"
#include "app/interp/view.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace qv {

class KeyPauseWindow : public QDialog, public KeyPauseView {
public:
    explicit KeyPauseWindow(QWidget* parent = nullptr);
    void ShowModal(KeyPauseDialog& dialog) override;
    void KeyPauseChanged() override { ShowState(); }

    QLabel* label1() const { return label1_; }
    QLabel* label2() const { return label2_; }
    QCheckBox* cannedCycleBox() const { return cannedCycle_; }
    QCheckBox* skipCommentsBox() const { return skipComments_; }
    QPushButton* stepButton() const { return step_; }
    QPushButton* continueButton() const { return cont_; }
    QPushButton* stopButton() const { return stop_; }
    QLineEdit* keyCatch() const { return keyCatch_; }
    QTimer* timer() const { return timer_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowState();
    // The operator's choices into the model before it acts.
    void TakeState();
    void Act(void (KeyPauseDialog::*action)());

    KeyPauseDialog* dialog_ = nullptr;
    QLabel* label1_;
    QLabel* label2_;
    QCheckBox* cannedCycle_;
    QCheckBox* skipComments_;
    QPushButton* step_;
    QPushButton* cont_;
    QPushButton* stop_;
    QLineEdit* keyCatch_;
    QTimer* timer_;
};

}  // namespace qv
