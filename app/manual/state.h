#pragma once
// Program-wide state of manual motion, diagnostics and logs.
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// The communication log window CommLog as the logic keeps it; the view
// (app/manual/view.h) shows it again on CommLogChanged.
struct CommLogWindow {
    bool Loaded = false;
    bool Visible = false;
    // dbgtxt(0) sent lines, (1) received lines, (2) both with "< " / "> ";
    // newest first, each line followed by CR LF.
    std::string dbgtxt[3];
    int16_t ShownBox = 2;  // the Option1 button selected
};

// The motor diagnostics window frmDiags as its logic keeps it; move watching
// writes the live speed into Frame1Caption. The view mirrors it on
// DiagsChanged (app/manual/view.h).
struct DiagsWindow {
    bool Loaded = false;
    bool Visible = false;
    std::string Frame1Caption = "Axes to Test";
    int16_t chkXaxis = 1, chkYaxis = 1, chkZaxis = 1;  // flags
    std::string txtDiagXDis = "0.5", txtDiagYDis = "0.5", txtDiagZDis = "0.5";
    std::string txtRampedXDist = "4", txtRampedYDist = "4", txtRampedZDist = "3";
    std::string txtDiagStartSpd = "700", txtDiagChgSpd = "200", Txtdiagaccel = "5000";
    std::string txtDiagToler = "0.005";
    std::string txtDiagMsgs = "Diagnostics Message Window";
    std::string Label3 = "Unramped Distance", Label6 = "Tolerance (inches):";
    bool cmdBeginEnabled = true, cmdCancelEnabled = true, cmdPrintEnabled = false, cmdGetLastLogFileEnabled = false;
    // Set when the test moves the focus to the message box; the view takes it.
    bool FocusMessages = false;
    bool KeyBusy = false;
};

// The results dialog frmDiagResults.
struct DiagResultsDialog {
    bool Loaded = false;
    // Value labels, axis by axis X, Y, Z: unramped, ramped, IPM.
    std::string lblUnramped[3], lblRamped[3], lblIPM[3];
    std::string Label1 = "Do you wish to use the test results for Max. Unramped and Ramped moves?";
    bool cmdYesVisible = true;
    std::string cmdNoCaption = "&No";
    bool cmdNoCentred = false;
};

// The motor speed test's results (steps a second, never saved) and the
// state the test keeps between its steps.
struct DiagTest {
    int32_t XMaxUnramped = 0, YMaxUnramped = 0, ZMaxUnramped = 0;
    int32_t XMaxRamped = 0, YMaxRamped = 0, ZMaxRamped = 0;
    int32_t DiagHomingSpeed = 0;
    int32_t DiagSpeed = 0;
    float DiagDistance = 0;
    float DiagStartPosition = 0;
    float DiagPrevElapsed = 0;
    int32_t DiagPrevTopSpeed = 0;
};

// What a key jog goes by, as the jog window shows it: Free Form or the
// measured distance (its option and text, and the A distance), and the speed
// (Feed or Rapid, the feed and the A axis's speed).
struct KeyJogShown {
    int16_t optFreeForm = -1;
    int distance = 0;
    std::string distanceText;
    std::string aDistanceText;
    int16_t optM2P_Feed = 0;
    std::string feedText;
    std::string aRpmText;
    bool operator==(const KeyJogShown&) const = default;
};

// A tap of a jog key made while a key jog ran, waiting for that jog to end.
struct JogTap {
    int keyCode = 0;
    uint64_t press = 0;  // the key's press number (platform/keys.h) at the press
    double madeAt = 0;   // when the key was pressed, monotonic seconds
    KeyJogShown shown;   // what the window showed then
};

