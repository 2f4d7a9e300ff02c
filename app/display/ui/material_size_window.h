/*
 * Gives a Qt dialog its controls and lets callers reach them through accessors that return the raw
 * pointers held in its fields. The window can be used as a QDialog or through MaterialSizeView,
 * whose ShowModal takes the MaterialSizeDialog by reference. Fields that belong together sit in
 * small arrays, so an index stands for a dimension or an origin position.
 */
#pragma once
// The window of the material-size dialog frmBlankSize: shows a
// MaterialSizeDialog and calls its handlers.
#include <QDialog>

#include "app/display/view.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace qv {

class MaterialSizeDialog;
class SelectAllLineEdit;

class MaterialSizeWindow : public QDialog, public MaterialSizeView {
public:
    explicit MaterialSizeWindow(QWidget* parent = nullptr);
    void ShowModal(MaterialSizeDialog& dialog) override;

    SelectAllLineEdit* length() const { return txt_[0]; }
    SelectAllLineEdit* width() const { return txt_[1]; }
    SelectAllLineEdit* height() const { return txt_[2]; }
    QLabel* lengthLabel() const { return label_[0]; }
    QRadioButton* rectangle() const { return optRectangle_; }
    QRadioButton* circle() const { return optCircle_; }
    // Origin buttons: X Left, Center, Right; Y Front, Center, Back; Z Top, Bottom.
    QRadioButton* xOrigin(int i) const { return x_[i]; }
    QRadioButton* yOrigin(int i) const { return y_[i]; }
    // Here i is 0 or 1, while xOrigin and yOrigin take 0 to 2; the index is not checked.
    QRadioButton* zOrigin(int i) const { return z_[i]; }
    QCheckBox* saveValues() const { return chkSaveValues_; }
    QCheckBox* writeValues() const { return chkWriteValues_; }
    QPushButton* acceptButton() const { return cmdApply_; }
    QPushButton* cancelButton() const { return cmdCancel_; }

private:
    void Show();
    void Take();
    MaterialSizeDialog* model_ = nullptr;
    // These control pointers have no initial value, so each must be set before its accessor is
    // used.
    QLabel* label_[3];
    SelectAllLineEdit* txt_[3];
    QRadioButton* optRectangle_;
    QRadioButton* optCircle_;
    QRadioButton* x_[3];
    QRadioButton* y_[3];
    QRadioButton* z_[2];
    QCheckBox* chkSaveValues_;
    QCheckBox* chkWriteValues_;
    QPushButton* cmdApply_;
    QPushButton* cmdCancel_;
    bool showing_ = false;
};

}  // namespace qv
