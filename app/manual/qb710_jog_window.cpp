/*
 * Runs the QB710 jog window: it turns key presses into moves sent to the board and carries the
 * operator's choices from one opening to the next. LoadQb710Jog fills the controls from
 * gManual.jog and gParams, and Unload writes them back once CloseQb710Jog goes through. A key
 * press enters at Qb710JogKeyDown and ends in KeyJog, which pumps events while the key is held;
 * the handler can therefore be entered again during a jog, and KeyJogActive keeps that inner call
 * from starting a second one. A close asked for during a button move only stops the machine and is
 * finished by CloseAfterButtonMove.
 */
#include "app/manual/qb710_jog_window.h"

#include <algorithm>
#include <cctype>

#include "app/config/keyboard.h"
#include "app/config/product.h"
#include "app/config/setup_file.h"
#include "app/config/state.h"
#include "app/display/machine_indications.h"
#include "app/display/main_controls.h"
#include "app/display/readout.h"
#include "app/display/state.h"
#include "app/display/status_bar.h"
#include "app/interp/state.h"
#include "app/link/command_channel.h"
#include "app/link/controller_startup.h"
#include "app/link/counter_reads.h"
#include "app/link/position_setting.h"
#include "app/link/state.h"
#include "app/link/stopping_keys.h"
#include "app/machine/set_tool_length.h"
#include "app/machine/state.h"
#include "app/mainwin/state.h"
#include "app/mainwin/view.h"
#include "app/manual/held_input.h"
#include "app/manual/jog_keys.h"
#include "app/manual/jog_motion.h"
#include "app/manual/jog_taps.h"
#include "app/manual/state.h"
#include "app/prompts/wait_time.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "platform/power_supply.h"

