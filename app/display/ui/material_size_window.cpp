/*
 * Shows a MaterialSizeDialog in Qt widgets and brings the entries back. ShowModal fills all fields
 * once, and after that only a change of shape talks to the model at once. Texts, origins and check
 * boxes wait in the widgets until Accept, when Take copies them over and the model decides whether
 * the window may close. The origin buttons are held in arrays whose index is the value stored in
 * the model, so the order in which they are created matters.
 */
#include "app/display/ui/material_size_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/display/grid_dialog.h"
#include "app/mainwin/material_size.h"
#include "app/ui/qt_mouse_pointer.h"
#include "app/ui/select_all_line_edit.h"
#include "app/ui/windows1252.h"

namespace qv {

namespace {

// A frame of option buttons, one of which is always chosen.
QGroupBox* OptionFrame(QWidget* parent, const char* name, const char* caption,
                       std::initializer_list<std::pair<const char*, const char*>> buttons, QRadioButton** out) {
    // Writes one pointer per button through `out` in list order, so the caller's array needs room
    // for the whole list. Qt makes radio buttons with the same parent exclusive, and a frame of
    // its own keeps each choice independent of the others.
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    auto* layout = new QVBoxLayout(frame);
    for (const auto& [objectName, text] : buttons) {
        auto* b = new QRadioButton(text, frame);
        b->setObjectName(objectName);
        layout->addWidget(b);
        *out++ = b;
    }
    return frame;
}

}  // namespace

MaterialSizeWindow::MaterialSizeWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(kMaterialSizeCaption);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* sizes = new QGridLayout;
    const char* labels[3] = {kLengthCaption, kWidthCaption, kHeightCaption};
    const char* labelNames[3] = {"Label1", "Label2", "Label3"};
    const char* boxNames[3] = {"txtLengthX", "txtWidthY", "txtHeightZ"};
    for (int i = 0; i < 3; ++i) {
        label_[i] = new QLabel(labels[i], this);
        label_[i]->setObjectName(labelNames[i]);
        txt_[i] = new SelectAllLineEdit(this);
        txt_[i]->setObjectName(boxNames[i]);
        sizes->addWidget(label_[i], i, 0);
        sizes->addWidget(txt_[i], i, 1);
    }
    layout->addLayout(sizes);
    // Only carries the two pointers over to the named members.
    QRadioButton* shape[2];
    layout->addWidget(OptionFrame(this, "Frame1", kShapeCaption, {{"optRectangle", "Rectangle"}, {"optCircle", "Round"}},
                                  shape));
    optRectangle_ = shape[0];
    optCircle_ = shape[1];
    auto* origin = new QLabel(kOriginCaption, this);
    origin->setObjectName("Label31");
    layout->addWidget(origin);
    auto* origins = new QHBoxLayout;
    // Left, Center and Right become indexes 0, 1 and 2, which Take stores as xOrigin; another
    // order here would change the meaning of stored origins.
    origins->addWidget(OptionFrame(this, "Frame14", "",
                                   {{"optOriginLeft", "Left"}, {"optOriginLRCenter", "Center"}, {"optOriginRight", "Right"}},
                                   x_));
    origins->addWidget(OptionFrame(this, "Frame16", "",
                                   {{"optOriginFront", "Front"}, {"optOriginFBCenter", "Center"}, {"optOriginBack", "Back"}},
                                   y_));
    origins->addWidget(OptionFrame(this, "Frame15", "", {{"optOriginTop", "Top"}, {"optOriginBottom", "Bottom"}}, z_));
    layout->addLayout(origins);
    chkSaveValues_ = new QCheckBox(kSaveValuesCaption, this);
    chkSaveValues_->setObjectName("chkSaveValues");
    chkWriteValues_ = new QCheckBox(kWriteValuesCaption, this);
    chkWriteValues_->setObjectName("chkWriteValues");
    layout->addWidget(chkSaveValues_);
    layout->addWidget(chkWriteValues_);
    auto* buttons = new QHBoxLayout;
    cmdApply_ = new QPushButton(kAcceptCaption, this);
    cmdApply_->setObjectName("cmdApply");
    cmdApply_->setDefault(true);
    cmdCancel_ = new QPushButton(kCancelCaption, this);
    cmdCancel_->setObjectName("cmdCancel");
    buttons->addWidget(cmdApply_);
    buttons->addWidget(cmdCancel_);
    layout->addLayout(buttons);

