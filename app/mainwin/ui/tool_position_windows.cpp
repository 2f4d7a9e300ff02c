/*
 * Implements two modal dialogs that edit a position of four values, sharing the helpers that build
 * the boxes and buttons. In both, ShowModal borrows a dialog model and fills the boxes from it,
 * and Accept copies the boxes back before calling the model's cmdAccept_Click, which decides
 * whether the window closes. The new-position window also refills its boxes each time it becomes
 * active.
 */
#include "app/mainwin/ui/tool_position_windows.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/mainwin/new_tool_position.h"
#include "app/mainwin/tool_start.h"
#include "app/ui/qt_mouse_pointer.h"
#include "app/ui/select_all_line_edit.h"
#include "app/ui/windows1252.h"

namespace qv {

namespace {

// The four labelled boxes of a position, named name + "X" .. or by `names`.
void AddPositionBoxes(QDialog* dialog, QVBoxLayout* layout, const char* const names[4],
                      SelectAllLineEdit* boxes[4]) {
    auto* grid = new QGridLayout;
    // Row i takes its caption, object name and box from the same index, so names has to follow the
    // order of kPositionCaptions. The created boxes are handed back through the caller's array.
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(kPositionCaptions[i], dialog);
        boxes[i] = new SelectAllLineEdit(dialog);
        boxes[i]->setObjectName(names[i]);
        grid->addWidget(label, i, 0);
        grid->addWidget(boxes[i], i, 1);
    }
    layout->addLayout(grid);
}

// Creates both buttons and hands them back through the references. Only Cancel is connected here;
// Accept is left to each window, which must first copy its own fields. Accept is the default
// button, so Enter presses it.
void AddButtons(QDialog* dialog, QVBoxLayout* layout, QPushButton*& accept, QPushButton*& cancel) {
    auto* row = new QHBoxLayout;
    accept = new QPushButton("&Accept", dialog);
    accept->setObjectName("cmdAccept");
    accept->setDefault(true);
    cancel = new QPushButton("&Cancel", dialog);
    cancel->setObjectName("cmdCancel");
    row->addWidget(accept);
    row->addWidget(cancel);
    layout->addLayout(row);
    // Cancel and the close box change nothing.
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

}  // namespace

ToolStartWindow::ToolStartWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("frmToolStart");
    setWindowTitle(kToolStartCaption);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    static const char* const names[4] = {"txtXstart", "txtYstart", "txtZstart", "txtAstart"};
    AddPositionBoxes(this, layout, names, boxes_);
    write_ = new QCheckBox(kWriteStartValuesCaption, this);
    write_->setObjectName("chkWriteValues");
    save_ = new QCheckBox(kSaveStartValuesCaption, this);
    save_->setObjectName("chkSaveValues");
    layout->addWidget(write_);
    layout->addWidget(save_);
    AddButtons(this, layout, accept_, cancel_);
    // All the fields are copied before cmdAccept_Click, which works on the model and not on the
    // controls. When it returns false the window stays open, and the model keeps the texts just
    // copied.
    connect(accept_, &QPushButton::clicked, this, [this] {
        if (!model_) return;
        std::string* texts[4] = {&model_->txtXstart, &model_->txtYstart, &model_->txtZstart, &model_->txtAstart};
        for (int i = 0; i < 4; ++i) *texts[i] = ToWindows1252(boxes_[i]->text());
        model_->chkWriteValues = write_->isChecked();
        model_->chkSaveValues = save_->isChecked();
        if (model_->cmdAccept_Click()) accept();
    });
}

// The boxes are filled anew on each call, so nothing typed in an earlier, cancelled run shows up
// again.
void ToolStartWindow::ShowModal(ToolStartDialog& dialog) {
    model_ = &dialog;
    const std::string* texts[4] = {&dialog.txtXstart, &dialog.txtYstart, &dialog.txtZstart, &dialog.txtAstart};
    for (int i = 0; i < 4; ++i) boxes_[i]->setText(FromWindows1252(*texts[i]));
    write_->setChecked(dialog.chkWriteValues);
    save_->setChecked(dialog.chkSaveValues);
    boxes_[0]->setFocus();
    const ArrowWhileModal arrow;
    exec();
    model_ = nullptr;
}

NewToolPosWindow::NewToolPosWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("frmNewToolPos");
    setWindowTitle(kNewToolPosCaption);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    static const char* const names[4] = {"txtNewToolXPos", "txtNewToolYPos", "txtNewToolZPos", "txtNewToolAPos"};
    AddPositionBoxes(this, layout, names, boxes_);
    AddButtons(this, layout, accept_, cancel_);
    // As in the tool start window, the model gets the texts first and then decides whether to
    // close.
    connect(accept_, &QPushButton::clicked, this, [this] {
        if (!model_) return;
        std::string* texts[4] = {&model_->txtNewToolXPos, &model_->txtNewToolYPos, &model_->txtNewToolZPos,
                                 &model_->txtNewToolAPos};
        for (int i = 0; i < 4; ++i) *texts[i] = ToWindows1252(boxes_[i]->text());
        if (model_->cmdAccept_Click()) accept();
    });
}

// Qt also sends WindowActivate when the operator comes back from another window. The refill then
// replaces whatever was typed but not yet accepted. Without a model there is nothing to refresh.
bool NewToolPosWindow::event(QEvent* e) {
    // Each activation shows where the machine stands now.
    if (e->type() == QEvent::WindowActivate && model_) {
        model_->Activate();
        Show();
    }
    return QDialog::event(e);
}

// Needs model_ to be set; both callers see to that. The focus returns to the first box each time.
void NewToolPosWindow::Show() {
    const std::string* texts[4] = {&model_->txtNewToolXPos, &model_->txtNewToolYPos, &model_->txtNewToolZPos,
                                   &model_->txtNewToolAPos};
    for (int i = 0; i < 4; ++i) boxes_[i]->setText(FromWindows1252(*texts[i]));
    boxes_[0]->setFocus();
}

void NewToolPosWindow::ShowModal(NewToolPosDialog& dialog) {
    // Set before exec, because the activation that comes with opening the window already uses it.
    model_ = &dialog;
    Show();
    const ArrowWhileModal arrow;
    exec();
    model_ = nullptr;
}

}  // namespace qv
