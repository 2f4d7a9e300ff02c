/*
 * Builds the edge-finding dialog and keeps its widgets and a FindEdgesWindow model in step. The
 * constructor records widgets in bound_ together with the model control they show; Changed walks
 * that table to copy the model into the widgets, and the signal handlers copy user input back
 * before they call the model. model_ is set only while ShowModal runs, so the handlers test it
 * first. showing_ marks a refresh in progress, so that radio buttons set by Changed are not taken
 * for user choices. Key presses pass through eventFilter to KeyPress before a widget gets them.
 */
#include "app/probe/ui/find_edges_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/ui/qt_mouse_pointer.h"
#include "app/ui/windows1252.h"

namespace qv {

namespace {

using C = FindEdgesControls;

// Text fields select their whole text when they get the focus.
class SelectAllLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        // Selecting waits for the event loop: when a mouse press gives the focus, the press itself
        // is handled after this event and would clear a selection made here.
        QTimer::singleShot(0, this, [this] { selectAll(); });
    }
};

void Embolden(QGroupBox* box, bool bold) {
    box->setStyleSheet(bold ? "QGroupBox { font-weight: bold; }" : "");
}

}  // namespace

// Names the widget, adds it to the table Changed walks, and returns it so that calls can nest
// inside addWidget. The table holds a pointer to member, not an address, because no model exists
// while the constructor runs. The name is also the key by which control() finds the widget.
template <class W>
W* FindEdgesDialog::Bind(W* widget, const char* name, FindEdgesControl FindEdgesControls::*control) {
    widget->setObjectName(name);
    bound_.push_back({widget, control});
    return widget;
}

