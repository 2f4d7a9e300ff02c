#pragma once
// The Qt window of the Engraver: modal over the main window; shows an
// EngraveWindow and calls its handlers.
#include <QDialog>

#include "app/wizards/engrave_window.h"

class QLineEdit;
class QPushButton;

namespace qv {

class EngraveWindowUi : public QDialog, public EngraveView {
public:
    explicit EngraveWindowUi(QWidget* parent = nullptr);
    void ShowModal(EngraveWindow& window) override;

protected:
    void reject() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Store();
    EngraveWindow* model_ = nullptr;
    QLineEdit *text_, *size_, *spacing_, *depth_;
    QPushButton* cancel_;
};

}  // namespace qv
