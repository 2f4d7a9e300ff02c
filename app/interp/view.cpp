#include "app/interp/view.h"

#include "app/screen.h"

namespace qv {

namespace {
// No window: the dialog closes at once, as a window closed without a button.
class NoWindowKeyPause : public KeyPauseView {
public:
    void ShowModal(KeyPauseDialog&) override {}
    void KeyPauseChanged() override {}
};
// No window: each closes at once, as by its close box.
class NoWindowStopDialog : public StopDialogView {
public:
    void ShowModal(StopDialog&) override {}
};
class NoWindowYesNo : public YesNoDialogView {
public:
    void ShowModal(YesNoDialog&) override {}
};
class NoWindowInteractiveCommand : public InteractiveCommandView {
public:
    void ShowModal(InteractiveCommandWindow&) override {}
};

// No window: closed without a button, which answers as Cancel does.
class NoWindowRunFromLine : public RunFromLineView {
public:
    void ShowModal(RunFromLineDialog&) override {}
};
}  // namespace

KeyPauseView& SilentKeyPauseView() {
    static NoWindowKeyPause silent;
    return silent;
}

StopDialogView& SilentStopDialogView() {
    static NoWindowStopDialog silent;
    return silent;
}

YesNoDialogView& SilentYesNoDialogView() {
    static NoWindowYesNo silent;
    return silent;
}

InteractiveCommandView& SilentInteractiveCommandView() {
    static NoWindowInteractiveCommand silent;
    return silent;
}

RunFromLineView& SilentRunFromLineView() {
    static NoWindowRunFromLine silent;
    return silent;
}

}  // namespace qv
