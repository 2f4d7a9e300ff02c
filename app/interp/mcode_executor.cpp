#include "app/interp/mcode_executor.h"

#include <cstdint>

#include "app/config/run_statistics.h"
#include "app/config/state.h"
#include "app/display/output_indicators.h"
#include "app/display/readout.h"
#include "app/display/state.h"
#include "app/display/tool_path.h"
#include "app/interp/block_decoder.h"
#include "app/interp/block_tokenizer.h"
#include "app/interp/cnc_variables.h"
#include "app/interp/parameter_words.h"
#include "app/interp/state.h"
#include "app/interp/subroutines.h"
#include "app/interp/view.h"
#include "app/link/accumulated_errors.h"
#include "app/link/command_channel.h"
#include "app/link/command_set.h"
#include "app/link/contour_buffer.h"
#include "app/link/counter_load.h"
#include "app/link/counter_reads.h"
#include "app/link/encoder_sync.h"
#include "app/link/homing.h"
#include "app/link/last_move.h"
#include "app/link/linear_move.h"
#include "app/link/move_results.h"
#include "app/link/move_watch.h"
#include "app/link/return_to_start.h"
#include "app/link/run_control.h"
#include "app/link/state.h"
#include "app/link/tool_position.h"
#include "app/machine/outputs.h"
#include "app/machine/spindle.h"
#include "app/machine/state.h"
#include "app/machine/tool_change.h"
#include "app/mainwin/state.h"
#include "app/manual/jog_window.h"
#include "app/program/block_text.h"
#include "app/prompts/stop_dialog.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "platform/clock.h"

