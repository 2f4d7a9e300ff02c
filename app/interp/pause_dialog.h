#pragma once
// The pause dialog frmKeyPause: where a running program, or a special motion
// such as a jog or a return to start, waits for the operator: Continue, Step
// (go on in single-step mode) or Stop. On the QB710 it holds the motion ("{")
// while it is open and releases it ("}") when the operator goes on; the cards
// get "u10" and "u15". The caller reads the outcome in ProgramRunning,
// SingleStep and gProgramCancelled.
//
// The dialog's behaviour is this model; the window (gScreen.keyPause,
// app/interp/view.h) shows its state and forwards the buttons, the close box
// and the 100 ms timer.
#include <cstdint>
#include <string>

namespace qv {

// Control placement in twips, as the window lays it out.
struct KeyPauseButton {
    std::string caption;
    int left = 0, top = 1740, width = 1455;
    bool visible = true;
    bool enabled = true;
};

inline constexpr const char* kProgramPauseCaption = " <PROGRAM PAUSE>";
inline constexpr const char* kShieldHintCaption = "Close shield to continue machining...";
inline constexpr const char* kCannedCycleStepCaption = "Single-Step within Canned Cycles ? ";
inline constexpr const char* kSkipCommentsCaption = "No pause on comment lines when stepping. ";
inline constexpr const char* kKeyPauseStopCaption = "Stop &Program";
inline constexpr const char* kKeyPauseAbortCaption = "&Abort";
inline constexpr int kKeyPauseTimerMs = 100;

class KeyPauseDialog {
public:
    // Window state the view shows (re-read on every notice).
    std::string Label1 = kProgramPauseCaption;
    int Label1Top = 240;
    bool Label2Visible = false;
    bool chkCannedCycleSingleStep = false;
    bool chkSkipComments = false;
    KeyPauseButton cmdStep{"&Step", 240};
    KeyPauseButton cmdCont{"&Continue", 1920};
    KeyPauseButton cmdStop{kKeyPauseStopCaption, 3600};
    // Where the window stands, in twips; the view keeps it current. At the
    // main window's top-left corner while AtMainWindow.
    int Left = 0, Top = 0;
    bool AtMainWindow = true;
    bool TimerEnabled = true;

    // Load: runs every time the dialog opens.
    void Load();
    void Continue();  // cmdCont
    void Step();      // cmdStep
    void Stop();      // cmdStop ("Stop &Program" or "&Abort")
    void TimerTick(); // Timer1, every 100 ms
    // The window closes, however: without a button it stops first.
    void Unload();

    // A button or the timer asked the window to close.
    bool CloseRequested() const { return closeRequested_; }

private:
    void GoOn(int16_t singleStep, bool restoreSpindle);
    void StopSteps();
    void DisableButtons();

    double startSeconds_ = 0;       // PauseStartTime, on the monotonic clock
    bool buttonPressed_ = false;    // ButtonPressed
    int16_t pausedSpindleState_ = 0;
    bool closeRequested_ = false;
    bool busy_ = false;             // a button or tick is being handled
};

// Shows frmKeyPause modally over the main window and returns when it has
// closed. Without a window to show it (headless), it closes at once as a
// window closed without a button does: the run stops. While the window is
// open or opening nothing more opens: a second call returns at once.
void ShowKeyPause();

}  // namespace qv
