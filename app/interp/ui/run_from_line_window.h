#pragma once
// The "Run From Line #" window: shows RunFromLineDialog's line number and
// forwards its three buttons; closed by its close box it answers nothing
// itself, and the dialog takes that as Cancel.
#include <QDialog>

#include "app/interp/run_from_line.h"
#include "app/interp/view.h"

class QLineEdit;
class QPushButton;

namespace qv {

class RunFromLineWindow : public QDialog, public RunFromLineView {
public:
    explicit RunFromLineWindow(QWidget* parent = nullptr);
    void ShowModal(RunFromLineDialog& dialog) override;

    QLineEdit* lineNumber() const { return lineNum_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* firstLineButton() const { return firstLine_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Act(void (RunFromLineDialog::*action)());

    RunFromLineDialog* dialog_ = nullptr;
    QLineEdit* lineNum_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QPushButton* firstLine_;
};

}  // namespace qv
