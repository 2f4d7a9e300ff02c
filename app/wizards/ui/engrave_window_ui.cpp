/*
 * Modal dialog for the engraving text, size, spacing and depth, which an EngraveWindow holds as
 * text. ShowModal fills the boxes and blocks in exec(); Accept, Cancel and the close box each
 * store the boxes in the model first and then call their own model handler. Each of them also
 * clears model_, so one showing ends with one handler call.
 */
#include "app/wizards/ui/engrave_window_ui.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/qt_mouse_pointer.h"
#include "app/ui/select_all_line_edit.h"
#include "app/ui/windows1252.h"

namespace qv {
namespace {

QLabel* Caption(const char* text) {
    auto* label = new QLabel(text);
    QFont font("Times New Roman");
    font.setBold(true);
    label->setFont(font);
    return label;
}

QLineEdit* Box(const char* name) {
    auto* box = new SelectAllLineEdit;
    box->setObjectName(name);
    return box;
}

}  // namespace

EngraveWindowUi::EngraveWindowUi(QWidget* parent) : QDialog(parent) {
    setObjectName("frmEngrave");
    setWindowTitle(kEngraveCaption);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(Caption("Type Text:"));
    text_ = Box("txtEngraveTxt");
    top->addWidget(text_);
    layout->addLayout(top);
    auto* numbers = new QHBoxLayout;
    size_ = Box("txtSize");
    spacing_ = Box("txtSpacing");
    depth_ = Box("txtDepth");
    numbers->addWidget(Caption("Size:"));
    numbers->addWidget(size_);
    numbers->addWidget(Caption("Spacing:"));
    numbers->addWidget(spacing_);
    numbers->addWidget(Caption("Depth:"));
    numbers->addWidget(depth_);
    layout->addLayout(numbers);
    auto* buttons = new QHBoxLayout;
    auto* accept = new QPushButton("&Accept");
    accept->setObjectName("cmdOK");
    accept->setDefault(true);
    auto* cancel = cancel_ = new QPushButton("&Cancel");
    cancel->setObjectName("cmdCancel");
    buttons->addWidget(accept);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // The buttons are created after the boxes, so the order is set by hand: Accept, Cancel, text,
    // size, spacing, depth.
    setTabOrder(accept, cancel);
    setTabOrder(cancel, text_);
    setTabOrder(text_, size_);
    setTabOrder(size_, spacing_);
    setTabOrder(spacing_, depth_);

    connect(accept, &QPushButton::clicked, this, [this] {
        if (!model_) return;
        Store();
        EngraveWindow* model = model_;
        // Cleared before the call, so that a close reached from inside cmdOK_Click finds no model
        // and skips Form_Unload.
        model_ = nullptr;
        model->cmdOK_Click();
        QDialog::accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (!model_) return;
        Store();
        EngraveWindow* model = model_;
        model_ = nullptr;
        model->cmdCancel_Click();
        // The base reject() is called by name, since the override would serve the close box
        // instead.
        QDialog::reject();
    });
}

// Needs model_ set; the callers check it first. The texts are converted to Windows-1252 but not
// parsed.
void EngraveWindowUi::Store() {
    model_->txtEngraveTxt = ToWindows1252(text_->text());
    model_->txtSize = ToWindows1252(size_->text());
    model_->txtSpacing = ToWindows1252(spacing_->text());
    model_->txtDepth = ToWindows1252(depth_->text());
}

void EngraveWindowUi::ShowModal(EngraveWindow& window) {
    model_ = &window;
    text_->setText(FromWindows1252(window.txtEngraveTxt));
    size_->setText(FromWindows1252(window.txtSize));
    spacing_->setText(FromWindows1252(window.txtSpacing));
    depth_->setText(FromWindows1252(window.txtDepth));
    text_->setFocus();
    // Stays alive until the function returns, so it spans the whole of exec().
    const ArrowWhileModal arrow;
    exec();
    model_ = nullptr;
}

// Esc is the Cancel button's key.
void EngraveWindowUi::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // Left to QDialog, Esc would go to reject() and run Form_Unload in place of
        // cmdCancel_Click.
        cancel_->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

// The close box: the window unloads and keeps its values.
void EngraveWindowUi::reject() {
    // Null when Accept or Cancel has already taken the model; the dialog then just closes.
    if (model_) {
        Store();
        model_->Form_Unload();
        model_ = nullptr;
    }
    QDialog::reject();
}

}  // namespace qv
