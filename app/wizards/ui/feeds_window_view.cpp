/*
 * Builds the cutting speed and feed form and keeps it in step with a CuttingSpeedWindow, which
 * does the computing. A list choice, mill click or compute click runs in three steps: Take copies
 * the typed numbers into the model, the model acts, and Refresh writes the model back into the
 * widgets. Text typed in the editable lists and the unit choice go to the model directly, without
 * a Refresh. refreshing_ is set while Refresh writes, so that the signals it causes don't come
 * back as operator input.
 */
#include "app/wizards/ui/feeds_window_view.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/ui/select_all_line_edit.h"
#include "app/wizards/feeds_window.h"

namespace qv {

namespace {

using List = CuttingSpeedWindow::List;

// Entry i belongs to the list whose CuttingSpeedWindow::List value is i, as in kListCaptions and
// lists_, so all of them must keep one order.
const char* const kListNames[] = {"cmbMaterialCategory", "cmbMaterial", "cmbMaterialCondition", "cmbHardness",
                                  "cmbToolMaterial"};
const char* const kListCaptions[] = {"Material  Category :", "Material :", "Material Condition :",
                                     "Brinell Hardness :", "Tool Material :"};

QLabel* Note(const char* text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

FeedsWindowView::FeedsWindowView() : QWidget(nullptr, Qt::Window) {
    setObjectName("frmCuttingSpeed");
    setWindowTitle(kCuttingSpeedCaption);
    auto* grid = new QGridLayout;
    // The next free grid row. Each block below advances it, so the order of the blocks is the
    // order on screen.
    int row = 0;
    for (int i = 0; i < 5; ++i) {
        listLabels_[i] = new QLabel(kListCaptions[i]);
        lists_[i] = new QComboBox;
        lists_[i]->setObjectName(kListNames[i]);
        // The category and the material boxes take typed text too.
        lists_[i]->setEditable(i < 2);
        lists_[i]->setMinimumWidth(260);
        grid->addWidget(listLabels_[i], row, 0);
        grid->addWidget(lists_[i], row++, 1, 1, 2);
        const auto list = static_cast<List>(i);
        // activated fires for a pick by the operator, even of the item already shown, and not for
        // setCurrentIndex.
        connect(lists_[i], &QComboBox::activated, this, [this, list](int index) {
            if (refreshing_ || !model_) return;
            // Typing has already been taken through textEdited; text put in by setText emits no
            // such signal and is picked up here, before Refresh sets the boxes from the model.
            Take();
            model_->Choose(list, index);
            Refresh();
        });
        if (i < 2)
            connect(lists_[i], &QComboBox::editTextChanged, this, [this, list](const QString& text) {
                // No Refresh here: it would clear and refill the box while the operator is typing.
                // The guard matters because Refresh itself changes this text.
                if (!refreshing_ && model_) model_->ListOf(list).text = text.toStdString();
            });
    }
    // The material editor is not part of the program: these stay disabled.
    auto* editorRow = new QHBoxLayout;
    const char* editorNames[] = {"cmdAdd", "cmdChange", "cmdDelete"};
    const char* editorCaptions[] = {"&Add New", "&Change", "&Delete"};
    for (int i = 0; i < 3; ++i) {
        editorButtons_[i] = new QPushButton(editorCaptions[i]);
        editorButtons_[i]->setObjectName(editorNames[i]);
        editorButtons_[i]->setEnabled(false);
        editorRow->addWidget(editorButtons_[i]);
    }
    grid->addLayout(editorRow, row++, 1, 1, 2);

    const auto text = [this](const char* name) {
        auto* box = new SelectAllLineEdit;
        box->setObjectName(name);
        // textEdited fires for typing only, so the setText calls in Refresh don't lead back to
        // Take.
        connect(box, &QLineEdit::textEdited, this, [this] { Take(); });
        return box;
    };
    // Shares row by reference with the rows placed by hand. A null unit leaves the third column
    // empty.
    const auto addRow = [&](const char* caption, QWidget* value, const char* unit) {
        grid->addWidget(new QLabel(caption), row, 0);
        grid->addWidget(value, row, 1);
        if (unit) grid->addWidget(new QLabel(unit), row, 2);
        ++row;
    };
    lblRecommendedSpeed_ = new QLabel;
    lblRecommendedSpeed_->setObjectName("lblRecommendedSpeed");
    addRow("Recommended Cutting Speed :", lblRecommendedSpeed_, "Cutting Feet Per Minute");
    txtCuttingSpeed_ = text("txtCuttingSpeed");
    addRow("Actual Cutting Speed :", txtCuttingSpeed_, "Cutting Feet Per Minute");

    auto* frame3 = new QGroupBox("Type of Mill");
    auto* millBox = new QHBoxLayout(frame3);
    // The group makes the three buttons exclusive; it shows nothing itself and isn't part of the
    // layout.
    auto* millGroup = new QButtonGroup(this);
    const char* millNames[] = {"optEndMill", "optFaceMill", "optSlotMill"};
    const char* millCaptions[] = {"End Mill", "Face Mill", "Slit or Slot Mill"};
    const MillType millTypes[] = {MillType::End, MillType::Face, MillType::Slot};
    for (int i = 0; i < 3; ++i) {
        mills_[i] = new QRadioButton(millCaptions[i]);
        mills_[i]->setObjectName(millNames[i]);
        millGroup->addButton(mills_[i]);
        millBox->addWidget(mills_[i]);
        const MillType type = millTypes[i];
        connect(mills_[i], &QRadioButton::clicked, this, [this, type] {
            if (refreshing_ || !model_) return;
            Take();
            model_->SelectMill(type);
            Refresh();
        });
    }
    grid->addWidget(frame3, row++, 0, 1, 3);
    txtNumberOfTeeth_ = text("txtNumberOfTeeth");
    addRow("Number of Teeth in Cutter :", txtNumberOfTeeth_, nullptr);
    txtBitDiameter_ = text("txtBitDiameter");
    // A widget of their own keeps the two unit buttons in one grid cell and makes them one
    // exclusive pair.
    auto* units = new QWidget;
    auto* unitBox = new QHBoxLayout(units);
    unitBox->setContentsMargins(0, 0, 0, 0);
    optInches_ = new QRadioButton("Inches");
    optInches_->setObjectName("optInches");
    optMillimeters_ = new QRadioButton("Millimeters");
    optMillimeters_->setObjectName("optMillimeters");
    unitBox->addWidget(optInches_);
    unitBox->addWidget(optMillimeters_);
    grid->addWidget(new QLabel("Cutting Diameter :"), row, 0);
    grid->addWidget(txtBitDiameter_, row, 1);
    grid->addWidget(units, row++, 2);
    // One connection covers both buttons: choosing inches unchecks millimeters, which arrives here
    // as on = false.
    connect(optMillimeters_, &QRadioButton::toggled, this, [this](bool on) {
        if (!refreshing_ && model_) model_->SelectMillimeters(on);
    });

    auto* heading = new QLabel("Computed Results:");
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    grid->addWidget(heading, row++, 0);
    lblSpindleSpeed_ = new QLabel;
    lblSpindleSpeed_->setObjectName("lblSpindleSpeed");
    addRow("Recommended Spindle Speed (RPM) :", lblSpindleSpeed_, nullptr);
    txtSpindleSpeed_ = text("txtSpindleSpeed");
    addRow("Actual Spindle Speed (RPM) :", txtSpindleSpeed_, nullptr);
    lblFeedRateInchesPerTooth_ = new QLabel;
    lblFeedRateInchesPerTooth_->setObjectName("lblFeedRateInchesPerTooth");
    addRow("Feed Rate (Inches Per Tooth) :", lblFeedRateInchesPerTooth_, nullptr);
    lblFeedRate_ = new QLabel;
    lblFeedRate_->setObjectName("lblFeedRate");
    addRow("Feed Rate (Inches Per Minute) :", lblFeedRate_, nullptr);

    auto* notes = new QVBoxLayout;
    notes->addWidget(Note("These Speeds/Feeds are suggestions only.  Always reference the Machinery's Handbook or "
                          "other published Materials.  Actual applications may vary."));
    notes->addWidget(Note("For End Milling, data is based on a 3-tooth, 20 degree helix angle tool with a diameter "
                          "of 1.0 inch, an axial depth of cut of 0.2 inch, and a radial depth of cut of 1 inch "
                          "(full slot)."));
    notes->addWidget(Note("For Face Milling, data is based on a 10-tooth, 8-inch diameter face mill, operating with "
                          "a 15 degree lead angle, 3/64 inch nose radus, axial depth of cut = 0.1 inch, and radial "
                          "depth (width) of cut = 6 inches."));
    notes->addWidget(Note("For Slit or Slot Milling, data is based on an 8-tooth, 10 degree helix angle tool with a "
                          "cutter width of 0.4 inch, diameter D of 4.0 inches, and a depth of cut 0.6 inch."));

    auto* buttons = new QHBoxLayout;
    auto* exit = new QPushButton("E&xit");
    exit->setObjectName("Command2");
    cmdComputeSpeed_ = new QPushButton("Compute &Speed");
    cmdComputeSpeed_->setObjectName("cmdComputeSpeed");
    cmdComputeFeed_ = new QPushButton("Compute &Feed");
    cmdComputeFeed_->setObjectName("cmdComputeFeed");
    buttons->addWidget(exit);
    buttons->addWidget(cmdComputeSpeed_);
    buttons->addWidget(cmdComputeFeed_);
    // close() leads to closeEvent, so Exit and the title bar's close box both unload the model.
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdComputeSpeed_, &QPushButton::clicked, this, [this] {
        if (!model_) return;
        Take();
        model_->cmdComputeSpeed_Click();
        Refresh();
    });
    connect(cmdComputeFeed_, &QPushButton::clicked, this, [this] {
        if (!model_) return;
        Take();
        model_->cmdComputeFeed_Click();
        Refresh();
    });

    // The widgets above were mostly created without a parent; attaching their layouts to this
    // window gives them one.
    auto* top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addLayout(notes);
    top->addLayout(buttons);
}

// May be called again with the same or another model: the pointer is replaced before Refresh reads
// it, and a window already open is brought to the front.
void FeedsWindowView::Show(CuttingSpeedWindow& window) {
    model_ = &window;
    Refresh();
    show();
    raise();
    activateWindow();
}

// Covers only the four number boxes; list texts, mill and unit reach the model through their own
// signals. The text goes over unparsed, so empty or non-numeric input is left for the model to
// deal with.
void FeedsWindowView::Take() {
    if (!model_) return;
    model_->txtCuttingSpeed = txtCuttingSpeed_->text().toStdString();
    model_->txtNumberOfTeeth = txtNumberOfTeeth_->text().toStdString();
    model_->txtBitDiameter = txtBitDiameter_->text().toStdString();
    model_->txtSpindleSpeed = txtSpindleSpeed_->text().toStdString();
}

void FeedsWindowView::Refresh() {
    if (!model_) return;
    // Must be set before the first clear(): emptying an editable box emits editTextChanged, which
    // would write an empty text over the l.text needed a few lines later.
    refreshing_ = true;
    for (int i = 0; i < 5; ++i) {
        const FeedsList& l = model_->ListOf(static_cast<List>(i));
        QComboBox* box = lists_[i];
        box->clear();
        for (const std::string& item : l.items) box->addItem(Q(item));
        // Needed even for an index of -1, because the first addItem on an empty box selects item 0
        // by itself.
        box->setCurrentIndex(l.index);
        // Has to follow setCurrentIndex, which puts the item's own text in the edit field. Typed
        // text that matches no item is thus kept: with index -1 and text 17 the box still shows
        // 17.
        if (box->isEditable()) box->setEditText(Q(l.text));
        box->setEnabled(l.enabled);
        listLabels_[i]->setEnabled(l.enabled);
    }
    lblRecommendedSpeed_->setText(Q(model_->lblRecommendedSpeed));
    lblFeedRateInchesPerTooth_->setText(Q(model_->lblFeedRateInchesPerTooth));
    lblSpindleSpeed_->setText(Q(model_->lblSpindleSpeed));
    lblFeedRate_->setText(Q(model_->lblFeedRate));
    const auto setText = [](QLineEdit* box, const std::string& text) {
        // An equal text is left alone, since setText would move the cursor to the end and drop the
        // undo history.
        if (box->text() != Q(text)) box->setText(Q(text));
    };
    setText(txtCuttingSpeed_, model_->txtCuttingSpeed);
    setText(txtNumberOfTeeth_, model_->txtNumberOfTeeth);
    setText(txtBitDiameter_, model_->txtBitDiameter);
    setText(txtSpindleSpeed_, model_->txtSpindleSpeed);
    // Same order as millTypes in the constructor, so types[i] belongs to mills_[i].
    const MillType types[] = {MillType::End, MillType::Face, MillType::Slot};
    // In an exclusive group the checked button can't be unchecked directly; checking the matching
    // one unchecks the other.
    for (int i = 0; i < 3; ++i) mills_[i]->setChecked(model_->mill == types[i]);
    (model_->optMillimeters ? optMillimeters_ : optInches_)->setChecked(true);
    refreshing_ = false;
}

void FeedsWindowView::closeEvent(QCloseEvent* event) {
    // Unload has no say in the close: the event is accepted whatever the model does.
    if (model_) model_->Unload();
    event->accept();
}

}  // namespace qv
