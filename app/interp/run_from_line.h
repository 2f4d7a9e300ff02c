#pragma once
// The "Run From Line #" dialog frmRunLine: the line a run starts from. It
// answers through the main window's Tag and ChosenLine: "USER" with
// ChosenLine the line before the chosen one, "CANCEL", or nothing (the run
// starts at line 1). The run's own CurLine is left alone: only a run that
// really starts takes the chosen line.
// A window closed without a button answers "CANCEL": whoever closes a
// question expects nothing to start.
// The window (gScreen.runFromLine, app/interp/view.h) shows this model and
// forwards its buttons.
#include <string>

namespace qv {

inline constexpr const char* kRunFromLineCaption = "Run From Line #";

class RunFromLineDialog {
public:
    // Window state the view shows.
    std::string Caption = kRunFromLineCaption;
    std::string Label1 = "Run from Line #";
    std::string txtLineNum;
    std::string cmdOK = "&OK", cmdCancel = "&Cancel", cmdRunFromFirstLine = "Always &Run From 1st Line";

    // Load: the line shown in the main window's line label.
    void Load();
    // OK: a number above 1 answers "USER" and ChosenLine = number - 1
    // (rounded, halves to even); 1, 0, a negative number or no number leave
    // both as they are.
    void OK();
    void Cancel();
    // Always Run From 1st Line: Tag "" (the run starts at line 1), and the
    // Run menu's "&Run from 1st line" ticked so the dialog is not shown again.
    void RunFromFirstLine();

    // Set by each of the three buttons.
    bool Answered = false;
};

// Shows the dialog modally over the main window; a window closed without a
// button (its close box, or the program ending) answers as Cancel does.
void ShowRunFromLine();

}  // namespace qv
