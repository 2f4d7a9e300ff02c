/*
 * Provides views that show nothing, for running without windows, and the editor's loading of a
 * file. Each Silent function returns one shared object whose methods do nothing or give a fixed
 * answer, so callers can use a view without testing whether a window exists. The modal calls
 * return at once instead of waiting for an operator.
 */
#include "app/mainwin/view.h"

#include "app/screen.h"
#include "platform/text_file.h"

namespace qv {

// The file is read into a local string first, so when reading fails the editor keeps its text and
// the result is false.
bool ProgramEditor::SetTextFromFile(const std::string& path) {
    std::string text;
    if (!ReadTextFile(path, text)) return false;
    SetText(text);
    return true;
}

namespace {

class NoWindowShell : public MainWindowShell {
public:
    void MainWindowChanged() override {}
    void SetFocusToEditor() override {}
    // No windows exist, so the list of loaded forms is empty.
    std::vector<std::string> LoadedForms() override { return {}; }
    void UnloadAllForms(const std::string&) override {}
    void UnloadMainWindow() override {}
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

class NoSplash : public SplashView {
public:
    void SplashChanged() override {}
};

// No window to agree in: the terms stay unanswered.
class NoTermsWindow : public TermsView {
public:
    void ShowModal() override {}
    void TermsChanged() override {}
};

class NoAntiVirusWindow : public AntiVirusView {
public:
    void ShowModal() override {}
};

class NoAboutWindow : public AboutView {
public:
    void ShowModal() override {}
};

class NoFindReplaceWindow : public FindReplaceView {
public:
    void Show() override {}
    void Unload() override {}
};

}  // namespace

// The object is created on the first call and lasts until the program ends. Each call returns the
// same one, so a caller may keep the reference but must not delete it. The other Silent functions
// work the same way.
FindReplaceView& SilentFindReplaceView() {
    static NoFindReplaceWindow silent;
    return silent;
}

SplashView& SilentSplashView() {
    static NoSplash silent;
    return silent;
}

TermsView& SilentTermsView() {
    static NoTermsWindow silent;
    return silent;
}

AntiVirusView& SilentAntiVirusView() {
    static NoAntiVirusWindow silent;
    return silent;
}

AboutView& SilentAboutView() {
    static NoAboutWindow silent;
    return silent;
}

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

namespace {

// Without a window the dialogs close without a choice.
class NoToolChest : public ToolChestView {
public:
    // None of the chest's handlers is called, so the chest comes back as it was passed in.
    void ShowModal(ToolChest&) override {}
    // 0 is also what the real window returns for a picture it has loaded, so the caller sees no
    // error.
    int LoadPicture1(const std::string&) override { return 0; }
    void ClearPicture1() override {}
};
class NoToolStart : public ToolStartView {
public:
    void ShowModal(ToolStartDialog&) override {}
};
class NoNewToolPos : public NewToolPosView {
public:
    void ShowModal(NewToolPosDialog&) override {}
};

}  // namespace

ToolChestView& SilentToolChestView() {
    static NoToolChest silent;
    return silent;
}

ToolStartView& SilentToolStartView() {
    static NoToolStart silent;
    return silent;
}

NewToolPosView& SilentNewToolPosView() {
    static NoNewToolPos silent;
    return silent;
}

}  // namespace qv