// Builds widgets first, then connects signals, then installs the event filter. That order matters:
// the loop that connects line edits sees only what Bind has recorded so far, and the filter
// reaches only children that already exist. Bound widgets get no text here; Changed fills them
// from the model.
FindEdgesDialog::FindEdgesDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("frmFindEdges");
    setWindowTitle(kFindEdgesCaption);
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    // The probe test.
    auto* step1 = Bind(new QGroupBox(this), "FraStep1", &C::FraStep1);
    step1_ = new QGridLayout(step1);
    auto* input = Bind(new SelectAllLineEdit(step1), "txtInputNumber", &C::txtInputNumber);
    input->setMaxLength(1);
    input->setFixedWidth(30);
    step1_->addWidget(input, 0, 0);
    step1_->addWidget(Bind(new QLabel(step1), "lblInputNumber", &C::lblInputNumber), 0, 1);
    step1_->addWidget(Bind(new QCheckBox(step1), "chkInputOn", &C::chkInputOn), 1, 0, 1, 2);
    step1_->addWidget(Bind(new QLabel(step1), "lblTapProbe", &C::lblTapProbe), 2, 1);
    // Not placed in the grid yet: Changed puts it in column 2, in row 0 or row 2.
    pointer_ = Bind(new QLabel(step1), "lblPointer", &C::lblPointer);
    step1_->addWidget(Bind(new QCheckBox(step1), "chkTestedOK", &C::chkTestedOK), 2, 3);
    step1_->setColumnStretch(1, 1);
    layout->addWidget(step1);

    // What to find and how far to look.
    auto* step2 = Bind(new QGroupBox(this), "Frame1", &C::Frame1);
    auto* step2Layout = new QHBoxLayout(step2);
    auto* modes = new QVBoxLayout;
    // All radio buttons of this frame share one parent, and Qt would treat them as a single
    // exclusive set. Separate button groups let a mode and a direction for each axis be chosen
    // side by side.
    auto* modeGroup = new QButtonGroup(this);
    const struct {
        const char* name;
        FindEdgesControl C::*control;
        FindEdgesMode mode;
    } modeOptions[] = {
        {"optXAxis", &C::optXAxis, FindEdgesMode::XOnly},
        {"optYAxis", &C::optYAxis, FindEdgesMode::YOnly},
        {"optZAxis", &C::optZAxis, FindEdgesMode::ZOnly},
        {"optAll3Axes", &C::optAll3Axes, FindEdgesMode::All3Axes},
        {"optCircleCenter", &C::optCircleCenter, FindEdgesMode::Bore},
        {"optRectCenter", &C::optRectCenter, FindEdgesMode::RectPocket},
        {"optCircularBoss", &C::optCircularBoss, FindEdgesMode::CircularBoss},
        {"optRectangularBoss", &C::optRectangularBoss, FindEdgesMode::RectBoss},
    };
    for (const auto& o : modeOptions) {
        auto* option = Bind(new QRadioButton(step2), o.name, o.control);
        modeGroup->addButton(option);
        modes->addWidget(option);
        const FindEdgesMode mode = o.mode;
        // Changing the mode fires toggled twice, once for the button going off and once for the
        // one going on. Both copy the state of every bound radio button, but only the one going on
        // calls optMode_Click, so the model hears of one change. Without the showing_ test,
        // setChecked in Changed would write half-refreshed states back into the model.
        connect(option, &QRadioButton::toggled, this, [this, mode](bool on) {
            if (!model_ || showing_) return;
            for (const Bound& b : bound_)
                if (auto* r = qobject_cast<QRadioButton*>(b.widget)) (model_->c.*b.control).value = r->isChecked();
            if (on) model_->optMode_Click(mode);
        });
    }
    modes->addStretch();
    step2Layout->addLayout(modes);
    auto* limits = new QGridLayout;
    auto* heading = new QLabel(" Max Axis Movement             Material Edge to Locate", step2);
    heading->setObjectName("Label3");
    limits->addWidget(heading, 0, 0, 1, 4);
    // Adds the two direction buttons of one axis in a group of their own, so choosing a side for X
    // leaves Y alone. Either button's toggle stores both values, which keeps the pair in the model
    // consistent.
    const auto sides = [&](int row, const char* pos, FindEdgesControl C::*posControl, const char* neg,
                           FindEdgesControl C::*negControl) {
        auto* group = new QButtonGroup(this);
        auto* a = Bind(new QRadioButton(step2), pos, posControl);
        auto* b = Bind(new QRadioButton(step2), neg, negControl);
        group->addButton(a);
        group->addButton(b);
        limits->addWidget(a, row, 2);
        limits->addWidget(b, row, 3);
        for (QRadioButton* r : {a, b})
            connect(r, &QRadioButton::toggled, this, [this, a, b, posControl, negControl](bool) {
                if (!model_ || showing_) return;
                (model_->c.*posControl).value = a->isChecked();
                (model_->c.*negControl).value = b->isChecked();
            });
    };
    limits->addWidget(Bind(new SelectAllLineEdit(step2), "txtXAxisMax", &C::txtXAxisMax), 1, 0);
    limits->addWidget(Bind(new QLabel(step2), "lblXInchMM", &C::lblXInchMM), 1, 1);
    sides(1, "optXPos", &C::optXPos, "optXNeg", &C::optXNeg);
    limits->addWidget(Bind(new SelectAllLineEdit(step2), "txtYAxisMax", &C::txtYAxisMax), 2, 0);
    limits->addWidget(Bind(new QLabel(step2), "lblYInchMM", &C::lblYInchMM), 2, 1);
    sides(2, "OptYPos", &C::OptYPos, "optYNeg", &C::optYNeg);
    limits->addWidget(Bind(new SelectAllLineEdit(step2), "txtZAxisMax", &C::txtZAxisMax), 3, 0);
    limits->addWidget(Bind(new QLabel(step2), "lblZInchMM", &C::lblZInchMM), 3, 1);
    // Alone in its group, so choosing a mode or a direction cannot clear it.
    auto* topSurface = Bind(new QRadioButton(step2), "Option1", &C::Option1);
    (new QButtonGroup(this))->addButton(topSurface);
    limits->addWidget(topSurface, 3, 2, 1, 2);
    limits->addWidget(Bind(new SelectAllLineEdit(step2), "txtZAxisBelowSurface", &C::txtZAxisBelowSurface), 4, 0);
    limits->addWidget(Bind(new QLabel(step2), "lblZBelowInchMM", &C::lblZBelowInchMM), 4, 1, 1, 3);
    limits->setRowStretch(5, 1);
    step2Layout->addLayout(limits);
    layout->addWidget(step2);

    // Speeds.
    auto* speeds = new QGridLayout;
    const auto speedRow = [&](int row, const char* caption, const char* name, FindEdgesControl C::*control) {
        speeds->addWidget(new QLabel(caption, this), row, 0);
        speeds->addWidget(Bind(new SelectAllLineEdit(this), name, control), row, 1);
        speeds->addWidget(new QLabel("Inches/Minute", this), row, 2);
    };
    speedRow(0, "Tool Contact Speed", "txtContactSpeed", &C::txtContactSpeed);
    speedRow(1, "Tool Move Away Speed", "txtMoveAwaySpeed", &C::txtMoveAwaySpeed);
    auto* quick = Bind(new QCheckBox(this), "chkQuickScan", &C::chkQuickScan);
    speeds->addWidget(quick, 2, 0, 1, 3);
    layout->addLayout(speeds);

    // Calibration.
    auto* calibration = Bind(new QGroupBox(this), "frmCalibration", &C::frmCalibration);
    auto* calibrationLayout = new QGridLayout(calibration);
    const auto known = [&](int row, const char* caption, const char* name, FindEdgesControl C::*control) {
        calibrationLayout->addWidget(new QLabel(caption, calibration), row, 0);
        calibrationLayout->addWidget(Bind(new SelectAllLineEdit(calibration), name, control), row, 1);
    };
    known(0, "Width of Rectangle:", "txtCalibrationRectWidth", &C::txtCalibrationRectWidth);
    known(1, "Height or Rectangle:", "txtCalibrationRectHeight", &C::txtCalibrationRectHeight);
    known(2, "Diameter of Circle:", "txtCalibrationDiameter", &C::txtCalibrationDiameter);
    layout->addWidget(calibration);

    // Commands.
    auto* buttons = new QHBoxLayout;
    findEdge_ = Bind(new QPushButton(this), "cmdFindEdge", &C::cmdFindEdge);
    auto* calibrate = Bind(new QPushButton(this), "cmdCalibrate", &C::cmdCalibrate);
    auto* jog = Bind(new QPushButton(this), "cmdJog", &C::cmdJog);
    exit_ = Bind(new QPushButton(this), "cmdExit", &C::cmdExit);
    for (QPushButton* b : {findEdge_, calibrate, jog, exit_}) {
        // Otherwise Qt would make the focused button the dialog's default; here KeyPress decides
        // what Enter does.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    // textEdited fires for typing but not for setText, so a refresh by Changed does not come back
    // through this handler and no showing_ test is needed. The control pointer is copied into the
    // lambda because b refers to an element of the table only during the loop.
    for (const Bound& b : bound_) {
        if (auto* edit = qobject_cast<QLineEdit*>(b.widget)) {
            const auto control = b.control;
            connect(edit, &QLineEdit::textEdited, this, [this, control, edit](const QString& t) {
                if (!model_) return;
                (model_->c.*control).text = ToWindows1252(t);
                // For this field the model is told after each edit; for the other fields the text
                // is just stored until a handler reads it.
                if (edit->objectName() == "txtInputNumber") model_->txtInputNumber_Change();
            });
        }
    }
    // clicked, unlike toggled, is not sent by setChecked, so refreshes do not reach this handler.
    // The value is stored before the call so that the model sees the new state.
    connect(quick, &QCheckBox::clicked, this, [this](bool on) {
        if (!model_) return;
        model_->c.chkQuickScan.value = on;
        model_->chkQuickScan_Click();
    });
    connect(findEdge_, &QPushButton::clicked, this, [this] {
        if (model_) model_->cmdFindEdge_Click();
    });
    connect(calibrate, &QPushButton::clicked, this, [this] {
        if (model_) model_->cmdCalibrate_Click();
    });
    connect(jog, &QPushButton::clicked, this, [this] {
        if (model_) model_->cmdJog_Click();
    });
    connect(exit_, &QPushButton::clicked, this, [this] {
        if (model_) model_->cmdExit_Click();
    });
    timer_.setInterval(kProbeTestIntervalMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // The flag is tested again at each tick, because the model can clear it without calling
        // Changed, which is what stops the timer.
        if (model_ && model_->c.TmrTextDetector.enabled) model_->TmrTextDetector_Timer();
    });
    // The window sees every key before its controls do.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