namespace qv {

namespace {

constexpr const char* kCrLf = "\r\n";
// Slot 0 is a filler, so that the index is the option number 1 to 6.
const char* const kDefaultDistances[] = {"", "0.1", "0.05", "0.01", "0.005", "0.0025", "0.001"};

Qb710JogWindow& W() { return gManual.qb710Jog; }

void AwaitReply(const std::string& letter) { DriverGet("", letter, false, true); }

std::string Upper(std::string s) {
    // toupper is undefined for negative values, so each character passes through unsigned char
    // first.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// A box's number for the remembered settings; false when the text is none.
bool BoxSingle(const std::string& text, float& value) {
    if (!vb::IsNumeric(text)) return false;
    const vb::Checked<float> v = vb::ValSingle(text);
    // Numeric text may still fail to convert to a Single; value is written only on success, so the
    // caller keeps what it had.
    if (!v.ok()) return false;
    value = v.value;
    return true;
}

// Clearing cmdExitEnabled marks the sequence as done: CloseQb710Jog, which the Exit button calls
// next, then does not run it a second time.
void ExitSequence() {
    W().cmdExitEnabled = false;
    JogWindowStop();
    DriverSend("j0");
    AwaitReply("J");
    SetStatusText(2, "STATUS: Idle");
}

// The present state closes its sentence with a full stop; the state at load ends in a space
// because "when entering" follows it. A state other than 1 or 2 reads as OFF.
std::string SpindleWord(int16_t state, bool now) {
    switch (state) {
        case 1: return now ? "Turning Clockwise." : "Turning Clockwise ";
        case 2: return now ? "Turning Counter-Clockwise." : "Turning Counter-Clockwise ";
        default: return now ? "OFF." : "OFF ";
    }
}

// The M66 question: empty when the outputs are as they were at load.
std::string MachineStateChange() {
    std::string message;
    const Qb710JogWindow& w = W();
    if (gMachine.SpindleState != w.SpindleStateAtLoad)
        message += "The Spindle was " + SpindleWord(w.SpindleStateAtLoad, false) +
                   "when entering the Jog screen.  Now it is " + SpindleWord(gMachine.SpindleState, true) + kCrLf +
                   kCrLf;
    if (gMachine.CoolantState != w.CoolantStateAtLoad)
        message += std::string("The Coolant was ") + (w.CoolantStateAtLoad == 1 ? "ON " : "OFF ") +
                   "when entering the Jog screen.  Now it is " + (gMachine.CoolantState == 1 ? "ON." : "OFF.") +
                   kCrLf + kCrLf;
    return message;
}

// Reached only at the end of CloseQb710Jog, when nothing can hold the window open any more.
// SetupChanged is raised only for distances that differ from the stored ones, so opening and
// closing the window does not by itself mark them as edited.
void Unload() {
    Qb710JogWindow& w = W();
    JogMemory& m = gManual.jog;
    MachineParameterSet& p = gParams;
    m.JogSavedFeedSelected = w.optM2P_Feed ? -1 : 0;
    m.JogSavedFeedRate = vb::Val(w.txtM2P_feedrate);
    m.JogSavedMeasuredMode = w.optFreeForm ? 0 : -1;
    for (int i = 1; i <= 6; ++i) {
        float v = 0;
        if (!BoxSingle(w.txtMeasuredMove[i], v)) continue;  // no number: the stored distance stays
        // Rounding comes before the comparison, so that what is compared is what gets stored:
        // 0.123456 becomes 0.12346.
        v = static_cast<float>(vb::Round(v, 5));
        if (v != p.JogMeasuredMoves[i]) p.SetupChanged = -1;
        p.JogMeasuredMoves[i] = v;
    }
    m.JogSavedDistance = static_cast<int16_t>(SelectedJogDistance());
    float a = 0;
    if (BoxSingle(w.txtAAxisMeasuredMove, a)) {
        if (a != p.JogAMeasuredAxisMove) p.SetupChanged = -1;
        p.JogAMeasuredAxisMove = a;
    }
    m.JogAFreeForm = w.chkAAxisFreeForm ? -1 : 0;
    // Loading may have switched Num Lock on; this puts back the state found then.
    SetNumLock(w.NumLockAtLoad);
    // A program that is ending sends no move, not even one of no steps.
    if (gDisplay.MachineMode && !gMainWin.QuitRequested) {
        DriverSend("m0,0,0,0");
        AwaitReply("M");
        WaitForResponseLetter("M");
        ReadCounters();
        UpdateDRO(1);
    }
    w.Loaded = false;
}

// The string is copied so that ZeroAxis gets one of its own. The e exchange is made twice with a
// wait between, and the read-out is refreshed only after the second.
void ZeroAndShow(const std::string& letter) {
    std::string axis = letter;
    ZeroAxis(axis);
    DriverSend("e");
    ProcessQB_Buf(false);
    WaitTime(0.1f, 1);
    DriverSend("e");
    ProcessQB_Buf(false);
    UpdateDRO(1);
}

// The position is the current Z plus the length of the current tool, so Z at -1.5 with a tool of
// length 2 gives 0.5. A tool number outside 0 to 99 uses entry 0, which keeps the index inside the
// table. The new value is in force before the question is asked: answering No only skips the
// saving, and the setup stays marked as changed.
void SetToolChangeZ() {
    const int tool = gMachine.CurrentTool < 0 || gMachine.CurrentTool > 99 ? 0 : gMachine.CurrentTool;
    gParams.ToolChgClearance = gLink.mzpos + gParams.ToolLength[tool];
    gParams.SetupChanged = -1;
    const std::string text = "Absolute Z Tool Change Position has been set to " +
                             vb::CStr(static_cast<float>(vb::Round(gParams.ToolChgClearance, 4))) + kCrLf + kCrLf +
                             "Would you like to save this value in the setup file?";
    StopJogBeforeWindow();
    if (MsgBox(text, vbYesNo + vbQuestion, "Save Absolute Z-Position") != vbYes) return;
    if (SaveActiveSetup()) RefreshMachineIndications();
}

// Appends at the end of the program text. A last line without a line break gets one first, so that
// the logged position does not run on from it; a logged line brings its own, so a second log adds
// none.
void LogPosition() {
    ProgramEditor& editor = *gScreen.editor;
    const std::string line = PositionLogLine();
    const std::string text = editor.Text();
    const std::string add = text.empty() || text.back() == '\n' ? line : kCrLf + line;
    // An empty selection at the end makes ReplaceSel insert there and leaves any text the operator
    // had selected untouched.
    editor.Select(editor.TextLength(), 0);
    editor.ReplaceSel(add);
}

// A key jog from the key's press `press` (KeyPressNumber) until the key is
// let go.
void KeyJog(int keyCode, uint64_t press) {
    Qb710JogWindow& w = W();
    // Set before the first event is pumped: a key handled during the jog sees it and returns, at
    // most leaving a tap to wait.
    w.KeyJogActive = -1;
    // The jog is what the options said at the press: a distance chosen
    // during the hold (Alt+digit) must not leave a free-form jog running.
    const bool freeForm = w.optFreeForm != 0;
    const std::string prefix = freeForm ? "" : "T";
    const std::string move = JogKeyForCode(keyCode);
    // A key without a jog move acts as a stop.
    if (move.empty()) {
        JogWindowStop();
        w.KeyJogActive = 0;
        return;
    }
    BeginJog();
    w.KeyJogCode = keyCode;
    w.KeyJogPress = press;
    // Taken before anything is sent, so that JogQuestionAnswered is given the moment at which the
    // exchange began.
    const double asked = GetClock().MonotonicSeconds();
    if (w.optM2P_Feed) SetJogFeedVelocity(move.substr(0, 1));
    SendJogMove(prefix + move);
    JogQuestionAnswered(asked);
    // The body runs at least once, so a key already let go still gets one count. The press number
    // is checked along with the key, so that a new press of the same key can be told from the hold
    // that started this jog.
    do {
        QB710Jog_Count(false, false);
        PumpEvents();
    } while (HoldGoesOn(keyCode, press));
    // A measured jog ends by itself after its distance, and one already stopped needs no further
    // stop, so only a free-form jog that is still going is ended here.
    if (freeForm && !w.JogStopped) {
        // The jog's own end: the next tap is a jog like this one.
        const MoveEndsAsAsked asAsked;
        const double stopAsked = GetClock().MonotonicSeconds();
        DriverSend("Q");
        AwaitReply("Q");
        JogQuestionAnswered(stopAsked);
    }
    // The closing count is made with KeyJogActive still set, so a jog key handled meanwhile waits
    // as a tap.
    QB710Jog_Count(true, false);
    w.KeyJogActive = 0;
}

// The taps made while a key jog ran, each a jog of its own, in turn, as long
// as each may still go (app/manual/jog_taps.h).
void JogTapsWaiting() {
    JogTap tap;
    while (NextWaitingTap(tap)) KeyJog(tap.keyCode, tap.press);
}

}  // namespace

// For mxpos 1.5 and mypos 2 the line is "X1.5 Y2   /-- Log current position", with its line break.
// The G92 offsets are not added.
std::string PositionLogLine() {
    return "X" + vb::CStr(gLink.mxpos) + " Y" + vb::CStr(gLink.mypos) + "   /-- Log current position" + kCrLf;
}

// Returns false when no QB710 is in use; the window has then been asked to close again. Loaded is
// set early because CloseQb710Jog does nothing for a window that is not loaded.
bool LoadQb710Jog() {
    Qb710JogWindow& w = gManual.qb710Jog;
    const Qb710JogWindow kept = w;
    w = Qb710JogWindow{};
    // The window variables outlive an unload; the controls start from the design.
    std::copy(std::begin(kept.LastCounterFields), std::end(kept.LastCounterFields), w.LastCounterFields);
    w.SkipLargeMoveCheck = kept.SkipLargeMoveCheck;
    w.Loaded = true;
    JogMemory& m = gManual.jog;
    const MachineParameterSet& p = gParams;

    w.KeyJogActive = 0;
    gInterp.gProgramCancelled = 0;
    // Remembered for MachineStateChange, which compares them with the outputs at closing.
    w.SpindleStateAtLoad = gMachine.SpindleState;
    w.CoolantStateAtLoad = gMachine.CoolantState;
    w.CoolantCaption = Upper(p.MachineType) == "TORCH" ? "&Torch " : "&Coolant ";
    w.cmdSpindleCaption = gMachine.SpindleState < 1 ? "&Spindle On" : "&Spindle Off";
    w.cmdCoolantCaption = w.CoolantCaption + (gMachine.CoolantState == 1 ? "Off" : "On");
    w.cmdSpindleEnabled = !IsFormLoaded("frmFindEdges");
    w.cmdZToolChgPosVisible = p.ToolChgUseZ != 0;
    // Read before Num Lock is touched, since Unload restores this value. A computer with a system
    // battery keeps its Num Lock as it is.
    w.NumLockAtLoad = GetNumLock();
    if (!HasSystemBattery()) SetNumLock(-1);
    if (m.JogSavedDistance >= 1 && m.JogSavedDistance <= 6) SelectJogDistance(m.JogSavedDistance);
    w.txtAAxisMeasuredMove = vb::CStr(p.JogAMeasuredAxisMove);
    w.chkAAxisFreeForm = m.JogAFreeForm ? 1 : 0;
    w.AAxisDistanceEnabled = w.chkAAxisFreeForm == 0;
    JogOff();
    if (gLink.QB710InUse == 0) {
        CloseQb710Jog();
        return false;
    }
    w.txtM2P_feedrate = vb::CStr(m.JogSavedFeedRate);
    w.optM2P_Feed = m.JogSavedFeedSelected ? -1 : 0;
    w.optMaxSpeed = w.optM2P_Feed ? 0 : -1;
    // Must follow the restoring of the saved distance above: option 0 clears the six distances,
    // whereas choosing a distance clears free form, so the other order would lose the saved
    // free-form choice.
    if (m.JogSavedMeasuredMode == 0) SelectJogDistance(0);
    else if (SelectedJogDistance() == 0) w.optFreeForm = 0;
    // The first stored distance decides for all six boxes: when it is 0 the defaults are shown,
    // 0.05 in box 2 for instance, whatever the other five hold.
    for (int i = 1; i <= 6; ++i)
        w.txtMeasuredMove[i] = p.JogMeasuredMoves[1] != 0 ? vb::CStr(p.JogMeasuredMoves[i]) : kDefaultDistances[i];
    w.XArrowsSwapped = p.XMovingElement == 0;
    w.YArrowsSwapped = p.YMovingElement == 0;
    w.ZArrowsSwapped = p.ZMovingElement == 0;
    // The floor of 5 comes first because this rate stands in for an empty or zero box: with a
    // saved rate of 0 and a JogFeedRate of 3, the box shows 5.
    if (m.JogFeedRate < 5) m.JogFeedRate = 5;
    if (vb::Val(w.txtM2P_feedrate) == 0) w.txtM2P_feedrate = vb::CStr(m.JogFeedRate);
    optMaxSpeed_Click();
    return true;
}

// True means that the window is unloaded, also when it was not loaded to begin with. False means
// that it stays open, because a button move has to finish first or the operator answered No.
bool CloseQb710Jog() {
    Qb710JogWindow& w = W();
    if (!w.Loaded) return true;
    // Dropped before anything else, so that no waiting tap starts a jog while the window is
    // closing.
    DropWaitingTaps();
    if (w.ButtonMoveRunning) {
        // The machine stops now; the closing steps talk to the board only
        // once the stopped move has made its own stop and loaded its
        // counters (CloseAfterButtonMove).
        if (!w.CloseAfterButtonMove) {
            // Set on the first request only, so that closing again while the move runs down does
            // not repeat the stop.
            w.CloseAfterButtonMove = true;
            JogWindowStop();
        }
        return false;
    }
    w.StopRequested = true;
    if (w.cmdExitEnabled) ExitSequence();
    // A program that is ending takes its run with it: there is nothing to
    // continue, and nobody to hold the window open for.
    if (gInterp.MCode == 66 && !gMainWin.QuitRequested) {
        std::string message = MachineStateChange();
        if (!message.empty()) {
            message += std::string("Continue with the current machine state ?") + kCrLf + kCrLf +
                       "Press <Yes> to continue with the G-Code program in progress." + kCrLf +
                       "Press <No> to return back to the Jog Screen to restore the machine state.";
            if (MsgBox(message, vbYesNo + vbExclamation, kAppTitle) == vbNo) {
                // The window goes on working after a No; with the button enabled again, the next
                // close runs the exit sequence afresh.
                w.cmdExitEnabled = true;
                w.StopRequested = false;
                return false;
            }
        }
    }
    Unload();
    return true;
}

// During a button move the sequence is left out here: CloseQb710Jog then only asks for the stop,
// and since cmdExitEnabled is still set, the later close runs the sequence itself.
void Qb710JogExit_Click() {
    if (!W().ButtonMoveRunning) ExitSequence();
    CloseQb710Jog();
}

// To be called once ButtonMoveRunning is off; while it is still on, CloseQb710Jog would merely set
// the flag again and repeat the stop.
void CloseAfterButtonMove() {
    Qb710JogWindow& w = W();
    if (!w.CloseAfterButtonMove) return;
    w.CloseAfterButtonMove = false;
    CloseQb710Jog();
}

// The order of the steps matters. Speed and distance selections come before the KeyJogActive test,
// so they work during a held jog, which keeps the distance mode it began with. What follows that
// test runs only when no key jog is active.
void Qb710JogKeyDown(int keyCode, int shift, bool typed, bool repeat, uint64_t keyboardTime) {
    Qb710JogWindow& w = W();
    KeyPressHandled(keyboardTime);
    const bool jogKey = !typed && !JogKeyForCode(keyCode).empty();
    // A jog key with Alt selects; every key but a jog key is something else
    // the operator does.
    const bool tapKey = jogKey && shift != vbAltMask;
    if (!tapKey) DropWaitingTaps();
    // These are Windows key codes: 109 and 189 are the minus keys of the number pad and the main
    // keyboard, 107 and 187 the plus keys. Minus selects the feed and plus the rapid.
    if (keyCode == 109 || keyCode == 189) SelectJogSpeed(true);
    if (keyCode == 107 || keyCode == 187) SelectJogSpeed(false);
    if (shift == vbAltMask && keyCode != VK_MENU) {
        // Digit key codes equal their characters, so Alt+3 gives '3' - '0' = 3. The sixth distance
        // has no key here.
        if (keyCode >= '1' && keyCode <= '5') SelectJogDistance(keyCode - '0');
        if (keyCode == 'Z' && gParams.ToolChgUseZ) SetToolChangeZ();
    }
    if (w.KeyJogActive) {
        // The held jog key's repeats do nothing, however the keyboard gave
        // them; a jog key pressed anew while the jog runs jogs once it has
        // ended.
        const bool heldKey =
            keyCode == w.KeyJogCode && GetKeyState(keyCode) < 0 && KeyPressNumber(keyCode) == w.KeyJogPress;
        if (tapKey && !repeat && !heldKey) TapWaits(keyCode, keyboardTime);
        return;
    }
    // Repeats of a key still held after its jog has ended must not start another jog.
    if (repeat && jogKey) return;
    // While a move of the window runs a key starts no other move and loads
    // no counter; any other key still stops the machine.
    const bool moving = JogWindowMoving();
    if (moving && jogKey) return;
    // The axis letters return here, whereas T and L go on to KeyJog below, where a key without a
    // jog move ends in a stop.
    if (shift == 0) {
        switch (keyCode) {
            case 'X':
            case 'Y':
            case 'Z':
            case 'A':
                if (moving) return;
                return ZeroAndShow(std::string(1, static_cast<char>(keyCode)));
            case 'T':
                StopJogBeforeWindow();
                ShowSetToolLength();
                break;
            case 'L': LogPosition(); break;
            default: break;
        }
    }
    // A typed key is passed as code 0, so that text entered in a box is not taken for the jog key
    // with the same code.
    KeyJog(typed ? 0 : keyCode, KeyPressNumber(keyCode));
    JogTapsWaiting();
}

void Qb710JogHelp_Click() {
    // The jog is stopped first because the message box then waits for the operator.
    StopJogBeforeWindow();
    const std::string n = kCrLf;
    MsgBox("The QB710 has two jog styles, Free Form and Measured Moves. " + n + n +
               "Free Form allows you to jog an axis until you release the mouse button," + n +
               "whereas Measured Moves will move the axis you click on the distance selected" + n +
               "in the Measured Moves frame in the top left of the Jog window." + n + n +
               "To jog, simply click the button that corresponds to the axis you wish to jog." + n +
               "Using Free Form, the axis will continue to jog until you release the mouse button." + n +
               "Using Measured Moves, the axis will move the distance specified and then stop, " + n +
               "whether you release the mouse button or not." + n + n +
               "Pressing X, Y, Z, or A will zero out the respective axis counter." + n + n +
               "Pressing T will set the current tool's length.  The current Z-Value will be stored" + n +
               "as the length of the selected tool." + n + n,
           vbInformation, "QB710 Jog Help");
}

// Option 0 is free form and 1 to 6 are the measured distances. Within that range exactly one of
// the seven flags ends up set: 3 sets optMM[3] to -1 and clears the rest.
void SelectJogDistance(int option) {
    Qb710JogWindow& w = W();
    w.optFreeForm = option == 0 ? -1 : 0;
    for (int i = 1; i <= 6; ++i) w.optMM[i] = i == option ? -1 : 0;
}

void SelectJogSpeed(bool feed) {
    Qb710JogWindow& w = W();
    const bool wasRapid = w.optMaxSpeed != 0;
    w.optM2P_Feed = feed ? -1 : 0;
    w.optMaxSpeed = feed ? 0 : -1;
    // Only a change from feed to rapid counts as a click; choosing rapid again does nothing more.
    if (!feed && !wasRapid) optMaxSpeed_Click();
}

// Lets through digits, the point and backspace (8), so a minus sign cannot be typed. Only single
// characters are judged: "1.2.3" passes here, and BoxSingle turns it down as a distance when the
// window unloads.
bool JogBoxAccepts(int keyAscii) { return (keyAscii >= '0' && keyAscii <= '9') || keyAscii == '.' || keyAscii == 8; }

void JogDistanceBoxUsed(int index) {
    // The range test comes first because it guards the array index.
    if (index >= 1 && index <= 6 && !W().optMM[index]) SelectJogDistance(index);
}

void JogFeedBox_Click() { SelectJogSpeed(true); }

void JogFeedBox_LostFocus() { CheckFeedRate(); }

void JogAAxisFreeForm_Click() { W().AAxisDistanceEnabled = W().chkAAxisFreeForm == 0; }

// Places the window 20 to the left of the read-out caption and centres it vertically. With the
// main window at 100, the caption at 600 and a width of 400, left is 280; with 0, 300 and 400 it
// would be -120 and is held at 1. A window taller than the screen gets a negative top.
WindowPlace Qb710JogPlace(int mainWindowLeft, int readoutCaptionLeft, int width, int height, int screenHeight) {
    WindowPlace place;
    place.left = std::max(1, mainWindowLeft + readoutCaptionLeft - width - 20);
    place.top = (screenHeight - height) / 2;
    return place;
}

}  // namespace qv
