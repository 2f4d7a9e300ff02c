#pragma once
// The Move To Point window frmMove2Point on the screen: it mirrors
// gManual.move2Point and forwards clicks, typing and keys to its logic
// (app/manual/move_to_point.h). Keys reach the logic before the controls.
#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qv {

class Move2PointDialog : public QDialog {
public:
    explicit Move2PointDialog(QWidget* owner);
    ~Move2PointDialog() override;
    void Run();
    void Sync();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    void changeEvent(QEvent* e) override;

private:
    QRadioButton* optAbsolute_;
    QRadioButton* optRelative_;
    QRadioButton* optMaxSpeed_;
    QRadioButton* optFeed_;
    QLineEdit* txtFeed_;
    QLineEdit* fields_[4] = {};
    QPushButton* cmdSpindle_;
    QPushButton* cmdCoolant_;
};

}  // namespace qv
