/*
 * Builds the dialog once and then keeps it in step with a CollectGeometryWindow model, which holds
 * the state and the decisions. User input is written into the model's Controls, Act runs the
 * matching handler, and Changed copies the whole of Controls back to the widgets. The showing_
 * flag keeps that copy from being taken for user input. Show binds the model and reject() lets it
 * go; between the two, a busy model turns keys and closing into a request to stop.
 */
#include "app/probe/ui/collect_geometry_window_ui.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include "app/ui/select_all_line_edit.h"
#include "app/ui/windows1252.h"

namespace qv {
namespace {

// The text is set only when it differs, since setText moves the cursor to the end and drops the
// selection, which would disturb a user typing while the timer refreshes the window. The
// comparison is made in Windows-1252, the form the model keeps.
void ShowText(QLineEdit* box, const std::string& text) {
    if (ToWindows1252(box->text()) != text) box->setText(FromWindows1252(text));
}

// Hands the widget back with its own type, so that it can be created, named and stored in one
// expression.
template <class W>
W* Named(W* w, const char* name) {
    w->setObjectName(name);
    return w;
}

}  // namespace

// Adds a row of caption, edit box and optional unit label, and records the box with its Controls
// member in boxes_. That record is what connects the box to the model in the constructor and
// refreshes it in Changed, so a new value needs no other wiring. When `unit` is given, `unitName`
// must be too.
QLineEdit* CollectGeometryWindowUi::AddValue(QGridLayout* grid, int row, const char* name, const char* caption,
                                             std::string CollectGeometryWindow::Controls::*field, QLabel** unit,
                                             const char* unitName) {
    auto* label = new QLabel(caption);
    auto* box = Named(new SelectAllLineEdit, name);
    label->setBuddy(box);
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
    if (unit) {
        *unit = Named(new QLabel, unitName);
        grid->addWidget(*unit, row, 2);
    }
    boxes_.push_back({box, field});
    return box;
}

CollectGeometryWindowUi::CollectGeometryWindowUi(QWidget* parent) : QDialog(parent) {
    setObjectName("frmProbeCollectGeometry");
    setWindowTitle(kCollectGeometryCaption);
    setModal(false);
    // The dialog itself must be able to take the focus, because Changed gives it the keys while a
    // job runs.
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);

    step1_ = Named(new QGroupBox(" Step 1 - Test Edge Detector "), "FraStep1");
    step1Grid_ = new QGridLayout(step1_);
    inputNumber_ = Named(new SelectAllLineEdit, "txtInputNumber");
    inputNumber_->setMaximumWidth(60);
    lblInputNumber_ = Named(new QLabel("Input # that the Edge Detector is connected to."), "lblInputNumber");
    inputOn_ = Named(new QCheckBox, "chkInputOn");
    lblTapProbe_ = Named(new QLabel("Tap the probe to test functionality."), "lblTapProbe");
    // The pointer is not placed in the grid here; Changed puts it in the row it has to point at.
    pointer_ = Named(new QLabel("<---"), "lblPointer");
    testedOk_ = Named(new QCheckBox("  "), "chkTestedOK");
    step1Grid_->addWidget(inputNumber_, 0, 0);
    step1Grid_->addWidget(lblInputNumber_, 0, 1);
    step1Grid_->addWidget(inputOn_, 1, 1);
    step1Grid_->addWidget(testedOk_, 2, 0);
    step1Grid_->addWidget(lblTapProbe_, 2, 1);
    step1Grid_->setColumnStretch(1, 1);
    layout->addWidget(step1_);

    auto* choices = new QHBoxLayout;
    shapeType_ = Named(new QGroupBox(" Pocket or Boss : "), "fraShapeType");
    auto* typeLayout = new QVBoxLayout(shapeType_);
    pocket_ = Named(new QRadioButton("Pocket  (Cutout)"), "optPocket");
    boss_ = Named(new QRadioButton("Boss  (Island)"), "optBoss");
    typeLayout->addWidget(pocket_);
    typeLayout->addWidget(boss_);
    choices->addWidget(shapeType_);
    shape_ = Named(new QGroupBox(" Shape of Part or Cutout : "), "fraShape");
    auto* shapeLayout = new QVBoxLayout(shape_);
    rectangle_ = Named(new QRadioButton("Rectangle"), "optRectangle");
    circle_ = Named(new QRadioButton("Circle"), "optCircle");
    other_ = Named(new QRadioButton("Other Smooth Shape"), "optOtherShape");
    shapeLayout->addWidget(rectangle_);
    shapeLayout->addWidget(circle_);
    shapeLayout->addWidget(other_);
    choices->addWidget(shape_);
    layout->addLayout(choices);

