/*
 * Declares a dialog that is both a QDialog and the CollectGeometryView its model calls. The model
 * comes in through Show; after that Changed and Close act on it, and the private members link
 * widgets back to the model's Controls by pointer to member.
 */
#pragma once
// The Qt window of frmProbeCollectGeometry: shows a CollectGeometryWindow,
// calls its handlers and runs its step-1 timer. While a job runs the window
// keeps the keyboard, so any key stops the probe move.
#include <QDialog>
#include <string>
#include <vector>

#include "app/probe/collect_geometry_window.h"
#include "app/probe/view.h"

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QTimer;

namespace qv {

class CollectGeometryWindowUi : public QDialog, public CollectGeometryView {
public:
    explicit CollectGeometryWindowUi(QWidget* parent = nullptr);

    void Show(CollectGeometryWindow& window) override;
    void Changed() override;
    void Close() override;

    QTimer* timer() const { return timer_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    // Ties a line edit to one string of the model's Controls. A pointer to member names the string
    // without needing a model object to exist yet.
    struct Box {
        QLineEdit* edit;
        std::string CollectGeometryWindow::Controls::*field;
    };
    // Takes the handler as a pointer to member, so one function serves handlers that have no
    // arguments and no result.
    void Act(void (CollectGeometryWindow::*handler)());
    QLineEdit* AddValue(QGridLayout* grid, int row, const char* name, const char* caption,
                        std::string CollectGeometryWindow::Controls::*field, QLabel** unit, const char* unitName);

    // Starts null because the dialog is built before Show hands it a window.
    CollectGeometryWindow* model_ = nullptr;
    bool showing_ = false;
    std::vector<Box> boxes_;
    // The widget pointers from here on have no default value, so the constructor has to set each
    // one before it is read.
    QGroupBox *step1_, *shapeType_, *shape_, *values_;
    QGridLayout* step1Grid_;
    QLineEdit *inputNumber_, *distBtwn_, *dxfName_;
    QLabel *lblInputNumber_, *lblTapProbe_, *pointer_, *lblDxfName_;
    QCheckBox *inputOn_, *testedOk_, *quickScan_;
    QRadioButton *pocket_, *boss_, *rectangle_, *circle_, *other_;
    std::vector<QLabel*> distanceUnits_, speedUnits_;
    QSlider* slider_;
    QPushButton *dxfFile_, *collect_, *jog_, *cancel_;
    QTimer* timer_;
};

}  // namespace qv
