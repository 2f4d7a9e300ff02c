#pragma once
// The QB710 jog window qb710Jog on the screen: it mirrors gManual.qb710Jog
// and forwards the operator's clicks, keys and typing to the window's logic
// (app/manual/qb710_jog_window.h, app/manual/jog_motion.h). Every key the
// window or one of its controls receives reaches the logic first (key
// preview). Losing the focus counts as letting go of every held key and
// button.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qv {

class ArrowButton;

class Qb710JogDialog : public QDialog {
public:
    explicit Qb710JogDialog(QWidget* owner);
    ~Qb710JogDialog() override;
    // Loads the window's logic and shows it modally until it closes.
    void Run();
    // Shows the logic's state again.
    void Sync();
    ArrowButton* Arrow(char axis, char sign) const;
    // Moves the window beside its owner's position read-out (the read-out's
    // caption label "X", "Label1"); nothing without such an owner.
    void PlaceBesideReadout();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    void changeEvent(QEvent* e) override;

private:
    void Forward(const std::function<void()>& action);
    ArrowButton* arrows_[8] = {};
    QRadioButton* optFreeForm_;
    QRadioButton* optMM_[7] = {};
    QLineEdit* txtMeasuredMove_[7] = {};
    QRadioButton* optFeed_;
    QRadioButton* optRapid_;
    QLineEdit* txtFeed_;
    QLineEdit* txtADistance_;
    QLineEdit* txtARpm_;
    QCheckBox* chkAFreeForm_;
    QPushButton* cmdExit_;
    QPushButton* cmdSpindle_;
    QPushButton* cmdCoolant_;
    QPushButton* cmdZToolChg_;
};

}  // namespace qv