    values_ = Named(new QGroupBox(" Probe Movement Values : "), "fraValues");
    auto* grid = new QGridLayout(values_);
    using C = CollectGeometryWindow::Controls;
    // One variable serves all rows: each AddValue call overwrites it, so the label must be stored
    // or given its text before the next call.
    QLabel* unit = nullptr;
    AddValue(grid, 0, "txtProbeDelayTime", "Delay after Contact :", &C::txtProbeDelayTime, &unit, "lblSeconds");
    unit->setText("Seconds");
    AddValue(grid, 1, "txtInitialSeekDist", "Max Initial Seek Distance :", &C::txtInitialSeekDist, &unit,
             "lblInitSeekDist");
    // Labels gathered here and in speedUnits_ get their text from the model in Changed; the
    // "Seconds" label is fixed and stays out of both.
    distanceUnits_.push_back(unit);
    AddValue(grid, 2, "txtMaxSeekDist", "Max Subsequent  Distances :", &C::txtMaxSeekDist, &unit, "lblMaxSeekDist");
    distanceUnits_.push_back(unit);
    AddValue(grid, 3, "txtBackoutDistance", "Backout Distance :", &C::txtBackoutDistance, &unit, "lblBackoutDist");
    distanceUnits_.push_back(unit);
    distBtwn_ = AddValue(grid, 4, "txtDistBtwnSamples", "Dist Between Samples :", &C::txtDistBtwnSamples, &unit,
                         "lblDistBtwn");
    distanceUnits_.push_back(unit);
    AddValue(grid, 5, "txtContactSpeed", "Tool Contact Speed :", &C::txtContactSpeed, &unit, "lblContactSpeedInMM");
    speedUnits_.push_back(unit);
    AddValue(grid, 6, "txtMoveAwaySpeed", "Tool Move Away Speed :", &C::txtMoveAwaySpeed, &unit, "lblMoveAwayInMM");
    speedUnits_.push_back(unit);
    quickScan_ = Named(new QCheckBox("Quick Touch  (Faster but less precise.)"), "chkQuickScan");
    grid->addWidget(quickScan_, 7, 0, 1, 3);
    grid->addWidget(new QLabel("Weighted Average for Samples"), 8, 0, 1, 3, Qt::AlignHCenter);
    slider_ = Named(new QSlider(Qt::Horizontal), "SliderQuickTouch");
    slider_->setRange(0, 100);
    grid->addWidget(slider_, 9, 0, 1, 3);
    auto* ends = new QHBoxLayout;
    ends->addWidget(new QLabel("Back Out <---  Sample"));
    ends->addStretch();
    ends->addWidget(new QLabel("--->  Approach           Sample"));
    grid->addLayout(ends, 10, 0, 1, 3);
    layout->addWidget(values_);

    auto* file = new QHBoxLayout;
    lblDxfName_ = Named(new QLabel("DXF File Name:"), "lblDXFFileName");
    dxfName_ = Named(new SelectAllLineEdit, "txtDXFFileName");
    dxfFile_ = Named(new QPushButton("DXF File"), "cmdDXFFile");
    file->addWidget(lblDxfName_);
    file->addWidget(dxfName_, 1);
    file->addWidget(dxfFile_);
    layout->addLayout(file);

