/*
 * Do-nothing implementations of the three parameter-editor views: each returns at once without
 * touching its dialog, and a password request ends as cancelled.
 */
#include "app/params/view.h"

#include "app/screen.h"

namespace qv {

namespace {

// Closed at once by its close box.
class NoMachParamWindow : public MachParamView {
public:
    void ShowModal(MachParamDialog&) override {}
};

// Cancelled.
class NoPasswordPrompt : public PasswordPromptView {
public:
    std::optional<std::string> Ask() override { return std::nullopt; }
};

class NoAssignJogKey : public AssignJogKeyView {
public:
    void ShowModal(AssignJogKeyDialog&) override {}
};

}  // namespace

// One shared instance, built on the first call and kept until the program ends, so the reference
// may be held.
MachParamView& SilentMachParamView() {
    static NoMachParamWindow silent;
    return silent;
}

PasswordPromptView& SilentPasswordPromptView() {
    static NoPasswordPrompt silent;
    return silent;
}

AssignJogKeyView& SilentAssignJogKeyView() {
    static NoAssignJogKey silent;
    return silent;
}

}  // namespace qv
