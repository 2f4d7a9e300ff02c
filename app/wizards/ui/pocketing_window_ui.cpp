/*
 * Builds the pocketing dialog in three columns and keeps it in step with a PocketingWindow in both
 * directions. The constructor wires operator input to the model through slots that do nothing
 * while model_ is null. Changed() copies the model back into the widgets and holds showing_ true
 * meanwhile, so the toggles and text changes it causes are not taken for operator input. Show()
 * attaches a model and reject() detaches it, so the model must stay alive between the two.
 */
#include "app/wizards/ui/pocketing_window_ui.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/display/ui/picture_box_widget.h"
#include "app/ui/twips.h"
#include "app/ui/windows1252.h"
#include "app/wizards/ui/wizard_widgets.h"

namespace qv {
namespace {

// In twips; at 15 twips to the pixel (96 dpi) this comes to 201 by 279 pixels.
constexpr int kPreviewWidth = 3015, kPreviewHeight = 4185;

}  // namespace

PocketingWindowUi::PocketingWindowUi(QWidget* parent) : QDialog(parent) {
    setObjectName("frmPocketing");
    setWindowTitle(kPocketingCaption);
    setModal(false);
    auto* layout = new QHBoxLayout(this);

    // Made without a parent: addLayout() below hands the column to the dialog, which then owns its
    // widgets.
    auto* left = new QVBoxLayout;
    auto* shape = new QGroupBox(" Shape of Pocket: ");
    shape->setObjectName("Frame1");
    auto* shapeLayout = new QHBoxLayout(shape);
    rectangle_ = new QRadioButton("Rectangle");
    rectangle_->setObjectName("optRectangle");
    circle_ = new QRadioButton("Circle");
    circle_->setObjectName("optCircle");
    shapeLayout->addWidget(rectangle_);
    shapeLayout->addWidget(circle_);
    left->addWidget(shape);
    auto* fields = new QGridLayout;
    // Ties a text box to the model's string through a member pointer. The pairs in boxes_ drive
    // both the edit slots below and the refresh in Changed(), so a new field needs only one more
    // call here. Pass `label` when the caption must change or be greyed later.
    const auto add = [&](int row, const char* name, const char* caption, std::string PocketingWindow::*field,
                         QLabel** label = nullptr) {
        QLineEdit* edit = AddField(fields, row, name, caption, label);
        boxes_.push_back({edit, field});
        return edit;
    };
    add(0, "txtToolDiameter", "Tool Diameter", &PocketingWindow::txtToolDiameter);
    add(1, "txtWidthPerPass", "Cut Width Per Pass", &PocketingWindow::txtWidthPerPass);
    add(2, "txtFinishingClearance", "Finish Wall Clearance", &PocketingWindow::txtFinishingClearance);
    add(3, "txtFinishDepthClearance", "Finish Depth Clearance", &PocketingWindow::txtFinishDepthClearance);
    add(4, "txtDepthPerPass", "Cut Depth Per Pass", &PocketingWindow::txtDepthPerPass);
    add(5, "txtStartDepth", "Start Z-Level", &PocketingWindow::txtStartDepth);
    add(6, "txtFinalDepth", "Final Z-Level", &PocketingWindow::txtFinalDepth);
    add(7, "txtStartingX", "Bottom Left Corner X", &PocketingWindow::txtStartingX, &lblX_);
    add(8, "txtStartingY", "Bottom Left Corner Y", &PocketingWindow::txtStartingY, &lblY_);
    length_ = add(9, "txtLength", "Rectangle Length (X)", &PocketingWindow::txtLength, &lblLength_);
    width_ = add(10, "txtWidth", "Rectangle Width (Y)", &PocketingWindow::txtWidth, &lblWidth_);
    diameter_ = add(11, "txtDiameter", "Circle Diameter", &PocketingWindow::txtDiameter, &lblDiameter_);
    add(12, "txtPlungeFeedRate", "Plunge Feed Rate (IPM)", &PocketingWindow::txtPlungeFeedRate);
    add(13, "txtCutFeedRate", "Cut Feed Rate (IPM)", &PocketingWindow::txtCutFeedRate);
    left->addLayout(fields);
    left->addStretch();
    layout->addLayout(left);

    auto* middle = new QVBoxLayout;
    middle->addWidget(new QLabel("Tool Path :"));
    picture_ = new PictureBoxWidget(QColor(255, 255, 255), this);
    picture_->setObjectName("Picture1");
    picture_->setFixedSize(Px(kPreviewWidth), Px(kPreviewHeight));
    picture_->SyncSize();
    // Reads the size back from the widget, so the scale fits the whole pixels it really got and
    // agrees with PreviewWidth() and PreviewHeight(). The fixed size must therefore be set first.
    picture_->canvas().Scale(0, 0, Twips(picture_->width()), Twips(picture_->height()));
    middle->addWidget(picture_);
    auto* clearGraphics = new QPushButton("Clear Tool Path");
    clearGraphics->setObjectName("cmdClearGraphics");
    middle->addWidget(clearGraphics);
    // Qt makes radio buttons exclusive among those with the same parent, so this second group box
    // keeps the mode choice independent of the pocket shape.
    auto* mode = new QGroupBox(" Programming Mode: ");
    mode->setObjectName("Frame2");
    auto* modeLayout = new QHBoxLayout(mode);
    absolute_ = new QRadioButton("Absolute");
    absolute_->setObjectName("optAbsolute");
    incremental_ = new QRadioButton("Incremental");
    incremental_->setObjectName("optIncremental");
    modeLayout->addWidget(absolute_);
    modeLayout->addWidget(incremental_);
    middle->addWidget(mode);
    auto* buttons = new QHBoxLayout;
    auto* copy = new QPushButton("Copy &G-Code");
    copy->setObjectName("cmdCopyGCode");
    auto* paste = new QPushButton("&Paste G-Code");
    paste->setObjectName("cmdPaste");
    buttons->addWidget(copy);
    buttons->addWidget(paste);
    middle->addLayout(buttons);
    layout->addLayout(middle);

    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel("G-Code :"));
    gcode_ = new QPlainTextEdit;
    gcode_->setObjectName("txtGCode");
    gcode_->setLineWrapMode(QPlainTextEdit::NoWrap);
    right->addWidget(gcode_);
    auto* clearGCode = new QPushButton("Clear G-Code");
    clearGCode->setObjectName("cmdClearGCode");
    right->addWidget(clearGCode);
    comments_ = new QCheckBox("Generate Comments ?");
    comments_->setObjectName("chkComments");
    right->addWidget(comments_);
    auto* actions = new QHBoxLayout;
    auto* compute = new QPushButton("&Compute");
    compute->setObjectName("cmdCompute");
    compute->setDefault(true);
    auto* exitButton = new QPushButton("E&xit");
    exitButton->setObjectName("cmdExit");
    actions->addWidget(compute);
    actions->addWidget(exitButton);
    right->addLayout(actions);
    layout->addLayout(right);

