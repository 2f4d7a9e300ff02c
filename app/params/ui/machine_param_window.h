#pragma once
// The window of the machine-parameter dialog machParam: eleven pages over a
// MachParamDialog, every control found by the model's name for it. The view
// shows the model after every handler and closes once the model unloaded.
#include <QDialog>
#include <map>
#include <string>

#include "app/params/view.h"

class QTabWidget;
class QListWidget;

namespace qv {

class MachParamWindow : public QDialog, public MachParamView {
public:
    explicit MachParamWindow(QWidget* parent = nullptr);
    void ShowModal(MachParamDialog& dialog) override;
    void DialogChanged() override;

    // The control of that name ("txtMU", "optQB710", "cmdGlobalApply" ...).
    QWidget* control(const std::string& name) const;
    QTabWidget* tabs() const { return tabs_; }
    QListWidget* setupFiles() const { return files_; }

    // The close box.
    void reject() override;

protected:
    // Esc runs Cancel.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* Page(int tab);
    QWidget* Add(int tab, int row, int col, char kind, const std::string& name, const char* caption = "",
                 int span = 1);
    void Run(void (*handler)(MachParamDialog&));
    void Show();
    MachParamDialog* model_ = nullptr;
    QTabWidget* tabs_;
    QListWidget* files_;
    std::map<std::string, QWidget*> controls_;
    std::map<std::string, char> kinds_;
    bool showing_ = false;
};

// The access window frmGetPW.
class PasswordPromptWindow : public PasswordPromptView {
public:
    explicit PasswordPromptWindow(QWidget* parent) : parent_(parent) {}
    std::optional<std::string> Ask() override;

private:
    QWidget* parent_;
};

// The key-assignment dialog frmAssignJK.
class AssignJogKeyWindow : public AssignJogKeyView {
public:
    explicit AssignJogKeyWindow(QWidget* parent) : parent_(parent) {}
    void ShowModal(AssignJogKeyDialog& dialog) override;

private:
    QWidget* parent_;
};

}  // namespace qv
