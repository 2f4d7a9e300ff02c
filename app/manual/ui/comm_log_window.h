#pragma once
// The communication log window CommLog ("Communications Log"), modeless
// beside the main window: three text boxes in one place (sent, received,
// both), the options that choose the one shown and Clear. It mirrors
// gManual.CommLog; closing it unloads the log, which ends the traces.
#include <QWidget>

#include "app/manual/view.h"

class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace qv {

class CommunicationsLogWindow : public QWidget, public CommLogView {
public:
    explicit CommunicationsLogWindow(QWidget* parent = nullptr);
    void CommLogChanged() override;

    QPlainTextEdit* box(int index) const { return dbgtxt_[index]; }
    QRadioButton* option(int index) const { return option_[index]; }
    QPushButton* clearButton() const { return logclear_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPlainTextEdit* dbgtxt_[3];
    QRadioButton* option_[3];
    QPushButton* logclear_;
    bool showing_ = false;
};

}  // namespace qv