    for (const Box& box : boxes_) {
        // Copied out of the loop variable so that the slot holds the member pointer itself.
        // textEdited fires for typing but not for setText(), which is why this slot needs no
        // showing_ check.
        const auto field = box.field;
        connect(box.edit, &QLineEdit::textEdited, this, [this, field](const QString& t) {
            if (model_) model_->*field = ToWindows1252(t);
        });
    }
    connect(rectangle_, &QRadioButton::toggled, this, [this](bool on) {
        // A switch toggles both buttons, one off and one on; testing `on` runs just the handler of
        // the shape that was chosen.
        if (model_ && !showing_ && on) model_->optRectangle_Click();
    });
    connect(circle_, &QRadioButton::toggled, this, [this](bool on) {
        if (model_ && !showing_ && on) model_->optCircle_Click();
    });
    // Runs for both buttons on a switch and copies both states each time, so the order of the two
    // signals does not matter.
    const auto modeChanged = [this](bool) {
        if (!model_ || showing_) return;
        model_->optAbsolute = absolute_->isChecked();
        model_->optIncremental = incremental_->isChecked();
    };
    connect(absolute_, &QRadioButton::toggled, this, modeChanged);
    connect(incremental_, &QRadioButton::toggled, this, modeChanged);
    connect(comments_, &QCheckBox::toggled, this, [this](bool on) {
        if (model_ && !showing_) model_->chkComments = on;
    });
    connect(gcode_, &QPlainTextEdit::textChanged, this, [this] {
        // textChanged also fires for setPlainText(), so without the showing_ check a refresh would
        // write the box's text back into the model.
        if (model_ && !showing_) model_->txtGCode = GCodeFromBox(gcode_->toPlainText());
    });
    // Each button calls its handler on the model, then shows the drawing.
    const auto button = [this](QPushButton* b, void (*handler)(PocketingWindow&)) {
        // The handler may close the dialog, which clears model_; the line after it uses only
        // picture_ and so still works. The dialog itself must not be destroyed inside a handler.
        connect(b, &QPushButton::clicked, this, [this, handler] {
            if (!model_) return;
            handler(*model_);
            picture_->ShowChanges();
        });
    };
    button(compute, [](PocketingWindow& m) { m.cmdCompute_Click(); });
    button(copy, [](PocketingWindow& m) { m.cmdCopyGCode_Click(); });
    button(paste, [](PocketingWindow& m) { m.cmdPaste_Click(); });
    button(clearGCode, [](PocketingWindow& m) { m.cmdClearGCode_Click(); });
    button(clearGraphics, [](PocketingWindow& m) { m.cmdClearGraphics_Click(); });
    button(exitButton, [](PocketingWindow& m) { m.cmdExit_Click(); });
}

