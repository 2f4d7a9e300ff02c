#include "app/wizards/ui/bolt_circle_window_ui.h"

#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/display/ui/picture_box_widget.h"
#include <QLineEdit>
#include "app/ui/twips.h"
#include "app/ui/windows1252.h"
#include "app/wizards/ui/wizard_widgets.h"

namespace qv {
namespace {

constexpr int kDiagramWidth = 5175, kDiagramHeight = 4200;

}  // namespace

BoltCircleWindowUi::BoltCircleWindowUi(QWidget* parent) : QDialog(parent) {
    setObjectName("BoltCircle");
    setWindowTitle(kBoltCircleCaption);
    setModal(false);
    auto* layout = new QHBoxLayout(this);

    auto* inputs = new QVBoxLayout;
    inputs->addWidget(new QLabel("Input Values :"));
    auto* fields = new QGridLayout;
    holes_ = AddField(fields, 0, "txtNumberOfHoles", "Number of Bolt Holes");
    circle_ = AddField(fields, 1, "txtBoltCircleDiameter", "Bolt Circle Diameter");
    hole_ = AddField(fields, 2, "txtBoltHoleDiameter", "Hole Diameter");
    offset_ = AddField(fields, 3, "txtDegreesOffset", "Degrees Offset for Hole #1");
    x_ = AddField(fields, 4, "txtOrigX", "Center X Coordinate");
    y_ = AddField(fields, 5, "txtOrigY", "Center Y Coordinate");
    inputs->addLayout(fields);
    coordinates_ = new QCheckBox("Display Coordinates on Diagram ?");
    coordinates_->setObjectName("chkDisplayCoordinates");
    inputs->addWidget(coordinates_);
    auto* mode = new QGroupBox(" Coordinates ");
    auto* modeLayout = new QHBoxLayout(mode);
    absolute_ = new QRadioButton("Absolute");
    absolute_->setObjectName("optAbsolute");
    incremental_ = new QRadioButton("Incremental");
    incremental_->setObjectName("optIncremental");
    modeLayout->addWidget(absolute_);
    modeLayout->addWidget(incremental_);
    inputs->addWidget(mode);
    auto* output = new QGroupBox(" G-Code Output ");
    auto* outputLayout = new QGridLayout(output);
    cycle_ = new QComboBox;
    cycle_->setObjectName("lstCycleType");
    cycle_->setEditable(true);
    cycle_->setInsertPolicy(QComboBox::NoInsert);
    outputLayout->addWidget(cycle_, 0, 0, 1, 2);
    QLabel* unused = nullptr;
    finalDepth_ = AddField(outputLayout, 1, "txtcyclefinaldepth", "Final Depth:", &unused, false);
    incrDepth_ = AddField(outputLayout, 2, "txtcycleincrdepth", "Incr Depth:", &incrLabel_, false);
    dwell_ = AddField(outputLayout, 3, "txtcycledwell", "Dwell (sec):", &dwellLabel_, false);
    feed_ = AddField(outputLayout, 4, "txtcyclefeedrate", "Feed Rate:", &unused, false);
    inputs->addWidget(output);
    inputs->addStretch();
    layout->addLayout(inputs);

    picture_ = new PictureBoxWidget(QColor(255, 255, 255), this);
    picture_->setObjectName("Picture1");
    picture_->setFixedSize(Px(kDiagramWidth), Px(kDiagramHeight));
    picture_->SyncSize();
    picture_->canvas().Scale(0, 0, Twips(picture_->width()), Twips(picture_->height()));
    origin_ = new QLabel("(0, 0)", picture_);
    origin_->setObjectName("lblOrigin");
    origin_->move(Px(static_cast<int>(kBoltDiagramCentre)) + 4, Px(static_cast<int>(kBoltDiagramCentre)) + 4);
    for (size_t i = 0; i < labels_.size(); ++i) {
        labels_[i] = new QLabel(picture_);
        labels_[i]->setObjectName(QString("lblCoordinates%1").arg(i));
        labels_[i]->setAutoFillBackground(true);
        labels_[i]->hide();
    }
    layout->addWidget(picture_, 0, Qt::AlignTop);

    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel("Results :"));
    results_ = new QListWidget;
    results_->setObjectName("lstBoltHoleResults");
    results_->installEventFilter(this);
    right->addWidget(results_);
    auto* distances = new QGridLayout;
    distances->addWidget(new QLabel("Dist Btwn Hole Centers:"), 0, 0);
    centres_ = new QLabel;
    centres_->setObjectName("lblDistanceBetweenHoleCenters");
    distances->addWidget(centres_, 0, 1);
    distances->addWidget(new QLabel("Dist Btwn Hole Edges:"), 1, 0);
    edges_ = new QLabel;
    edges_->setObjectName("lblDistanceBetweenHoleEdges");
    distances->addWidget(edges_, 1, 1);
    right->addLayout(distances);
    gcode_ = new QPlainTextEdit;
    gcode_->setObjectName("txtGCode");
    gcode_->setLineWrapMode(QPlainTextEdit::NoWrap);
    right->addWidget(gcode_);
    auto* buttons = new QGridLayout;
    auto* compute = new QPushButton("&Compute");
    compute->setObjectName("cmdCompute");
    compute->setDefault(true);
    auto* clear = new QPushButton("C&lear Results");
    clear->setObjectName("cmdClear");
    auto* copy = new QPushButton("Copy &G-Code");
    copy->setObjectName("cmdCopyGCode");
    auto* paste = new QPushButton("Paste &G-Code");
    paste->setObjectName("cmdPasteGCode");
    auto* exitButton = new QPushButton("E&xit");
    exitButton->setObjectName("cmdCancel");
    buttons->addWidget(compute, 0, 0);
    buttons->addWidget(clear, 0, 1);
    buttons->addWidget(copy, 1, 0);
    buttons->addWidget(paste, 1, 1);
    buttons->addWidget(exitButton, 2, 1);
    right->addLayout(buttons);
    layout->addLayout(right);

