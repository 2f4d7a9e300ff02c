#pragma once
// The Qt window of the Bolt Hole Circle wizard: shows a BoltCircleWindow and
// calls its handlers; its diagram is a picture box drawn in twips.
#include <QDialog>
#include <array>

#include "app/wizards/bolt_circle_window.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace qv {

class PictureBoxWidget;

class BoltCircleWindowUi : public QDialog, public BoltCircleView {
public:
    explicit BoltCircleWindowUi(QWidget* parent = nullptr);

    void Show(BoltCircleWindow& window) override;
    void Changed() override;
    void Close() override;
    Canvas& Diagram() override;

    PictureBoxWidget* diagram() const { return picture_; }
    QListWidget* results() const { return results_; }

protected:
    bool event(QEvent* e) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    BoltCircleWindow* model_ = nullptr;
    bool showing_ = false;
    bool toModal_ = false;
    QLineEdit *holes_, *circle_, *hole_, *offset_, *x_, *y_;
    QCheckBox* coordinates_;
    QRadioButton *absolute_, *incremental_;
    QComboBox* cycle_;
    QLineEdit *finalDepth_, *incrDepth_, *dwell_, *feed_;
    QLabel *incrLabel_, *dwellLabel_;
    PictureBoxWidget* picture_;
    QLabel* origin_;
    std::array<QLabel*, kBoltCoordinateLabels> labels_{};
    QListWidget* results_;
    QLabel *centres_, *edges_;
    QPlainTextEdit* gcode_;
};

}  // namespace qv