    // One connection serves both shapes: the two buttons are exclusive, so choosing Rectangle
    // toggles Round off and arrives here with `on` false.
    connect(optCircle_, &QRadioButton::toggled, this, [this](bool on) {
        // Show sets this button too; without the test it would call the click handler again.
        if (!model_ || showing_) return;
        model_->optCircle = on;
        if (on) model_->optCircle_Click();
        else model_->optRectangle_Click();
        Show();
    });
    connect(cmdApply_, &QPushButton::clicked, this, [this] {
        if (!model_) return;
        // Must come before the model's handler, which would otherwise work on the values from
        // before the user's edits.
        Take();
        if (model_->cmdApply_Click()) accept();
    });
    // Cancel and the close box store nothing.
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// Copies the entries into the model; the shape is left out, as its handler has already stored it.
// The caller makes sure that model_ is set.
void MaterialSizeWindow::Take() {
    MaterialSizeDialog& d = *model_;
    d.txtLengthX = ToWindows1252(txt_[0]->text());
    // Taken even while the width row is hidden, so the hidden text goes to the model as well.
    d.txtWidthY = ToWindows1252(txt_[1]->text());
    d.txtHeightZ = ToWindows1252(txt_[2]->text());
    // With Center chosen for X, only x_[1] is checked and xOrigin becomes 1. If no button were
    // checked, the model would keep its old value.
    for (int i = 0; i < 3; ++i) {
        if (x_[i]->isChecked()) d.xOrigin = i;
        if (y_[i]->isChecked()) d.yOrigin = i;
    }
    d.zOrigin = z_[0]->isChecked() ? MaterialSizeDialog::Top : MaterialSizeDialog::Bottom;
    d.chkSaveValues = chkSaveValues_->isChecked();
    d.chkWriteValues = chkWriteValues_->isChecked();
}

// Refreshes only what depends on the shape: the first label, the width row and the two shape
// buttons. The text boxes are left alone, because they may hold typed text that the model does not
// have yet.
void MaterialSizeWindow::Show() {
    const MaterialSizeDialog& d = *model_;
    showing_ = true;
    label_[0]->setText(FromWindows1252(d.Label1));
    label_[1]->setVisible(d.widthRowVisible);
    txt_[1]->setVisible(d.widthRowVisible);
    optCircle_->setChecked(d.optCircle);
    optRectangle_->setChecked(!d.optCircle);
    showing_ = false;
}

void MaterialSizeWindow::ShowModal(MaterialSizeDialog& dialog) {
    model_ = &dialog;
    const MaterialSizeDialog& d = dialog;
    txt_[0]->setText(FromWindows1252(d.txtLengthX));
    txt_[1]->setText(FromWindows1252(d.txtWidthY));
    txt_[2]->setText(FromWindows1252(d.txtHeightZ));
    // The stored origins are used as indexes without a test: X and Y must be 0 to 2, and Z must be
    // 0 for Top or 1 for Bottom.
    x_[d.xOrigin]->setChecked(true);
    y_[d.yOrigin]->setChecked(true);
    z_[d.zOrigin]->setChecked(true);
    chkSaveValues_->setChecked(d.chkSaveValues);
    chkWriteValues_->setChecked(d.chkWriteValues);
    // Runs after model_ is set, since it reads the model through that pointer.
    Show();
    dialog.Activate();
    // The first size is ready for typing when the window opens.
    txt_[0]->setFocus();
    const ArrowWhileModal arrow;
    exec();
    // The model belongs to the caller and is lent only for the modal loop; from here on the
    // handlers find null and do nothing.
    model_ = nullptr;
}

}  // namespace qv