// Fills the widgets before exec shows them, then blocks until the dialog closes, so the window
// object must outlive this call. Changed may have started the timer, so it is stopped before
// model_ is cleared.
void FindEdgesDialog::ShowModal(FindEdgesWindow& window) {
    model_ = &window;
    Changed();
    const ArrowWhileModal arrow;
    exec();
    timer_.stop();
    model_ = nullptr;
}

void FindEdgesDialog::Changed() {
    if (!model_) return;
    const FindEdgesControls& c = model_->c;
    showing_ = true;
    for (const Bound& b : bound_) {
        const FindEdgesControl& ctl = c.*b.control;
        const QString text = FromWindows1252(ctl.text);
        b.widget->setEnabled(ctl.enabled);
        b.widget->setVisible(ctl.visible);
        if (auto* edit = qobject_cast<QLineEdit*>(b.widget)) {
            // setText moves the cursor to the end, so equal text is left alone; a refresh in the
            // middle of typing then keeps the cursor in place.
            if (edit->text() != text) edit->setText(text);
        } else if (auto* button = qobject_cast<QAbstractButton*>(b.widget)) {
            button->setText(text);
            // Qt ignores setChecked(false) on the checked button of an exclusive group. The old
            // choice goes off when the loop sets the new one.
            if (button->isCheckable()) button->setChecked(ctl.value);
        } else if (auto* label = qobject_cast<QLabel*>(b.widget)) {
            label->setText(text);
        } else if (auto* box = qobject_cast<QGroupBox*>(b.widget)) {
            box->setTitle(text);
            Embolden(box, ctl.bold);
        }
    }
    // The pointer stands beside the probe-test instruction that is due.
    step1_->removeWidget(pointer_);
    step1_->addWidget(pointer_, c.lblPointerTop >= kPointerTapRowTop ? 2 : 0, 2);
    // Starting a running timer begins its interval anew, so frequent refreshes could hold back the
    // tick; hence the isActive test.
    if (c.TmrTextDetector.enabled && !timer_.isActive()) timer_.start();
    if (!c.TmrTextDetector.enabled) timer_.stop();
    showing_ = false;
}