namespace qv {

namespace {

// The inputs the controllers have: 1..8, status bits 8..15.
constexpr int kFirstInput = 1, kLastInput = 8;

bool MachineModeOn() { return gDisplay.MachineMode != 0; }
bool GraphicsModeOn() { return gDisplay.GraphicsMode != 0; }
double Now() { return GetClock().MonotonicSeconds(); }
void AddWait(double since) { gInterp.WaitForUserTime += static_cast<float>(Now() - since); }

void Exclaim(const std::string& text) { MsgBox(text, vbOKOnly + vbExclamation, kSystemMessage); }

// Bad words in an M block: the operator is told and the run ends; nothing
// goes to the controller.
void Refuse(const std::string& text) {
    Exclaim(text + "\r\r" + gInterp.CurrentBlock);
    StopRun();
}

// Output codes: M08..M13 and M39..M44.
struct OutputCode {
    int16_t code;
    int16_t output, state;
    int16_t* role;
};

bool SwitchOutput(int16_t code) {
    MachineState& m = gMachine;
    const OutputCode table[] = {
        {8, 2, 1, &m.CoolantState},  {9, 2, 0, &m.CoolantState},  {10, 3, 1, &m.VacuumState},
        {11, 3, 0, &m.VacuumState},  {12, 4, 1, &m.Aux1State},    {13, 4, 0, &m.Aux1State},
        {39, 6, 1, &m.ChuckState},   {40, 6, 0, &m.ChuckState},   {41, 7, 1, &m.Aux3State},
        {42, 7, 0, &m.Aux3State},    {43, 8, 1, &m.Aux4State},    {44, 8, 0, &m.Aux4State},
    };
    for (const OutputCode& c : table) {
        if (c.code != code) continue;
        const bool coolant = c.output == 2;
        const RunEndCheck run;
        if (MachineModeOn()) {
            NewIsControl(c.output, c.state);
            if (code == 10) SetOutputButton(kVacuumButton, "\\out4-on.ico", "Vacuum is ON");
            if (code == 11) SetOutputButton(kVacuumButton, "\\out4-off.ico", "Vacuum is OFF");
            if (code == 39) SetOutputButton(kChuckButton, "\\out2-off.ico", "Chuck is CLOSED");
            if (code == 40) SetOutputButton(kChuckButton, "\\out2-on.ico", "Chuck is OPEN");
        }
        // The run ended at the switch's exchange (the link taken off line):
        // nothing was switched, and nothing is shown switched.
        if (run.Ended()) return true;
        if (MachineModeOn() || coolant) *c.role = c.state;
        if (coolant) UpdateTorchIcon();
        return true;
    }
    return false;
}

void ProgramStop(int16_t code) {
    if (code == 1) SaveRestoreOutputs(0);
    const double asked = Now();
    StopDialog dialog;
    dialog.Load();
    dialog.Caption = kSystemMessage;
    dialog.Label1 = code == 0 ? "M00 Temporary STOP !" : "M01 Temporary STOP !";
    if (!gInterp.ToolChangeText.empty()) dialog.ShowComment(gInterp.ToolChangeText);
    gScreen.stopDialog->ShowModal(dialog);
    AddWait(asked);
    if (MachineModeOn()) {
        ReadCounters();
        UpdateDRO(1);
    }
    // A Stop ends the run: the spindle and the coolant stay off.
    if (code == 1 && !dialog.Stopped()) SaveRestoreOutputs(1);
}

void EndOfProgram() {
    gInterp.ProgramTested = 1;
    gInterp.RunFirstMove = 1;
    if (MachineModeOn()) {
        ReadCounters();
        UpdateDRO(1);
    }
    StopRun();
}

void Spindle(int16_t code) {
    if (!MachineModeOn()) return;
    MachineState& m = gMachine;
    if (code == 5) {
        // The program has the spindle off from here: Continue must not
        // start it again.
        m.SavedSpindleState = 0;
        SpindleOff();
        return;
    }
    m.SpindleState = code == 3 ? 1 : 2;
    SpindleOn();
    m.SavedSpindleState = m.SpindleState;
}

// False when the code returned early (no refresh of the buttons).
bool ToolChange() {
    if (MachineModeOn()) {
        ReadCounters();
        UpdateDRO(1);
    }
    const bool pause = gParams.ToolChangePause != 0;
    if (pause) SaveRestoreOutputs(0);
    const double asked = Now();
    int16_t tool = 0;
    float d1 = 0, d2 = 0, d3 = 0;
    const int16_t result = ToolChangeCmd(gInterp.CurrentBlock, tool, d1, d2, d3);
    AddWait(asked);
    if (result < 0) {
        StopRun();
        return false;
    }
    // A limit switch that ended a move of the change ends the run like any
    // other. (The move itself normally reports and stops already.)
    if (IsLimitResult(gMotion.MoveResult)) {
        Exclaim("Unexpected limit switch closure! ");
        StopRun();
        return false;
    }
    if (!RunInProgress()) return false;
    if (pause) SaveRestoreOutputs(1);
    return true;
}

// The order of the axes back to the start: letters written in the block
// first, in the order written, then Z first when it rises, else last.
std::string ReturnOrder() {
    const std::string order = gParams.ZStartPos >= gLink.mzpos ? "ZYX" : "YXZ";
    const std::string s = gInterp.CurrentBlock + order;
    const int px = vb::InStr(s, "X"), py = vb::InStr(s, "Y"), pz = vb::InStr(s, "Z");
    std::string seq = py < px ? "YX" : "XY";
    if (pz < px && pz < py) seq = "Z" + seq;
    else if (pz > px && pz > py) seq += "Z";
    else seq.insert(1, "Z");
    return seq;
}

void ReturnToStartCode() {
    MachineParameterSet& p = gParams;
    gInterp.GCode = 0;
    ForgetLastMove();
    ReadCounters();
    if (vb::UCase(p.MachineType) == "TORCH") {
        if (MachineModeOn()) NewIsControl(2, 0);
        gMachine.CoolantState = 0;
        UpdateTorchIcon();
    }
    gLink.XOffset = gLink.YOffset = gLink.ZOffset = gLink.AOffset = 0;
    if (MachineModeOn()) {
        TargetsAtTool();
        for (char axis : ReturnOrder()) ReturnAxisToStart(std::string(1, axis));
        if (p.Axis4Type == 1 && p.StepsPerDegRPM != 0) {
            gLink.ATarget = p.AStartPos;
            RunMoveStep(gMotion.DiagMoveStatus);
            ReadCounters();
            gLink.ATarget = gLink.mapos;
        }
        if (!RunInProgress()) return;
    }
    if (GraphicsModeOn()) {
        TargetsAtStart();
        gInterp.ZParam = p.ZStartPos;
        DrawToolPath(1);
        PlotAtStart();
        ShowToolPosition();
    }
    BlockWordsAtStart();
}

void LimitSeek() {
    if (!MachineModeOn()) return;
    const std::string axis = M29AxisLetter(gInterp.CurrentBlock);
    if (axis != "X" && axis != "Y" && axis != "Z")
        return Refuse("M29 needs the axis X, Y or Z right after it, as in M29 X (XHOME).");
    SeekLimitM29(gInterp.CurrentBlock);
}

void OperatorJog() {
    if (gLink.ControllerStatus == 0) return;
    // The position the counters take back is where the board stood, and
    // they are loaded only once it has told where it stands after a jog
    // given up on: until then the program keeps the position it last
    // reported, and the jog counts.
    if (!ConfirmPositionBeforeMove()) return;
    const double asked = Now();
    InterpState::SavedPosition& saved = gInterp.SavedState;
    saved = {gLink.mxpos, gLink.mypos, gLink.mzpos, gLink.mapos};
    gLink.mxpos = gLink.mypos = gLink.mzpos = gLink.mapos = 0;
    ShowJogWindow();
    AddWait(asked);
    if (!ConfirmPositionBeforeMove()) return;
    gLink.mxpos = saved.X;
    gLink.mypos = saved.Y;
    gLink.mzpos = saved.Z;
    gLink.mapos = saved.A;
    BlockWordsAtTool(true);
    LoadCounters(saved.X, saved.Y, saved.Z, saved.A, "ExecuteMCode ( )");
    ClearAccumulatedErrors();
    SyncPelorin();
    UpdateDRO(1);
}

void RawCommand() {
    if (!ControllerIsQB710() || gLink.QB710InUse == 0 || !MachineModeOn()) return;
    EndContourForBlock();
    ReadCounters();
    UpdateDRO(1);
    const std::string command = GetCodeArgument("M94", gInterp.CurrentBlock);
    if (command.empty()) return;
    if (command[0] == '~')
        return Refuse("M94 does not send \"" + command +
                      "\": it would change the controller's line rate and the link would be lost.");
    if (!IsBoardCommandText(command))
        return Refuse("M94: the controller does not know the command \"" + command + "\"; it is not sent.");
    DriverSend(command);
    DriverGet("", command.substr(0, 1), false, true);
    if (vb::UCase(command.substr(0, 1)) != "M") return;
    WatchMove(-1);
    ReadCounters();
    UpdateDRO(1);
    BlockWordsAtTool(true);
}

// The text of the block's I word, up to the next blank or upper-case letter.
std::string IWordText() {
    const std::string& block = gInterp.CurrentBlock;
    const int16_t at = FindBlockLetter(vb::UCase(block), "I");
    if (at == 0) return "";
    std::string text;
    for (size_t i = static_cast<size_t>(at); i < block.size(); ++i) {
        const char c = block[i];
        if (c == ' ' || (c >= 'A' && c <= 'Z')) break;
        text.push_back(c);
    }
    return text;
}

// Bit k of v as (v mod 2^(k+1)) >= 2^k, the remainder taking v's sign.
bool BitSet(int32_t v, int k) {
    const int64_t span = int64_t{1} << (k + 1);
    return static_cast<int64_t>(v) % span >= span / 2;
}

// False when the code ended the run (no refresh of the buttons).
bool WaitForInput() {
    ReadVars();
    if (gInterp.IParamGiven == 0) {
        Exclaim("I parameter missing!");
        StopRun();
        return false;
    }
    const std::string type = vb::UCase(gParams.ControllerType);
    const bool marivo = type == "MARIVO PLUS";
    if (!marivo && type != "QB710") {
        Exclaim("Marivo Plus or QB710 required to use M97.");
        StopRun();
        return false;
    }
    const std::string word = IWordText();
    const double value = vb::RoundHalfEven(gInterp.IParam);
    if (!vb::IsNumeric(word) || value < kFirstInput || value > kLastInput) {
        Refuse("M97 waits for one of the inputs I1 to I8.");
        return false;
    }
    const int bit = static_cast<int>(value) + 7;
    if (MachineModeOn()) {
        for (;;) {
            DriverSend("s");
            DriverGet("", "s", false, true);
            bool active;
            if (marivo) {
                active = !BitSet(gLink.ISParam[2], bit);
            } else {
                const vb::Checked<int32_t> v = vb::CLng(vb::TextToNumber(gLink.CommandResponse));
                active = v.ok() && BitSet(v.value, bit);
            }
            if (active) break;
            PumpEvents();
            if (!RunInProgress() || gMainWin.QuitRequested) break;
        }
    }
    gInterp.IParam = 0;
    return true;
}

int32_t WholeSecondsNow() {
    const vb::Checked<int32_t> s = vb::CLng(GetClock().SecondsSinceMidnight());
    return s.ok() ? s.value : 0;
}

void StartAgain() {
    gInterp.LoopCount = 0;
    gInterp.CurLine = 0;
    ConfigState& c = gConfig;
    // A pass across midnight ends on the next day, as a run's end does.
    c.RunEndTime = WholeSecondsNow();
    if (c.RunEndTime < c.RunStartTime) c.RunEndTime += kSecondsPerDay;
    WriteRunLogFooter(gInterp.RunLogName);
    InitRunTimes();
    c.RunStartTime = WholeSecondsNow();
    WriteRunLogHeader(gInterp.RunLogName);
}

}  // namespace

std::string MWordError(const std::string& block) {
    const std::string upper = vb::UCase(block);
    const int16_t at = FindBlockLetter(upper, "M");
    if (at == 0) return "";
    const std::string number = vb::Trim(vb::Mid(upper, at + 1, 2));
    size_t i = 0;
    if (!number.empty() && (number[0] == '-' || number[0] == '+')) i = 1;
    if (i < number.size() && number[i] >= '0' && number[i] <= '9') return "";
    return "The letter M needs the number of its code, as in M03.\r\r" + block;
}

void ExecuteMCode() {
    const RunEndCheck run;
    EndContourForBlock();
    // The contour's watch may have ended the run (a limit, the board's stop
    // input, a link taken off line): the block's own code is not carried
    // out then, nothing is switched on for it, and an M02 does not make the
    // run one that went to its end.
    if (run.Ended()) {
        gInterp.MCode = 0;
        return;
    }
    const int16_t code = gInterp.MCode;
    bool refresh = true;
    switch (code) {
        case 0:
        case 1: ProgramStop(code); break;
        case 2:
            if (gInterp.InteractiveCommand != 0) break;
            EndOfProgram();
            return;
        case 3:
        case 4:
        case 5: Spindle(code); break;
        case 6: refresh = ToolChange(); break;
        case 17:
            // The return brings back the caller's store itself when the call
            // had loaded a subroutine file.
            SubReturn();
            return;
        case 25: ReturnToStartCode(); return;
        case 29: LimitSeek(); break;
        case 66: OperatorJog(); break;
        case 69: DecodeVariables(); break;
        case 94: RawCommand(); break;
        case 97: refresh = WaitForInput(); break;
        case 99: StartAgain(); break;
        default: SwitchOutput(code); break;
    }
    if (refresh) RefreshOutputIcons();
}

}  // namespace qv
