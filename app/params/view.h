#pragma once
// The machine-parameter editor's windows as their logic reaches them through
// gScreen (app/screen.h).
#include <optional>
#include <string>

namespace qv {

class MachParamDialog;     // app/params/param_dialog.h
class AssignJogKeyDialog;  // app/params/jog_key_assignment.h

// The machine-parameter dialog machParam, modal over the main window. The
// view shows the model's controls, calls its handlers as the operator works
// them and closes once the model says it has unloaded; its close box runs
// the model's Form_QueryUnload and Form_Unload.
class MachParamView {
public:
    virtual ~MachParamView() = default;
    virtual void ShowModal(MachParamDialog& dialog) = 0;
    // The model changed while one of its commands runs (the detection's
    // disabling, a page switch): the open window shows it again.
    virtual void DialogChanged() {}
};

// The access window frmGetPW ("Enter Access Password"): the typed text, or
// nullopt when the operator cancelled or closed it.
class PasswordPromptView {
public:
    virtual ~PasswordPromptView() = default;
    virtual std::optional<std::string> Ask() = 0;
};

// The key-assignment dialog frmAssignJK, modal over the parameter dialog.
class AssignJogKeyView {
public:
    virtual ~AssignJogKeyView() = default;
    virtual void ShowModal(AssignJogKeyDialog& dialog) = 0;
};

}  // namespace qv