    auto* buttons = new QHBoxLayout;
    collect_ = Named(new QPushButton("Collect &Geometry"), "cmdCollectGeometry");
    jog_ = Named(new QPushButton("&Jog"), "cmdJog");
    cancel_ = Named(new QPushButton("&Cancel"), "cmdCancel");
    for (QPushButton* b : {collect_, jog_, cancel_}) {
        // Otherwise Enter in an edit box would press one of these buttons, as QDialog does with
        // auto-default buttons.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    timer_ = new QTimer(this);
    // The timer is only prepared here; Changed starts and stops it as the model's
    // TmrTextDetectorEnabled says.
    timer_->setInterval(kCollectTimerMs);
    connect(timer_, &QTimer::timeout, this, [this] { Act(&CollectGeometryWindow::TmrTextDetector_Timer); });

    for (const Box& box : boxes_) {
        const auto field = box.field;
        // textEdited reports typing but not setText, so the refresh in Changed does not come back
        // through here. These values are stored without a handler or a redraw.
        connect(box.edit, &QLineEdit::textEdited, this, [this, field](const QString& t) {
            if (model_) model_->c.*field = ToWindows1252(t);
        });
    }
    connect(inputNumber_, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!model_) return;
        model_->c.txtInputNumber = ToWindows1252(t);
        // This box differs from the plain value boxes: its handler runs on each edit, after the
        // new text is in the model.
        Act(&CollectGeometryWindow::txtInputNumber_Change);
    });
    connect(dxfName_, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (model_) model_->c.txtDXFFileName = ToWindows1252(t);
    });
    const auto option = [this](QRadioButton* b, void (CollectGeometryWindow::*handler)()) {
        connect(b, &QRadioButton::toggled, this, [this, handler](bool on) {
            // Choosing another button toggles two of them, the old one off and the new one on;
            // testing `on` runs one handler per choice. The showing_ test leaves out toggles that
            // Changed makes.
            if (on && !showing_) Act(handler);
        });
    };
    option(pocket_, &CollectGeometryWindow::optPocket_Click);
    option(boss_, &CollectGeometryWindow::optBoss_Click);
    option(rectangle_, &CollectGeometryWindow::optRectangle_Click);
    option(circle_, &CollectGeometryWindow::optCircle_Click);
    option(other_, &CollectGeometryWindow::optOtherShape_Click);
    connect(quickScan_, &QCheckBox::toggled, this, [this](bool on) {
        if (!model_ || showing_) return;
        // The model gets the new state before its handler runs, so the handler sees what the user
        // chose.
        model_->c.chkQuickScan = on;
        Act(&CollectGeometryWindow::chkQuickScan_Click);
    });
    connect(slider_, &QSlider::valueChanged, this, [this](int v) {
        // setValue emits valueChanged too, so without the showing_ test a refresh would run the
        // handler and start another refresh.
        if (!model_ || showing_) return;
        model_->c.SliderQuickTouch = v;
        Act(&CollectGeometryWindow::SliderQuickTouch_Change);
    });
    connect(dxfFile_, &QPushButton::clicked, this, [this] { Act(&CollectGeometryWindow::cmdDXFFile_Click); });
    connect(collect_, &QPushButton::clicked, this,
            [this] { Act(&CollectGeometryWindow::cmdCollectGeometry_Click); });
    connect(jog_, &QPushButton::clicked, this, [this] { Act(&CollectGeometryWindow::cmdJog_Click); });
    connect(cancel_, &QPushButton::clicked, this, [this] { Act(&CollectGeometryWindow::cmdCancel_Click); });
}

// The way from a widget or the timer to a model handler: the handler changes Controls, then
// everything is redrawn. If the handler closes the window, reject() has cleared model_ and Changed
// returns at its own test.
void CollectGeometryWindowUi::Act(void (CollectGeometryWindow::*handler)()) {
    if (!model_) return;
    (model_->*handler)();
    Changed();
}

// The widgets are filled before the window appears. Calling this for a window already open
// refreshes it and brings it to the front.
void CollectGeometryWindowUi::Show(CollectGeometryWindow& window) {
    model_ = &window;
    Changed();
    show();
    raise();
    activateWindow();
}

