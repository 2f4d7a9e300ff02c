#include "app/manual/ui/qb710_jog_dialog.h"

#include <QApplication>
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
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QVBoxLayout>
#include <functional>

#include "app/manual/held_input.h"
#include "app/manual/jog_keys.h"
#include "app/manual/jog_motion.h"
#include "app/manual/jog_taps.h"
#include "app/manual/qb710_jog_window.h"
#include "app/manual/state.h"
#include "app/manual/ui/arrow_button.h"
#include "app/ui/qt_keys.h"
#include "platform/keys.h"

namespace qv {

namespace {

Qb710JogWindow& W() { return gManual.qb710Jog; }

QString Q(const std::string& s) { return QString::fromStdString(s); }

const char kAxes[] = {'X', 'X', 'Y', 'Y', 'Z', 'Z', 'A', 'A'};
const char kSigns[] = {'-', '+', '-', '+', '-', '+', '-', '+'};
const char* const kArrowNames[] = {"Xminus", "Xplus", "Yminus", "Yplus", "Zminus", "Zplus", "Aminus", "Aplus"};
const Qt::ArrowType kArrowTypes[] = {Qt::LeftArrow, Qt::RightArrow, Qt::DownArrow, Qt::UpArrow,
                                     Qt::DownArrow, Qt::UpArrow,    Qt::LeftArrow, Qt::RightArrow};
const char* const kDistanceCaptions[] = {"", "0.100", "0.050", "0.010", "0.005", "0.0025", "0.001"};

QLineEdit* NumberBox(const QString& name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9.]*"), box));
    box->setMaximumWidth(80);
    return box;
}

}  // namespace

Qb710JogDialog::Qb710JogDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("qb710Jog");
    setWindowTitle("Jog");
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* top = new QVBoxLayout(this);

    auto* jogControls = new QGroupBox("Jog Controls:", this);
    auto* arrows = new QGridLayout(jogControls);
    for (int i = 0; i < 8; ++i) {
        const char axis = kAxes[i], sign = kSigns[i];
        arrows_[i] = new ArrowButton(kArrowNames[i], kArrowTypes[i], QString("%1%2").arg(axis).arg(sign), jogControls);
        arrows->addWidget(arrows_[i], 0, i);
        arrows_[i]->SetOnPress([this, axis, sign](int button) {
            Forward([=] { ArrowMouseDown(axis, sign, button); });
        });
    }
    top->addWidget(jogControls);

    auto* distance = new QGroupBox("Jog Distance:", this);
    auto* dl = new QGridLayout(distance);
    optFreeForm_ = new QRadioButton("F&ree Form", distance);
    optFreeForm_->setObjectName("optFreeForm");
    connect(optFreeForm_, &QRadioButton::clicked, this, [this] { Forward([] { SelectJogDistance(0); }); });
    dl->addWidget(optFreeForm_, 0, 0, 1, 2);
    for (int i = 1; i <= 6; ++i) {
        optMM_[i] = new QRadioButton(kDistanceCaptions[i], distance);
        optMM_[i]->setObjectName(QString("optMM%1").arg(i));
        txtMeasuredMove_[i] = NumberBox(QString("txtMeasuredMove%1").arg(i), distance);
        connect(optMM_[i], &QRadioButton::clicked, this, [this, i] { Forward([i] { SelectJogDistance(i); }); });
        connect(txtMeasuredMove_[i], &QLineEdit::textEdited, this, [this, i](const QString& t) {
            Forward([i, t] {
                W().txtMeasuredMove[i] = t.toStdString();
                JogDistanceBoxUsed(i);
            });
        });
        dl->addWidget(optMM_[i], i, 0);
        dl->addWidget(txtMeasuredMove_[i], i, 1);
    }
    top->addWidget(distance);

    auto* speed = new QGroupBox("Jog Speed:", this);
    auto* sl = new QHBoxLayout(speed);
    optFeed_ = new QRadioButton("&Feed", speed);
    optFeed_->setObjectName("optM2P_Feed");
    optRapid_ = new QRadioButton("&Rapid", speed);
    optRapid_->setObjectName("optMaxSpeed");
    txtFeed_ = NumberBox("txtM2P_feedrate", speed);
    connect(optFeed_, &QRadioButton::clicked, this, [this] { Forward([] { SelectJogSpeed(true); }); });
    connect(optRapid_, &QRadioButton::clicked, this, [this] { Forward([] { SelectJogSpeed(false); }); });
    connect(txtFeed_, &QLineEdit::textEdited, this,
            [this](const QString& t) { Forward([t] { W().txtM2P_feedrate = t.toStdString(); }); });
    sl->addWidget(optFeed_);
    sl->addWidget(optRapid_);
    sl->addWidget(txtFeed_);
    sl->addWidget(new QLabel("IPM", speed));
    top->addWidget(speed);

    auto* aAxis = new QGroupBox(" A-Axis", this);
    auto* al = new QGridLayout(aAxis);
    txtADistance_ = NumberBox("txtAAxisMeasuredMove", aAxis);
    txtARpm_ = NumberBox("txtAAxisRPM", aAxis);
    chkAFreeForm_ = new QCheckBox("A-Axis Free Form", aAxis);
    chkAFreeForm_->setObjectName("chkAAxisFreeForm");
    connect(txtADistance_, &QLineEdit::textEdited, this,
            [this](const QString& t) { Forward([t] { W().txtAAxisMeasuredMove = t.toStdString(); }); });
    connect(txtARpm_, &QLineEdit::textEdited, this,
            [this](const QString& t) { Forward([t] { W().txtAAxisRPM = t.toStdString(); }); });
    connect(chkAFreeForm_, &QCheckBox::clicked, this, [this](bool on) {
        Forward([on] {
            W().chkAAxisFreeForm = on ? 1 : 0;
            JogAAxisFreeForm_Click();
        });
    });
    al->addWidget(new QLabel("A-axis rotation: ", aAxis), 0, 0);
    al->addWidget(txtADistance_, 0, 1);
    al->addWidget(new QLabel("degrees", aAxis), 0, 2);
    al->addWidget(new QLabel("A-axis speed: ", aAxis), 1, 0);
    al->addWidget(txtARpm_, 1, 1);
    al->addWidget(new QLabel("RPM", aAxis), 1, 2);
    al->addWidget(chkAFreeForm_, 2, 0, 1, 3);
    top->addWidget(aAxis);

    for (const char* hint : {"Press axis letter (X,Y,Z,A) to zero it.", "Press T to set tool length relative to Tool #1.",
                             "Press <Alt> Z to set Z-Absolute Tool Chg Pos.", "Press L to Log (X, Y) position."})
        top->addWidget(new QLabel(hint, this));

    auto* actions = new QHBoxLayout;
    auto button = [&](const char* name, const QString& caption, std::function<void()> action) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, action] { Forward(action); });
        actions->addWidget(b);
        return b;
    };
    cmdExit_ = button("cmdExit", "E&xit", [] { Qb710JogExit_Click(); });
    button("cmdHelp", "&Help", [] { Qb710JogHelp_Click(); })->setToolTip("Click here for QB710 jogging help");
    cmdSpindle_ = button("cmdSpindle", "&Spindle On", [this] {
        JogSpindle_Click();
        setFocus();
    });
    cmdCoolant_ = button("cmdCoolant", "&Coolant On", [this] {
        JogCoolant_Click();
        setFocus();
    });
    top->addLayout(actions);
    auto* machine = new QHBoxLayout;
    actions = machine;
    button("cmdInitAsStart", "Init As Start", [] { JogInitAsStart_Click(); });
    button("cmdReturnToStart", "Return To Start", [] { JogReturnToStart_Click(); });
    cmdZToolChg_ = button("cmdZToolChgPos", "Z to Tool Change Pos", [] { JogZToolChgPos_Click(); });
    top->addLayout(machine);

    qApp->installEventFilter(this);
}