    const auto field = [this](QLineEdit* box, std::string BoltCircleWindow::*member) {
        connect(box, &QLineEdit::textEdited, this, [this, member](const QString& t) {
            if (model_) model_->*member = ToWindows1252(t);
        });
    };
    field(holes_, &BoltCircleWindow::txtNumberOfHoles);
    field(circle_, &BoltCircleWindow::txtBoltCircleDiameter);
    field(hole_, &BoltCircleWindow::txtBoltHoleDiameter);
    field(offset_, &BoltCircleWindow::txtDegreesOffset);
    field(x_, &BoltCircleWindow::txtOrigX);
    field(y_, &BoltCircleWindow::txtOrigY);
    field(finalDepth_, &BoltCircleWindow::txtcyclefinaldepth);
    field(incrDepth_, &BoltCircleWindow::txtcycleincrdepth);
    field(dwell_, &BoltCircleWindow::txtcycledwell);
    field(feed_, &BoltCircleWindow::txtcyclefeedrate);
    connect(coordinates_, &QCheckBox::toggled, this, [this](bool on) {
        if (model_ && !showing_) model_->chkDisplayCoordinates = on;
    });
    connect(absolute_, &QRadioButton::toggled, this, [this](bool) {
        if (!model_ || showing_) return;
        model_->optAbsolute = absolute_->isChecked();
        model_->optIncremental = incremental_->isChecked();
    });
    connect(incremental_, &QRadioButton::toggled, this, [this](bool) {
        if (!model_ || showing_) return;
        model_->optAbsolute = absolute_->isChecked();
        model_->optIncremental = incremental_->isChecked();
    });
    connect(cycle_, &QComboBox::activated, this, [this](int index) {
        if (!model_) return;
        model_->lstCycleTypeIndex = index;
        model_->lstCycleTypeText = ToWindows1252(cycle_->itemText(index));
        model_->lstCycleType_Click();
    });
    connect(cycle_, &QComboBox::editTextChanged, this, [this](const QString& t) {
        if (model_ && !showing_) model_->lstCycleTypeText = ToWindows1252(t);
    });
    connect(results_, &QListWidget::itemClicked, this, [this] {
        if (!model_) return;
        model_->lstBoltHoleResultsIndex = results_->currentRow();
        model_->lstBoltHoleResults_Click();
        picture_->ShowChanges();
    });
    connect(gcode_, &QPlainTextEdit::textChanged, this, [this] {
        if (model_ && !showing_) model_->txtGCode = GCodeFromBox(gcode_->toPlainText());
    });
    connect(compute, &QPushButton::clicked, this, [this] {
        if (model_) model_->cmdCompute_Click();
    });
    connect(clear, &QPushButton::clicked, this, [this] {
        if (model_) model_->cmdClear_Click();
    });
    connect(copy, &QPushButton::clicked, this, [this] {
        if (model_) model_->cmdCopyGCode_Click();
    });
    connect(paste, &QPushButton::clicked, this, [this] {
        if (model_) model_->cmdPasteGCode_Click();
    });
    connect(exitButton, &QPushButton::clicked, this, [this] {
        if (model_) model_->cmdCancel_Click();
    });
}

