#pragma once
// The general Yes/No question frmDialogYesNo, with the single-step option and
// room for a picture. Its answer goes back through DialogAnswer (6 Yes, 7 No)
// and SingleStep.
//
// A caller loads the model, sets the caption, the message (lines joined with
// CR LF), perhaps a picture and the check box's visibility, shows it through
// gScreen.yesNoDialog (app/interp/view.h) and reads DialogAnswer.
#include <string>

namespace qv {

inline constexpr const char* kYesNoDesignCaption = "Dialog Box";
inline constexpr const char* kYesNoDesignMessage = "Label1";

class YesNoDialog {
public:
    // Window state the view shows.
    std::string Caption = kYesNoDesignCaption;
    std::string lblMessage = kYesNoDesignMessage;
    // The picture imgVertical shows: a file path, "" none.
    std::string imgVertical;
    bool chkSingleStepModeVisible = true;
    bool chkSingleStepMode = false;
    // The buttons' captions.
    std::string cmdYesCaption = "&Yes", cmdNoCaption = "&No";
    // The message label reaches down over the hidden single-step check box.
    bool lblMessageTall = false;

    // Load: the answer is No until the operator says Yes; the check box
    // shows SingleStep.
    void Load();
    void Yes();  // DialogAnswer 6, SingleStep from the check box
    void No();   // DialogAnswer 7, single-step mode off
    // A button asked the window to close. Closed any other way, the answer
    // stays No and SingleStep as it was.
    bool CloseRequested() const { return closeRequested_; }

private:
    bool closeRequested_ = false;
};

// Shows the loaded and filled dialog modally; afterwards gInterp.DialogAnswer
// holds the answer. Nothing is shown once nobody is there to answer
// (NobodyToAnswer): the answer stays No.
void AskYesNo(YesNoDialog& dialog);

}  // namespace qv