Qb710JogDialog::~Qb710JogDialog() { qApp->removeEventFilter(this); }

void Qb710JogDialog::Run() {
    if (!LoadQb710Jog()) return;
    Sync();
    PlaceBesideReadout();
    exec();
}

// Just left of the main window's position read-out, centred vertically.
void Qb710JogDialog::PlaceBesideReadout() {
    QWidget* main = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    const auto* caption = main != nullptr ? main->findChild<QWidget*>("Label1") : nullptr;
    if (caption == nullptr || main->screen() == nullptr) return;
    adjustSize();
    const WindowPlace place = Qb710JogPlace(main->frameGeometry().left(), caption->mapTo(main, QPoint(0, 0)).x(),
                                            frameGeometry().width(), frameGeometry().height(),
                                            main->screen()->geometry().height());
    move(place.left, place.top);
}

ArrowButton* Qb710JogDialog::Arrow(char axis, char sign) const {
    for (int i = 0; i < 8; ++i)
        if (kAxes[i] == axis && kSigns[i] == sign) return arrows_[i];
    return nullptr;
}

void Qb710JogDialog::Forward(const std::function<void()>& action) {
    action();
    Sync();
}

void Qb710JogDialog::Sync() {
    const Qb710JogWindow& w = W();
    if (!w.Loaded) {
        if (isVisible()) done(0);
        return;
    }
    // The arrows stand where the moving element makes them point.
    auto* grid = static_cast<QGridLayout*>(arrows_[0]->parentWidget()->layout());
    const int row[] = {1, 1, w.YArrowsSwapped ? 0 : 2, w.YArrowsSwapped ? 2 : 0, w.ZArrowsSwapped ? 0 : 2,
                       w.ZArrowsSwapped ? 2 : 0, 1, 1};
    const int col[] = {w.XArrowsSwapped ? 2 : 0, w.XArrowsSwapped ? 0 : 2, 1, 1, 3, 3, 4, 5};
    for (int i = 0; i < 8; ++i) {
        // The arrows stay enabled on the screen while a jog runs: a disabled
        // button would not receive the release that ends the jog. The logic
        // refuses a second jog itself.
        grid->addWidget(arrows_[i], row[i], col[i]);
    }
    optFreeForm_->setChecked(w.optFreeForm != 0);
    const bool anyOption = w.optFreeForm != 0 || [&] {
        for (int i = 1; i <= 6; ++i)
            if (w.optMM[i]) return true;
        return false;
    }();
    // A group with nothing selected: Qt keeps one checked unless the group lets go.
    optFreeForm_->setAutoExclusive(anyOption);
    for (int i = 1; i <= 6; ++i) {
        optMM_[i]->setAutoExclusive(anyOption);
        optMM_[i]->setChecked(w.optMM[i] != 0);
        if (txtMeasuredMove_[i]->text().toStdString() != w.txtMeasuredMove[i])
            txtMeasuredMove_[i]->setText(Q(w.txtMeasuredMove[i]));
    }
    optFeed_->setChecked(w.optM2P_Feed != 0);
    optRapid_->setChecked(w.optMaxSpeed != 0);
    if (txtFeed_->text().toStdString() != w.txtM2P_feedrate) txtFeed_->setText(Q(w.txtM2P_feedrate));
    if (txtADistance_->text().toStdString() != w.txtAAxisMeasuredMove)
        txtADistance_->setText(Q(w.txtAAxisMeasuredMove));
    if (txtARpm_->text().toStdString() != w.txtAAxisRPM) txtARpm_->setText(Q(w.txtAAxisRPM));
    txtADistance_->setEnabled(w.AAxisDistanceEnabled);
    chkAFreeForm_->setChecked(w.chkAAxisFreeForm != 0);
    cmdExit_->setEnabled(w.cmdExitEnabled);
    cmdSpindle_->setEnabled(w.cmdSpindleEnabled);
    cmdSpindle_->setText(Q(w.cmdSpindleCaption));
    cmdCoolant_->setText(Q(w.cmdCoolantCaption));
    cmdZToolChg_->setVisible(w.cmdZToolChgPosVisible);
}

