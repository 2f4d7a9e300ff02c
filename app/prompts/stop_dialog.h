#pragma once
// The program-stop dialog frmDiagMsg of M00 and M01: Continue or Stop, with
// the single-step option. The answer goes back through ProgramRunning and
// SingleStep, which the run loop reads before its next line.
//
// The dialog's behaviour is this model; the window (gScreen.stopDialog,
// app/interp/view.h) shows its state and forwards the check box, the buttons
// and the close box.
#include <string>

namespace qv {

inline constexpr const char* kStopDialogDesignCaption = "Diagnostics Message";
inline constexpr const char* kStopDialogDesignLabel = "<DIAGNOSTICS PAUSE>";
inline constexpr const char* kSingleStepCaption = "Single-Step Mode ?";

class StopDialog {
public:
    // Window state the view shows; positions and sizes in twips.
    std::string Caption = kStopDialogDesignCaption;
    std::string Label1 = kStopDialogDesignLabel;
    std::string lblAdditionalMsg;
    bool chkSingleStepMode = false;
    int Width = 4680, Height = 1830;  // inner size
    int Label1Top = 240;
    int lblAdditionalMsgTop = 690, lblAdditionalMsgHeight = 435;
    int chkSingleStepModeTop = 750;
    int cmdContTop = 1290, cmdStopTop = 1290;

    // Load: the check box shows SingleStep.
    void Load();
    // A comment for the operator below the title: the dialog grows by the
    // label's height, which the check box and the buttons move down by.
    void ShowComment(const std::string& text);
    void Continue();  // cmdCont: SingleStep takes the check box
    void Stop();      // cmdStop: the run ends before its next line
    // A button asked the window to close. Closed any other way (its close
    // box), the dialog changes nothing.
    bool CloseRequested() const { return closeRequested_; }
    // The operator chose Stop.
    bool Stopped() const { return stopped_; }

private:
    bool closeRequested_ = false;
    bool stopped_ = false;
};

}  // namespace qv
