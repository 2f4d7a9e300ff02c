#pragma once
// The main window's shell as the rest of the program reaches it. The Qt
// program installs the real one; tests install a recording fake.
#include <string>

namespace qv {

class MainWindowShell {
public:
    virtual ~MainWindowShell() = default;
    // Unloads every secondary window (an open pause dialog performs its Stop
    // steps). The argument is passed by every caller as " " and not read.
    virtual void UnloadAllForms(const std::string& unused) = 0;
    // Unloads the main window itself, which runs its normal closing sequence
    // (exit questions, ports closed, window placement saved).
    virtual void UnloadMainWindow() = 0;
};

// nullptr when no main window exists (headless use); the calls below then do nothing.
MainWindowShell* GetMainWindowShell();
void SetMainWindowShell(MainWindowShell* shell);

void UnloadAllForms(const std::string& unused);

// Ends the program: sets the quit flag that the program's loops honour.
void EndProgram();

}  // namespace qv
