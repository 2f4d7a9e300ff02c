#pragma once
// The Interactive Command window frmInteractiveCmd: the operator types one
// block, which is added to the program and carried out at once. While it
// runs, InteractiveCommand is set, so that the decoder and the M codes act
// outside a program run.
//
// The window's behaviour is this model; the window (gScreen.interactiveCommand,
// app/interp/view.h) shows it, keeps txtInteractiveCmd current and forwards
// the buttons and the close box.
#include <string>

namespace qv {

inline constexpr const char* kInteractiveCommandCaption = "Interactive Command";
inline constexpr const char* kInteractiveCommandPrompt = "Type your command here";

class InteractiveCommandWindow {
public:
    std::string Caption = kInteractiveCommandCaption;
    std::string txtInteractiveCmd = kInteractiveCommandPrompt;

    // Load: no typed block runs yet.
    void Load();
    // cmdAccept: records the typed block in the program and carries it out;
    // an empty block closes the window. The window stays open otherwise.
    void Accept();
    // cmdCancel and the close box: the typed block (if one still runs)
    // is to stop, and the window closes.
    void Cancel();
    bool CloseRequested() const { return closeRequested_; }
    // Accept is carrying out a block: the window must stay alive until it
    // returns, even when Cancel came meanwhile.
    bool Accepting() const { return accepting_; }
    // Counts the requests to select the text box's whole text (after each
    // block carried out), so that a view sees each one.
    int SelectAllCount() const { return selectAll_; }

private:
    bool closeRequested_ = false;
    bool accepting_ = false;
    int selectAll_ = 0;
};

// The block a typed text gives: its first 65 characters, trimmed.
std::string InteractiveBlock(const std::string& typed);

// The Run menu's "&Interactive Command...": loads the window and shows it
// modally over the main window.
void mnuRunInterCmd_Click();

}  // namespace qv
