#pragma once
// frmFindReplace (" Find/Replace"): shown without being modal over the main
// window; its boxes keep gMainWin.FindReplace current and its buttons run
// the core's handlers (app/mainwin/find_replace.h).
#include <QDialog>

#include "app/mainwin/view.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qv {

class FindReplaceWindow : public QDialog, public FindReplaceView {
public:
    explicit FindReplaceWindow(QWidget* parent = nullptr);
    void Show() override;
    void Unload() override;

protected:
    void reject() override;

private:
    void Refresh();
    void Run(void (*handler)());

    QLineEdit* findWhat_ = nullptr;
    QLineEdit* replaceWith_ = nullptr;
    QLabel* replaceLabel_ = nullptr;
    QPushButton* findNext_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* replace_ = nullptr;
    QPushButton* replaceAll_ = nullptr;
    QCheckBox* wholeWord_ = nullptr;
    QCheckBox* allowReplace_ = nullptr;
};

}  // namespace qv