void PocketingWindowUi::Show(PocketingWindow& window) {
    model_ = &window;
    // Fills the widgets before the dialog appears, so a reopened window does not show the values
    // of its last use.
    Changed();
    show();
    raise();
    activateWindow();
}

void PocketingWindowUi::Changed() {
    if (!model_) return;
    const PocketingWindow& m = *model_;
    showing_ = true;
    for (const Box& box : boxes_) ShowText(box.edit, m.*box.field);
    // Qt ignores unchecking the checked button of an exclusive pair. Going from Rectangle to
    // Circle, the first call therefore changes nothing and the second checks Circle, which clears
    // Rectangle.
    rectangle_->setChecked(m.optRectangle);
    circle_->setChecked(m.optCircle);
    absolute_->setChecked(m.optAbsolute);
    incremental_->setChecked(m.optIncremental);
    comments_->setChecked(m.chkComments);
    lblX_->setText(FromWindows1252(m.lblX));
    lblY_->setText(FromWindows1252(m.lblY));
    for (QWidget* w : {static_cast<QWidget*>(length_), static_cast<QWidget*>(width_),
                       static_cast<QWidget*>(lblLength_), static_cast<QWidget*>(lblWidth_)})
        w->setEnabled(m.rectangleFieldsEnabled);
    diameter_->setEnabled(m.diameterEnabled);
    lblDiameter_->setEnabled(m.diameterEnabled);
    ShowText(gcode_, m.txtGCode);
    picture_->ShowChanges();
    showing_ = false;
}

// On a visible dialog close() ends up in reject(), so the model is unloaded the same way as when
// the operator closes the window.
void PocketingWindowUi::Close() { close(); }

Canvas& PocketingWindowUi::Preview() { return picture_->canvas(); }
double PocketingWindowUi::PreviewWidth() const { return Twips(picture_->width()); }
double PocketingWindowUi::PreviewHeight() const { return Twips(picture_->height()); }

// Escape and the title bar's close button also arrive here. Form_Unload() runs while model_ is
// still set; after that, Changed() and the slots do nothing until the next Show().
void PocketingWindowUi::reject() {
    if (model_) model_->Form_Unload();
    model_ = nullptr;
    QDialog::reject();
}

}  // namespace qv