// Copies the model's Controls to the widgets, whole each time, so callers need not say what
// changed. It runs after each handler, timer ticks included, and must therefore leave unchanged
// text and a running timer alone.
void CollectGeometryWindowUi::Changed() {
    if (!model_) return;
    const CollectGeometryWindow::Controls& c = model_->c;
    showing_ = true;
    QFont bold = step1_->font();
    bold.setBold(c.FraStep1Bold);
    step1_->setFont(bold);
    // A group box passes its font on to its children, so the bold meant for the title is taken off
    // each of them again.
    for (QWidget* child : step1_->findChildren<QWidget*>()) {
        QFont f = child->font();
        f.setBold(false);
        child->setFont(f);
    }
    ShowText(inputNumber_, c.txtInputNumber);
    inputNumber_->setEnabled(c.txtInputNumberEnabled);
    lblInputNumber_->setEnabled(c.lblInputNumberEnabled);
    inputOn_->setText(FromWindows1252(c.chkInputOnCaption));
    inputOn_->setChecked(c.chkInputOn);
    // Both check boxes of this group are indicators: the model sets them and the user cannot.
    inputOn_->setEnabled(false);
    lblTapProbe_->setEnabled(c.lblTapProbeEnabled);
    // The pointer moves by being taken out and added again: row 2, beside the tap text, once
    // lblPointerTop reaches kPointerAtTapTop, otherwise row 0, beside the input number.
    step1Grid_->removeWidget(pointer_);
    step1Grid_->addWidget(pointer_, c.lblPointerTop >= kPointerAtTapTop ? 2 : 0, 2);
    pointer_->setVisible(c.lblPointerVisible);
    testedOk_->setChecked(c.chkTestedOK);
    testedOk_->setEnabled(false);

    shapeType_->setEnabled(c.fraShapeTypeEnabled);
    // Qt ignores unchecking the checked button of an exclusive group, so a change takes effect
    // when the newly chosen button is checked, whatever the order of these calls.
    pocket_->setChecked(c.optPocket);
    boss_->setChecked(c.optBoss);
    shape_->setEnabled(c.fraShapeEnabled);
    rectangle_->setChecked(c.optRectangle);
    circle_->setChecked(c.optCircle);
    other_->setChecked(c.optOtherShape);
    rectangle_->setEnabled(c.optRectangleEnabled);
    circle_->setEnabled(c.optCircleEnabled);

    values_->setEnabled(c.fraValuesEnabled);
    for (const Box& box : boxes_) ShowText(box.edit, c.*box.field);
    distBtwn_->setEnabled(c.txtDistBtwnSamplesEnabled);
    for (QLabel* l : distanceUnits_) l->setText(FromWindows1252(c.distanceUnit));
    for (QLabel* l : speedUnits_) l->setText(FromWindows1252(c.speedUnit));
    quickScan_->setChecked(c.chkQuickScan);
    slider_->setValue(c.SliderQuickTouch);
    slider_->setEnabled(c.SliderQuickTouchEnabled);

    lblDxfName_->setEnabled(c.lblDXFFileNameEnabled);
    ShowText(dxfName_, c.txtDXFFileName);
    dxfName_->setEnabled(c.txtDXFFileNameEnabled);
    dxfFile_->setEnabled(c.cmdDXFFileEnabled);
    collect_->setEnabled(c.cmdCollectGeometryEnabled);
    jog_->setEnabled(c.cmdJogEnabled);
    cancel_->setEnabled(c.cmdCancelEnabled);

    // Starting an active QTimer begins its interval anew; without the isActive test, refreshes
    // coming faster than the interval would keep putting off the tick.
    if (c.TmrTextDetectorEnabled && !timer_->isActive()) timer_->start();
    if (!c.TmrTextDetectorEnabled) timer_->stop();
    // A job runs with every control disabled: the window takes the keys, and
    // any of them stops the probe move.
    if (model_->Busy) setFocus(Qt::OtherFocusReason);
    showing_ = false;
}

// Goes through closeEvent, so a model that cannot close yet also refuses this call.
void CollectGeometryWindowUi::Close() { close(); }

// Gets the keys that the focused widget has not accepted. A busy model takes them all, Escape goes
// to Cancel, and the rest are offered to the model before QDialog sees them.
void CollectGeometryWindowUi::keyPressEvent(QKeyEvent* event) {
    if (!model_) return QDialog::keyPressEvent(event);
    if (model_->Busy) {
        // A key without text, such as an arrow, is passed as 0, so it reaches the model as well.
        model_->KeyPress(event->text().isEmpty() ? 0 : event->text().at(0).unicode());
        event->accept();
        return;
    }
    // QDialog would answer Escape with reject(); here it presses Cancel instead, so the model's
    // handler runs, and a disabled Cancel makes the key do nothing.
    if (event->key() == Qt::Key_Escape) {
        if (cancel_->isEnabled()) cancel_->click();
        event->accept();
        return;
    }
    // Backspace is given its code 8 outright; other keys count by the first character of their
    // text.
    const int ascii = event->key() == Qt::Key_Backspace ? 8
                      : event->text().isEmpty()          ? 0
                                                         : event->text().at(0).unicode();
    // A result of 0 means the model has swallowed the key; any other goes on to QDialog.
    if (model_->KeyPress(ascii) == 0) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CollectGeometryWindowUi::closeEvent(QCloseEvent* event) {
    // The window stays while a job runs; closing it stops the job's move as
    // a key does.
    if (model_ && !model_->CanClose()) {
        model_->KeyPress(27);
        event->ignore();
        return;
    }
    // The dialog's closing goes on through reject(), which unloads the model.
    QDialog::closeEvent(event);
}

void CollectGeometryWindowUi::reject() {
    // The same test as in closeEvent, because reject() can also be called without a close event.
    if (model_ && !model_->CanClose()) {
        model_->KeyPress(27);
        return;
    }
    // The model is unloaded while still bound and then dropped. From there on Act, Changed and the
    // edit slots do nothing until Show binds a model again, and a second reject() does not unload
    // twice.
    if (model_) model_->Form_Unload();
    model_ = nullptr;
    timer_->stop();
    QDialog::reject();
}

}  // namespace qv
