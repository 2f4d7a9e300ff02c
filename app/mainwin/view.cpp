#include "app/mainwin/view.h"

#include "app/screen.h"

namespace qv {

namespace {

// No window: an editor that holds what it was given.
class NoWindowShell : public MainWindowShell {
public:
    std::string CncDispText() override { return text_; }
    void SetCncDispText(const std::string& text) override { text_ = text; }
    void UnloadAllForms(const std::string&) override {}
    void UnloadMainWindow() override {}

private:
    std::string text_;
};

// Without a window the operator cannot be asked: the link goes on off line.
class NoWindowCommError : public QB710CommErrorView {
public:
    QB710CommErrorChoice ShowModal() override { return {CommErrorClose::ContinueOffline, false}; }
};

// Closed without a choice: the run goes on.
class NoWindowSyntaxError : public SyntaxErrorView {
public:
    int ShowModal(const std::string&, bool) override { return 0; }
};

}  // namespace

MainWindowShell& SilentMainWindowShell() {
    static NoWindowShell silent;
    return silent;
}

QB710CommErrorView& SilentQB710CommErrorView() {
    static NoWindowCommError silent;
    return silent;
}

SyntaxErrorView& SilentSyntaxErrorView() {
    static NoWindowSyntaxError silent;
    return silent;
}

}  // namespace qv