// The QB710 jog window qb710Jog as its logic keeps it; the view
// (app/manual/ui) mirrors it after every event it forwards. The window object
// lives for the program run, so these values outlive an unload.
struct Qb710JogWindow {
    bool Loaded = false;
    // Controls (recreated from the design at every load).
    int16_t optFreeForm = -1;           // Boolean
    int16_t optMM[7] = {};              // 1..6 used, Boolean
    std::string txtMeasuredMove[7];     // 1..6 used
    int16_t optM2P_Feed = 0;            // Boolean
    int16_t optMaxSpeed = -1;           // Boolean
    std::string txtM2P_feedrate;
    std::string txtAAxisMeasuredMove = "0";
    std::string txtAAxisRPM = "0.5";
    int16_t chkAAxisFreeForm = 0;       // flag
    bool ArrowsEnabled = true;
    bool AAxisDistanceEnabled = true;   // the A distance box and its two labels
    bool cmdExitEnabled = true;
    bool cmdSpindleEnabled = true;
    bool cmdZToolChgPosVisible = false;
    std::string cmdSpindleCaption = "&Spindle On";
    std::string cmdCoolantCaption = "&Coolant On";
    // Arrow places exchanged for a machine whose material moves on the axis.
    bool XArrowsSwapped = false, YArrowsSwapped = false, ZArrowsSwapped = false;
    // Window variables.
    int32_t LastCounterFields[5] = {};
    int16_t SkipLargeMoveCheck = 0;     // Boolean
    std::string CoolantCaption = "&Coolant ";
    int16_t KeyJogActive = 0;           // Boolean
    int16_t NumLockAtLoad = 0;
    int16_t SpindleStateAtLoad = 0, CoolantStateAtLoad = 0;
    // Set to end every hold loop of the window at its next poll (the window
    // is closing or the operator asked to stop).
    bool StopRequested = false;
    // The running jog was stopped before the window opened another window:
    // its hold loop ends at its next poll. Cleared as each jog starts.
    bool JogStopped = false;
    // Since when the counter polls of the running jog have gone unanswered
    // (monotonic seconds; -1 while the board answers).
    double PollsUnansweredSince = -1;
    // The running jog's board was given up on (its whole stop written): the
    // jog's further polls wait for nothing while it does not answer.
    // Cleared as each jog starts.
    bool JogLost = false;
    // The key of the running key jog and its press number (platform/keys.h):
    // while it reads held from that press, a press of it is its repeat.
    int KeyJogCode = 0;
    uint64_t KeyJogPress = 0;
    // The taps of jog keys made while a key jog ran, oldest first
    // (app/manual/jog_taps.h).
    std::vector<JogTap> TapsWaiting;
    // How late the window handled the last key press it was given (seconds):
    // the keyboard's time, as far as the window has heard it, runs that far
    // behind the program's clock.
    double KeysHandledLate = 0;
    // When a key jog last found the board silent (monotonic seconds; -1
    // never): a tap made before then asks for nothing, however late the
    // window is given it.
    double BoardSilentAt = -1;
    // Return To Start or Z to Tool Change Pos runs, from its click to its
    // end (the counters loaded or read after the move included).
    bool ButtonMoveRunning = false;
    // The window was closed (Exit, its close box) while that move ran: it
    // was stopped then, and the window closes once it has ended.
    bool CloseAfterButtonMove = false;
};

// The settings the jog window remembers between openings, for the program
// run only.
struct JogMemory {
    float JogFeedRate = 0;              // feed of the last feed-speed jog
    int16_t JogSavedDistance = 0;       // 1..6, 0 none
    double JogSavedFeedRate = 0;
    int16_t JogSavedFeedSelected = 0;   // Boolean
    int16_t JogSavedMeasuredMode = 0;   // Boolean
    int16_t JogAFreeForm = 0;           // Boolean
};

// The Move To Point window frmMove2Point as its logic keeps it.
struct Move2PointWindow {
    bool Loaded = false;
    int16_t optAbsolute = 0, optRelative = -1;  // Boolean
    int16_t optMaxSpeed = -1, optM2P_Feed = 0;  // Boolean
    std::string txtM2P_feedrate = "10";
    std::string txtXdist = "0", txtYdist = "0", txtZdist = "0", txtAdist = "0";
    std::string cmdSpindleCaption = "&Spindle On";
    std::string cmdCoolantCaption = "&Coolant On";
    // Window variables.
    float EntryFeedRate = 0;
    int32_t EntryMaxSpeed = 0;
    std::string CoolantCaption = "&Coolant ";
    int16_t KeyBusy = 0;
};

// The cards' keyboard jog window frmJogTool2 as its logic keeps it.
struct CardJogWindow {
    bool Loaded = false;
    std::string lblX = "0.0000", lblY = "0.0000", lblZ = "0.0000", lblA = "0.0000";
    bool ARowVisible = false;
    // Key-cap pictures: the image index of each jog key (1 for a key outside 1..94).
    int16_t imgXP = 1, imgXM = 1, imgYP = 1, imgYM = 1, imgZP = 1, imgZM = 1, imgAP = 1, imgAM = 1;
    float StartReadoutX = 0, StartReadoutY = 0, StartReadoutZ = 0;
    std::string PositionFormat;
};

struct ManualState {
    // Set while the motor diagnostics run their moves and their speed test.
    int16_t DiagRunning = 0;    // flag
    int16_t DiagSpeedTest = 0;  // flag
    // The highest speed value the board reported during a move.
    int32_t TopSpeedSeen = 0;
    DiagsWindow frmDiags;
    DiagResultsDialog frmDiagResults;
    DiagTest diag;
    // Communication-trace switches, 1 on, 0 off.
    int16_t CommLogBoard = 0;
    int16_t CommLogSpindle = 0;
    int16_t CommLogDriver = 0;
    CommLogWindow CommLog;
    // The speed limits of the setup, kept at start-up for the diagnostics to restore.
    int32_t SavedMaxSpeed = 0;
    int32_t SavedMaxRampedSpeed = 0;
    Qb710JogWindow qb710Jog;
    JogMemory jog;
    Move2PointWindow move2Point;
    CardJogWindow frmJogTool2;
    // The scan code of the last key pressed in a jog-key window.
    int16_t AssignedScanCode = 0;
    // 1 Absolute, 2 Relative, 0 not chosen yet; the next opening starts in it.
    int16_t MoveToPointMode = 0;
};

extern ManualState gManual;

}  // namespace qv
