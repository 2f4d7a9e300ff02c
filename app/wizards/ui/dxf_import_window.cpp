/*
 * Modal dialog around a DxfView, with buttons and fields that drive a DxfImportWindow. Button
 * clicks and the Z-axis box go through Run, which copies the widgets into the model, calls the
 * model's handler and copies the model back into the widgets. ShowModal sets model_ and the view's
 * drawing before exec() and drops both afterwards; showing_ keeps the copy back from starting
 * another handler.
 */
#include "app/wizards/ui/dxf_import_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/select_all_line_edit.h"
#include "app/ui/windows1252.h"
#include "app/wizards/dxf/dxf_import_window.h"
#include "app/wizards/ui/dxf_view.h"

namespace qv {

namespace {

QPushButton* Button(QWidget* parent, const char* name, const char* text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Buttons in a QDialog are auto-default unless told otherwise, so Enter in the depth or feed
    // field would click one of them.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

DxfImportWindowQt::DxfImportWindowQt(QWidget* parent) : QDialog(parent) {
    setObjectName("frmDXF");
    setWindowTitle(kDxfImportCaption);
    setModal(true);
    auto* layout = new QHBoxLayout(this);
    reader_ = new DxfView(this);
    layout->addWidget(reader_, 1);
    auto* side = new QVBoxLayout;
    cmdOpenDXF_ = Button(this, "cmdOpenDXF", "Open .DXF File");
    cmdZoomIn_ = Button(this, "cmdZoomIn", "Zoom +");
    cmdZoomOut_ = Button(this, "cmdZoomOut", "Zoom -");
    side->addWidget(cmdOpenDXF_);
    auto* zoom = new QHBoxLayout;
    zoom->addWidget(cmdZoomIn_);
    zoom->addWidget(cmdZoomOut_);
    side->addLayout(zoom);

    auto* frame2 = new QGroupBox(" Action at Start/End of Pattern: ", this);
    frame2->setObjectName("Frame2");
    auto* f2 = new QGridLayout(frame2);
    chkTorch_ = new QCheckBox("M8/M9 Torch ?", frame2);
    chkTorch_->setObjectName("chkTorch");
    chkZAxis_ = new QCheckBox("Z-Axis Movement", frame2);
    chkZAxis_->setObjectName("chkZAxis");
    txtZdepth_ = new SelectAllLineEdit(frame2);
    txtZdepth_->setObjectName("txtZdepth");
    f2->addWidget(chkTorch_, 0, 0, 1, 2);
    f2->addWidget(chkZAxis_, 1, 0);
    f2->addWidget(txtZdepth_, 1, 1);
    side->addWidget(frame2);

    auto* frame1 = new QGroupBox(" Conversion Parameters: ", this);
    frame1->setObjectName("Frame1");
    auto* f1 = new QGridLayout(frame1);
    txtDXFfeedRate_ = new SelectAllLineEdit(frame1);
    txtDXFfeedRate_->setObjectName("txtDXFfeedRate");
    auto* label2 = new QLabel("Feedrate (in/min.)", frame1);
    label2->setObjectName("Label2");
    chkAutoAlign_ = new QCheckBox("Auto Align", frame1);
    chkAutoAlign_->setObjectName("chkAutoAlign");
    f1->addWidget(txtDXFfeedRate_, 0, 0);
    f1->addWidget(label2, 0, 1);
    f1->addWidget(chkAutoAlign_, 1, 0, 1, 2);
    side->addWidget(frame1);

    cmdGenGcode_ = Button(this, "cmdGenGcode", "Convert to G-code");
    side->addWidget(cmdGenGcode_);
    side->addStretch(1);
    layout->addLayout(side);
    resize(760, 480);

    connect(cmdOpenDXF_, &QPushButton::clicked, this, [this] { Run([](DxfImportWindow& m) { m.cmdOpenDXF_Click(); }); });
    connect(cmdZoomIn_, &QPushButton::clicked, this, [this] { Run([](DxfImportWindow& m) { m.cmdZoomIn_Click(); }); });
    connect(cmdZoomOut_, &QPushButton::clicked, this,
            [this] { Run([](DxfImportWindow& m) { m.cmdZoomOut_Click(); }); });
    connect(cmdGenGcode_, &QPushButton::clicked, this,
            [this] { Run([](DxfImportWindow& m) { m.cmdGenGCode_Click(); }); });
    connect(chkZAxis_, &QCheckBox::toggled, this, [this] {
        // toggled also fires for setChecked, so the handler is held back while Show fills the
        // widgets.
        if (!showing_) Run([](DxfImportWindow& m) { m.chkZAxis_Click(); });
    });
}

template <class Handler>
void DxfImportWindowQt::Run(Handler handler) {
    // Clicks that arrive while the model is converting are dropped before Take can change its
    // settings.
    if (!model_ || model_->converting) return;
    // Take comes first because Show rewrites the fields from the model, and text typed since the
    // last handler would be lost.
    Take();
    handler(*model_);
    if (!model_) return;
    Show();
    // A handler asks for the dialog to close by setting unloadRequested; accept() then ends the
    // exec() in ShowModal.
    if (model_->unloadRequested) accept();
}

void DxfImportWindowQt::Take() {
    DxfImportWindow& m = *model_;
    m.chkTorch = chkTorch_->isChecked();
    m.chkZAxis = chkZAxis_->isChecked();
    m.chkAutoAlign = chkAutoAlign_->isChecked();
    m.txtZdepth = ToWindows1252(txtZdepth_->text());
    m.txtDXFfeedRate = ToWindows1252(txtDXFfeedRate_->text());
}

void DxfImportWindowQt::Show() {
    const DxfImportWindow& m = *model_;
    // Without this flag a changed chkZAxis would run Take halfway through, and the old depth and
    // feed texts still in the fields would overwrite the model's.
    showing_ = true;
    chkTorch_->setChecked(m.chkTorch);
    chkZAxis_->setChecked(m.chkZAxis);
    chkAutoAlign_->setChecked(m.chkAutoAlign);
    txtZdepth_->setText(FromWindows1252(m.txtZdepth));
    txtZdepth_->setEnabled(m.txtZdepthEnabled);
    txtDXFfeedRate_->setText(FromWindows1252(m.txtDXFfeedRate));
    showing_ = false;
    // The view is repainted only when the drawing's redraw count has moved since its last paint.
    if (reader_->RedrawPending()) reader_->update();
}

void DxfImportWindowQt::ShowModal(DxfImportWindow& window) {
    model_ = &window;
    reader_->SetDrawing(&window.DXFReader1);
    Show();
    exec();
    // The view keeps only a pointer to the caller's drawing, so it is detached before the caller
    // gets control back.
    reader_->SetDrawing(nullptr);
    model_ = nullptr;
}

}  // namespace qv
