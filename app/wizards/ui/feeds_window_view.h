/*
 * Declares a top-level window that mirrors a model it doesn't own. Show has to come first, since
 * it supplies the model; before that Refresh and the signal handlers have no effect on one. Take
 * and Refresh are the two directions of the copy, and the accessors hand out the child widgets
 * themselves.
 */
#pragma once
// The window of frmCuttingSpeed: shows a CuttingSpeedWindow, forwards the
// operator's choices and clicks to it and shows it again afterwards. A
// window of its own, without an owner.
#include <QWidget>
#include <array>

#include "app/wizards/feeds_view.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace qv {

class SelectAllLineEdit;

class FeedsWindowView : public QWidget, public CuttingSpeedView {
public:
    FeedsWindowView();
    void Show(CuttingSpeedWindow& window) override;
    // Shows the model again.
    void Refresh();

    // The lists in the order of CuttingSpeedWindow::List.
    QComboBox* list(int i) const { return lists_[static_cast<size_t>(i)]; }
    // i runs from 0 to 4, as for list().
    QLabel* listLabel(int i) const { return listLabels_[static_cast<size_t>(i)]; }
    QLabel* recommendedSpeed() const { return lblRecommendedSpeed_; }
    QLabel* feedPerTooth() const { return lblFeedRateInchesPerTooth_; }
    QLabel* spindleSpeedResult() const { return lblSpindleSpeed_; }
    QLabel* feedRate() const { return lblFeedRate_; }
    SelectAllLineEdit* cuttingSpeed() const { return txtCuttingSpeed_; }
    SelectAllLineEdit* teeth() const { return txtNumberOfTeeth_; }
    SelectAllLineEdit* diameter() const { return txtBitDiameter_; }
    SelectAllLineEdit* spindleSpeed() const { return txtSpindleSpeed_; }
    // 0 is the end mill, 1 the face mill, 2 the slit or slot mill.
    QRadioButton* mill(int i) const { return mills_[static_cast<size_t>(i)]; }
    QRadioButton* millimeters() const { return optMillimeters_; }
    QPushButton* computeSpeed() const { return cmdComputeSpeed_; }
    QPushButton* computeFeed() const { return cmdComputeFeed_; }
    // 0 is Add New, 1 is Change, 2 is Delete.
    QPushButton* editorButton(int i) const { return editorButtons_[static_cast<size_t>(i)]; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Take();
    // Set by Show; the caller keeps ownership and must keep the model alive while the window uses
    // it.
    CuttingSpeedWindow* model_ = nullptr;
    std::array<QComboBox*, 5> lists_{};
    std::array<QLabel*, 5> listLabels_{};
    std::array<QPushButton*, 3> editorButtons_{};
    // The pointers without an initializer, here and below, are assigned in the constructor.
    QLabel* lblRecommendedSpeed_;
    QLabel* lblFeedRateInchesPerTooth_;
    QLabel* lblSpindleSpeed_;
    QLabel* lblFeedRate_;
    SelectAllLineEdit* txtCuttingSpeed_;
    SelectAllLineEdit* txtNumberOfTeeth_;
    SelectAllLineEdit* txtBitDiameter_;
    SelectAllLineEdit* txtSpindleSpeed_;
    std::array<QRadioButton*, 3> mills_{};
    QRadioButton* optInches_;
    QRadioButton* optMillimeters_;
    QPushButton* cmdComputeSpeed_;
    QPushButton* cmdComputeFeed_;
    // True only while Refresh writes the widgets; handlers that its changes could set off then
    // leave the model alone.
    bool refreshing_ = false;
};

}  // namespace qv