void BoltCircleWindowUi::Show(BoltCircleWindow& window) {
    model_ = &window;
    Changed();
    show();
    raise();
    activateWindow();
}

void BoltCircleWindowUi::Changed() {
    if (!model_) return;
    const BoltCircleWindow& m = *model_;
    showing_ = true;
    ShowText(holes_, m.txtNumberOfHoles);
    ShowText(circle_, m.txtBoltCircleDiameter);
    ShowText(hole_, m.txtBoltHoleDiameter);
    ShowText(offset_, m.txtDegreesOffset);
    ShowText(x_, m.txtOrigX);
    ShowText(y_, m.txtOrigY);
    coordinates_->setChecked(m.chkDisplayCoordinates);
    absolute_->setChecked(m.optAbsolute);
    incremental_->setChecked(m.optIncremental);
    if (cycle_->count() != static_cast<int>(m.lstCycleTypeItems.size())) {
        cycle_->clear();
        for (const std::string& item : m.lstCycleTypeItems) cycle_->addItem(FromWindows1252(item));
    }
    if (cycle_->currentIndex() != m.lstCycleTypeIndex) cycle_->setCurrentIndex(m.lstCycleTypeIndex);
    if (ToWindows1252(cycle_->currentText()) != m.lstCycleTypeText)
        cycle_->setEditText(FromWindows1252(m.lstCycleTypeText));
    ShowText(finalDepth_, m.txtcyclefinaldepth);
    ShowText(incrDepth_, m.txtcycleincrdepth);
    ShowText(dwell_, m.txtcycledwell);
    ShowText(feed_, m.txtcyclefeedrate);
    incrDepth_->setEnabled(m.incrDepthEnabled);
    incrLabel_->setEnabled(m.incrDepthEnabled);
    dwell_->setEnabled(m.dwellEnabled);
    dwellLabel_->setEnabled(m.dwellEnabled);
    origin_->setText(FromWindows1252(m.lblOrigin));
    origin_->adjustSize();
    for (size_t i = 0; i < labels_.size(); ++i) {
        const BoltCoordinateLabel& l = m.lblCoordinates[i];
        if (l.visible) {
            labels_[i]->setText(FromWindows1252(l.caption));
            labels_[i]->adjustSize();
            labels_[i]->move(Px(static_cast<int>(l.left)), Px(static_cast<int>(l.top)));
        }
        labels_[i]->setVisible(l.visible);
    }
    QStringList entries;
    for (const std::string& e : m.lstBoltHoleResults) entries << FromWindows1252(e);
    QStringList shown;
    for (int i = 0; i < results_->count(); ++i) shown << results_->item(i)->text();
    if (shown != entries) {
        results_->clear();
        results_->addItems(entries);
    }
    if (results_->currentRow() != m.lstBoltHoleResultsIndex) results_->setCurrentRow(m.lstBoltHoleResultsIndex);
    centres_->setText(FromWindows1252(m.lblDistanceBetweenHoleCenters));
    edges_->setText(FromWindows1252(m.lblDistanceBetweenHoleEdges));
    ShowText(gcode_, m.txtGCode);
    picture_->ShowChanges();
    showing_ = false;
}

void BoltCircleWindowUi::Close() { close(); }

Canvas& BoltCircleWindowUi::Diagram() { return picture_->canvas(); }

bool BoltCircleWindowUi::event(QEvent* e) {
    if (e->type() == QEvent::WindowDeactivate) {
        // A message box of this window takes the activation for a moment;
        // coming back from it is not coming back from another window.
        QTimer::singleShot(0, this, [this] { toModal_ = QApplication::activeModalWidget() != nullptr; });
    } else if (e->type() == QEvent::WindowActivate) {
        if (model_ && !toModal_) model_->Form_Activate();
        toModal_ = false;
    }
    return QDialog::event(e);
}

void BoltCircleWindowUi::reject() {
    if (model_) model_->Form_Unload();
    model_ = nullptr;
    QDialog::reject();
}

bool BoltCircleWindowUi::eventFilter(QObject* watched, QEvent* e) {
    if (watched == results_ && e->type() == QEvent::KeyRelease && model_) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Delete) {
            model_->lstBoltHoleResultsIndex = results_->currentRow();
            model_->lstBoltHoleResults_KeyUp(46);
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

}  // namespace qv
