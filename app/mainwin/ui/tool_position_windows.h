#pragma once
// The windows of the tool start dialog frmToolStart and the new-position
// dialog frmNewToolPos: four position boxes each, Accept and Cancel.
#include <QDialog>

#include "app/mainwin/view.h"

class QCheckBox;
class QPushButton;

namespace qv {

class SelectAllLineEdit;

class ToolStartWindow : public QDialog, public ToolStartView {
public:
    explicit ToolStartWindow(QWidget* parent = nullptr);
    void ShowModal(ToolStartDialog& dialog) override;

    SelectAllLineEdit* box(int axis) const { return boxes_[axis]; }  // X, Y, Z, A
    QCheckBox* writeValues() const { return write_; }
    QCheckBox* saveValues() const { return save_; }
    QPushButton* acceptButton() const { return accept_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    ToolStartDialog* model_ = nullptr;
    SelectAllLineEdit* boxes_[4];
    QCheckBox* write_;
    QCheckBox* save_;
    QPushButton* accept_;
    QPushButton* cancel_;
};

class NewToolPosWindow : public QDialog, public NewToolPosView {
public:
    explicit NewToolPosWindow(QWidget* parent = nullptr);
    void ShowModal(NewToolPosDialog& dialog) override;

    SelectAllLineEdit* box(int axis) const { return boxes_[axis]; }  // X, Y, Z, A
    QPushButton* acceptButton() const { return accept_; }
    QPushButton* cancelButton() const { return cancel_; }

protected:
    bool event(QEvent* event) override;

private:
    void Show();
    NewToolPosDialog* model_ = nullptr;
    SelectAllLineEdit* boxes_[4];
    QPushButton* accept_;
    QPushButton* cancel_;
};

}  // namespace qv
