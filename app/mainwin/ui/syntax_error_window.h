#pragma once
// The "Syntax Error" window: shows what is wrong with a block and asks whether
// the run goes on.
#include <QDialog>

#include "app/mainwin/view.h"
#include "app/prompts/syntax_error_dialog.h"

class QLabel;
class QPushButton;

namespace qv {

class SyntaxErrorWindow : public QDialog, public SyntaxErrorView {
public:
    explicit SyntaxErrorWindow(QWidget* parent = nullptr);
    int ShowModal(const std::string& message, bool cancelCheckingEnabled) override;

    QLabel* messageLabel() const { return message_; }
    QPushButton* continueButton() const { return continue_; }
    QPushButton* stopButton() const { return stop_; }
    QPushButton* cancelCheckingButton() const { return cancelChecking_; }

private:
    QLabel* message_;
    QPushButton* continue_;
    QPushButton* stop_;
    QPushButton* cancelChecking_;
    int answer_ = 6;
};

}  // namespace qv