bool Qb710JogDialog::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this) return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        // The window system hands a key to the control that has the focus (to
        // the window when none has it), and Qt offers a key that control
        // ignores to each of its parents in turn. Take it once, where it came
        // in. (A jog runs inside the press, and the keys let in meanwhile
        // come and go before this press goes on up to the parents: the
        // receiver, not a record of the last key seen, tells them apart.)
        if (widget != KeyReceiverOf(this)) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // The keypad gives its own key codes, which the jog keys and the
        // speed keys (keypad - and +) are.
        const int code = JogVirtualKeyOf(*key);
        RecordKeyEvent(*key, code);
        if (event->type() != QEvent::KeyPress) return false;
        const int shift = ShiftStateOf(key->modifiers());
        // A box takes its number from the main keyboard's digits, "." and
        // Backspace: there they type, even when one is a jog key, which
        // jogs again once the focus has left the box. The keypad is the
        // jog pad: a keypad jog key jogs and goes no further, or held in a
        // box it would type its digit with every repeat.
        const bool typed = qobject_cast<QLineEdit*>(widget) != nullptr && shift == 0 &&
                           !(key->modifiers() & Qt::KeypadModifier) && JogBoxAccepts(CharacterOf(*key));
        const bool repeat = IsKeyRepeat(*key);
        const uint64_t stamp = key->timestamp();
        Forward([=] { Qb710JogKeyDown(code, shift, typed, repeat, stamp); });
        return !typed && !JogKeyForCode(code).empty();
    }
    // A click anywhere in the window is something else the operator does.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        DropWaitingTaps();
    if (widget == txtFeed_ && event->type() == QEvent::MouseButtonPress) Forward([] { JogFeedBox_Click(); });
    if (widget == txtFeed_ && event->type() == QEvent::FocusOut) Forward([] { JogFeedBox_LostFocus(); });
    if (event->type() == QEvent::FocusIn)
        for (int i = 1; i <= 6; ++i)
            if (widget == txtMeasuredMove_[i]) Forward([i] { JogDistanceBoxUsed(i); });
    return false;
}

void Qb710JogDialog::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ActivationChange && !isActiveWindow()) ReleaseHeldKeysAndButtons();
    QDialog::changeEvent(e);
}

void Qb710JogDialog::closeEvent(QCloseEvent* e) {
    ReleaseHeldKeysAndButtons();
    if (!W().Loaded || CloseQb710Jog()) {
        e->accept();
        done(0);
        return;
    }
    e->ignore();
    Sync();
}

// Esc is a key like any other here (it stops the machine); only the close
// box, Exit and the window's own unloading close it.
void Qb710JogDialog::reject() {}

}  // namespace qv
