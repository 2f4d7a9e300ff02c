#pragma once
// The diagnostics window frmDiags and its results dialog frmDiagResults on
// the screen (gScreen.diagnostics): they mirror gManual.frmDiags and
// gManual.frmDiagResults and forward clicks, typing and keys to their logic
// (app/manual/diagnostics_window.h). While a test runs, keys reach the logic
// before the controls: they pause the test.
#include <QDialog>

#include "app/manual/view.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qv {

class DiagsDialog : public QDialog {
public:
    explicit DiagsDialog(QWidget* owner);
    ~DiagsDialog() override;
    void Run();
    void Sync();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void Forward(void (*action)());

    QGroupBox* frame1_;
    QCheckBox* axes_[3] = {};
    QLineEdit* fields_[10] = {};
    QLabel* label3_;
    QLabel* label6_;
    QPlainTextEdit* messages_;
    std::string shownMessages_;
    QPushButton* cmdBegin_;
    QPushButton* cmdPrint_;
    QPushButton* cmdShowLast_;
    QPushButton* cmdExit_;
    bool testing_ = false;
};

class DiagResultsWindow : public QDialog {
public:
    explicit DiagResultsWindow(QWidget* owner);
    void Run();

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
};

class QtDiagnostics : public DiagnosticsView {
public:
    explicit QtDiagnostics(QWidget* owner) : owner_(owner) {}
    void ShowModal() override;
    void ShowResults() override;
    void DiagsChanged() override;

private:
    QWidget* owner_;
    DiagsDialog* open_ = nullptr;
};

}  // namespace qv
