/*
 * Declares a Qt dialog that is also a GridDialogView, so the logic can open it through the
 * interface without knowing Qt widgets.
 */
#pragma once
// The window of the grid dialog frmGridMenu: shows a GridDialog and calls its
// handlers.
#include <QDialog>

#include "app/display/view.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace qv {

class GridDialog;
class SelectAllLineEdit;

class GridDialogWindow : public QDialog, public GridDialogView {
public:
    explicit GridDialogWindow(QWidget* parent = nullptr);
    void ShowModal(GridDialog& dialog) override;

    // The accessors lend out the widgets; the window keeps ownership through Qt's parent links.
    QRadioButton* autoGrid() const { return optAutoGrid_; }
    QRadioButton* userGrid() const { return optUserGrid_; }
    QCheckBox* showGrid() const { return chkShowGrid_; }
    SelectAllLineEdit* minorGrid() const { return txtMinorGrid_; }
    SelectAllLineEdit* majorGrid() const { return txtMajorGrid_; }
    QPushButton* acceptButton() const { return cmdAccept_; }
    QPushButton* cancelButton() const { return cmdCancel_; }

private:
    void Show();
    // Borrowed from the caller of ShowModal, and null outside that call.
    GridDialog* model_ = nullptr;
    QRadioButton* optAutoGrid_;
    QRadioButton* optUserGrid_;
    QCheckBox* chkShowGrid_;
    QLabel* label1_;
    QLabel* label2_;
    SelectAllLineEdit* txtMinorGrid_;
    SelectAllLineEdit* txtMajorGrid_;
    QPushButton* cmdAccept_;
    QPushButton* cmdCancel_;
    // True while Show sets the widgets, so that the option buttons' toggled signals are not taken
    // for the user's choice.
    bool showing_ = false;
};

}  // namespace qv
