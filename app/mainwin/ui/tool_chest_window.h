/*
 * Declares the dialog that stands between the operator and a ToolChest. The chest is the only
 * store of the values: controls pass input to it, and the private Show brings them back in line
 * with it. The accessors give out the controls themselves, so that code outside the class can read
 * or operate them.
 */
#pragma once
// The window of the tool chest frmToolChest: shows a ToolChest's ten rows and
// image panel and calls its handlers.
#include <QDialog>

#include "app/mainwin/tool_chest.h"
#include "app/mainwin/view.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace qv {

class SelectAllLineEdit;

class ToolChestWindow : public QDialog, public ToolChestView {
public:
    explicit ToolChestWindow(QWidget* parent = nullptr);
    void ShowModal(ToolChest& chest) override;
    int LoadPicture1(const std::string& path) override;
    void ClearPicture1() override;

    // The row counts from 0 to kChestRows - 1 among the shown rows, and neither index is checked.
    SelectAllLineEdit* box(int row, ToolColumn column) const { return boxes_[row][static_cast<int>(column)]; }
    QCheckBox* used(int row) const { return used_[row]; }
    QRadioButton* defaultOption(int row) const { return default_[row]; }
    QRadioButton* selectedOption(int row) const { return selected_[row]; }
    QLabel* toolNumber(int row) const { return number_[row]; }
    QScrollBar* scrollBar() const { return scroll_; }
    QLabel* picture() const { return picture_; }
    QLabel* pictureName() const { return pictureName_; }
    QLabel* imageNumber() const { return imageNumber_; }
    QPushButton* acceptButton() const { return accept_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* associateButton() const { return associate_; }
    QPushButton* writeButton() const { return write_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Show();
    static void SetChecked(QButtonGroup* group, QRadioButton* button, bool on);

    // Not owned; null except while ShowModal runs, so each use outside it has to be guarded.
    ToolChest* model_ = nullptr;
    // True while Show fills the controls, when their signals must not be taken for input.
    bool showing_ = false;
    // The controls are children of the dialog, and Qt deletes them with it.
    SelectAllLineEdit* boxes_[kChestRows][5];
    QCheckBox* used_[kChestRows];
    QRadioButton* default_[kChestRows];
    QRadioButton* selected_[kChestRows];
    QLabel* number_[kChestRows];
    QButtonGroup* defaultGroup_;
    QButtonGroup* selectedGroup_;
    QScrollBar* scroll_;
    QLabel* picture_;
    QLabel* pictureName_;
    QLabel* imageNumber_;
    QPushButton* accept_;
    QPushButton* cancel_;
    QPushButton* associate_;
    QPushButton* write_;
};

}  // namespace qv
