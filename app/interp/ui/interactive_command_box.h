#pragma once
// The Interactive Command window: shows InteractiveCommandWindow's text and
// forwards its buttons and its close box. The window is owned by the main
// window and outlives every showing, so a Cancel that arrives while a typed
// block is being carried out only closes it once Accept has returned.
#include <QDialog>

#include "app/interp/interactive_command.h"
#include "app/interp/view.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace qv {

class InteractiveCommandBox : public QDialog, public InteractiveCommandView {
public:
    explicit InteractiveCommandBox(QWidget* parent = nullptr);
    void ShowModal(InteractiveCommandWindow& window) override;

    QLineEdit* commandText() const { return text_; }
    QPushButton* acceptButton() const { return accept_; }
    QPushButton* cancelButton() const { return cancel_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;  // Esc
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Accept();
    void Cancel();
    void CloseWhenAsked();

    InteractiveCommandWindow* window_ = nullptr;
    QLabel* label_;
    QLineEdit* text_;
    QPushButton* accept_;
    QPushButton* cancel_;
};

}  // namespace qv