// Ends exec in ShowModal. done does not pass through reject, so the Busy test there does not apply
// to this path.
void FindEdgesDialog::Close() { done(QDialog::Accepted); }

// QDialog routes its close box here too, and ignores the close if the dialog is still visible
// afterwards.
void FindEdgesDialog::reject() {
    // A search runs inside this window's handlers: the window stays until it
    // has ended, and closing it stops the search as a key does.
    if (model_ && model_->Busy) {
        // 27 is the Escape character. It needs a variable because Form_KeyPress can change the
        // code it is given.
        int16_t key = 27;
        model_->Form_KeyPress(key);
        return;
    }
    QDialog::reject();
}

// Returning true drops the event before the watched widget sees it.
bool FindEdgesDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && model_) return KeyPress(static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

bool FindEdgesDialog::KeyPress(QKeyEvent* key) {
    FindEdgesWindow& m = *model_;
    const QString text = key->text();
    // Only a key that produces exactly one character gets a code: typing 5 gives 53, while an
    // arrow key has empty text and gives 0.
    int16_t ascii = text.size() == 1 ? static_cast<int16_t>(text.at(0).unicode() & 0xFF) : 0;
    if (m.Busy) {
        // Any key stops the search, whatever it is.
        m.Form_KeyPress(ascii);
        return true;
    }
    // Enter is the Find Edge button, Esc the Exit button.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // The key is consumed even when the button is disabled, so that QDialog does not act on
        // Enter itself. Esc below works the same way.
        if (findEdge_->isEnabled()) findEdge_->click();
        return true;
    }
    if (key->key() == Qt::Key_Escape) {
        if (exit_->isEnabled()) exit_->click();
        return true;
    }
    // Keys that type nothing (arrows, Tab, Delete) go their own way.
    if (ascii == 0) return false;
    // The model can set the code to 0 to swallow the key. With any other result the widget
    // receives the original event, so changing the code to another character does not change what
    // is typed.
    m.Form_KeyPress(ascii);
    return ascii == 0;
}

}  // namespace qv
