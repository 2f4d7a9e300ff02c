#pragma once
// The "QB710 Communication" window: asks whether to retry the controller.
#include <QDialog>

#include "app/mainwin/view.h"
#include "app/prompts/qb710_comm_error.h"

class QCheckBox;
class QPushButton;

namespace qv {

class QB710CommErrorWindow : public QDialog, public QB710CommErrorView {
public:
    explicit QB710CommErrorWindow(QWidget* parent = nullptr);
    QB710CommErrorChoice ShowModal() override;
    // How the window was last closed (the close box until a button is pressed).
    QB710CommErrorChoice Choice() const;

    QPushButton* retryButton() const { return retry_; }
    QPushButton* continueButton() const { return continue_; }
    QCheckBox* skipBox() const { return skip_; }

private:
    QPushButton* retry_;
    QPushButton* continue_;
    QCheckBox* skip_;
    CommErrorClose closedBy_ = CommErrorClose::CloseBox;
};

}  // namespace qv
