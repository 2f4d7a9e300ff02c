#include "app/mainwin/machine_commands.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "app/config/error_handler.h"
#include "app/config/product.h"
#include "app/config/scoped_flag.h"
#include "app/config/state.h"
#include "app/display/main_controls.h"
#include "app/display/readout.h"
#include "app/display/state.h"
#include "app/display/status_bar.h"
#include "app/display/tool_path.h"
#include "app/display/work_area_setup.h"
#include "app/interp/cycle_moves.h"
#include "app/interp/simulation.h"
#include "app/interp/state.h"
#include "app/link/accumulated_errors.h"
#include "app/link/arc_path.h"
#include "app/link/command_channel.h"
#include "app/link/controller_arc.h"
#include "app/link/controller_startup.h"
#include "app/link/counter_load.h"
#include "app/link/counter_reads.h"
#include "app/link/cycle_codes.h"
#include "app/link/drive_settings.h"
#include "app/link/encoder_sync.h"
#include "app/link/homing.h"
#include "app/link/last_move.h"
#include "app/link/linear_move.h"
#include "app/link/return_to_start.h"
#include "app/link/run_control.h"
#include "app/link/speed_limits.h"
#include "app/link/start_position.h"
#include "app/link/state.h"
#include "app/link/step_rates.h"
#include "app/link/tool_position.h"
#include "app/mainwin/new_tool_position.h"
#include "app/machine/spindle_drives.h"
#include "app/machine/state.h"
#include "app/mainwin/display_modes.h"
#include "app/mainwin/state.h"
#include "app/manual/jog_window.h"
#include "app/manual/manual_windows.h"
#include "app/params/setup_commands.h"
#include "app/probe/probe_windows.h"
#include "app/screen.h"
#include "platform/clock.h"

namespace qv {

namespace {

constexpr const char* kIdle = "STATUS: Idle";

bool MachineMode() { return gDisplay.MachineMode == 1; }
bool MachineModeAgreed() { return CheckProgMode() == std::optional<int16_t>(1); }

void FoldOffsetsIntoMachinePosition() {
    if (MachineMode()) {
        gLink.mxpos += gLink.XOffset;
        gLink.mypos += gLink.YOffset;
        gLink.mzpos += gLink.ZOffset;
        gLink.mapos += gLink.AOffset;
    }
    gLink.XOffset = gLink.YOffset = gLink.ZOffset = gLink.AOffset = 0;
}

void BlockWordsAtMachine(bool withA) {
    gInterp.XParam = gLink.mxpos;
    gInterp.YParam = gLink.mypos;
    gInterp.ZParam = gLink.mzpos;
    if (withA) gInterp.AParam = gLink.mapos;
}

// The limit seek of the machine's sensors.
void SeekLimits() {
    int16_t x = gParams.XLimitDir, y = gParams.YLimitDir, z = gParams.ZLimitDir;
    MoveToLimits(x, y, z, gMotion.DiagMoveStatus);
}

// The counters are read until a reading repeats the one before, within
// kSettleReads and kSettleSeconds; past them the operator is told and the
// last reading counts.
void SettleCounters() {
    Clock& clock = GetClock();
    const double start = clock.MonotonicSeconds();
    std::string previous;
    for (int reads = 1;; ++reads) {
        chkQB_Count("");
        if (gLink.CommandResponse == previous) break;
        previous = gLink.CommandResponse;
        if (reads >= kSettleReads || clock.MonotonicSeconds() - start >= kSettleSeconds ||
            gMainWin.QuitRequested) {
            MsgBox(kCountersUnsettledText, vbExclamation, kSystemMessage);
            break;
        }
    }
    BlockWordsAtMachine(false);
}

// The special operation a command of the Control menu is, from its start to
// every way out of it.
struct SpecialOperation : ScopedFlag<int32_t> {
    explicit SpecialOperation(int32_t op) : ScopedFlag(gMotion.SpecialOp, op) {}
};

int CurrentToolIndex() {
    const int tool = gMachine.CurrentTool;
    return tool < 0 || tool > 99 ? 0 : tool;
}

}  // namespace

void mnuCtrlJog_Click() {
    if (!MachineModeAgreed()) return;
    const SpecialOperation op(1);
    SetStatusText(2, "STATUS: Jog Mode");
    if (!ControllerIsQB710() || gLink.QB710InUse == 1) ShowJogWindow();
    else SetStatusText(2, kIdle);
}

void cmdMoveTool_Click() {
    if (!MachineModeAgreed()) return;
    const SpecialOperation op(2);
    gScreen.canvas->SetCurrent(0, 0);
    ShowMoveToPointWindow();
    ShowToolPosition();
}

void mnuCtrlInitStrtPos_Click() {
    const MachineParameterSet& p = gParams;
    if (gLink.ControllerStatus == 0) gLink.ControllerStatus = InitControllerCard(p.ControllerType, p.CardAddress);
    ConnectSpindleDrive();
    // The start is set only on a board that has told where it stands since
    // a move given up on: the position shown stays the last it reported.
    if (!ConfirmPositionBeforeMove()) return;
    gLink.XOffset = gLink.YOffset = gLink.ZOffset = gLink.AOffset = 0;
    gLink.XTarget = gLink.mxpos = gInterp.XParam = gDisplay.XPlotPos = p.XStartPos;
    gLink.YTarget = gLink.mypos = gInterp.YParam = gDisplay.YPlotPos = p.YStartPos;
    gLink.ZTarget = gLink.mzpos = gInterp.ZParam = gDisplay.ZPlotPos = p.ZStartPos;
    gLink.ATarget = gLink.mapos = gInterp.AParam = gDisplay.APlotPos = p.AStartPos;
    ShowToolPosition();
    if (gLink.ControllerStatus != 0 &&
        LoadCounters(gLink.mxpos, gLink.mypos, gLink.mzpos, gLink.mapos, "mnuCtrlInitStrtPos_Click ( )")) {
        SyncPelorin();
        ClearAccumulatedErrors();
    }
    if (gDisplay.GraphicsMode == 1 && gMainWin.StartupInProgress == 0 &&
        MsgBox("Restore Graphics?", vbYesNo + vbQuestion, kSystemMessage) == vbYes)
        MillSetupScreen();
    UpdateDRO(0);
}

void mnuCtrlSetNewPos_Click() {
    const MachineParameterSet& p = gParams;
    if (gLink.ControllerStatus == 0) gLink.ControllerStatus = InitControllerCard(p.ControllerType, p.CardAddress);
    ConnectSpindleDrive();
    // Its boxes start from where the board stands, and the counters are
    // loaded only on a board that has told that since a move given up on.
    if (!ConfirmPositionBeforeMove()) return;
    if (gLink.ControllerStatus != 0 || gLink.QB710InUse != 0) OpenNewToolPos();
}

void mnuCtrlRetToStrt_Click() {
    // The return owns the machine, as every machine command does, up to its
    // counter load (made after the run flag is down) and the parameters sent
    // after it: the window is given back at the end.
    const MachineCommandLock lock;
    const SpecialOperation op(3);
    // In Graphic mode the return is only drawn: a simulation.
    const Simulating simulating;
    SendSpeedLimits();
    SetStatusText(2, "STATUS: Returning Tool to start");
    ReturnToStart(gMotion.DiagMoveStatus);
    SetStatusText(2, kIdle);
    if (gInterp.ProgramRunning == 0) ApplyMachineParams();
}

void mnuCtrlHomeLmts_Click() {
    if (!MachineModeAgreed()) return;
    // The seek owns the machine to its end, a stopped one too: nothing gives
    // the window back before its parameters are sent again.
    const MachineCommandLock lock;
    JogOff();
    gInterp.ProgramRunning = -1;
    const SpecialOperation op(4);
    FoldOffsetsIntoMachinePosition();
    if (MachineMode()) {
        SetStatusText(2, "STATUS: Homing to limits");
        gMotion.SpecialMoveMode = 2;
        SeekLimits();
        SetStatusText(2, kIdle);
        if (gInterp.ProgramRunning == 0) {
            ApplyMachineParams();
            gMotion.SpecialMoveMode = 0;
            return;
        }
    }
    BlockWordsAtMachine(true);
    UpdateDRO(1);
    gInterp.ProgramRunning = 0;
    gMotion.SpecialMoveMode = 0;
}

void mnuCtrlRepoFrmLmts_Click() {
    if (!MachineModeAgreed()) return;
    const MachineCommandLock lock;
    const SpecialOperation op(5);
    if (MachineMode()) {
        SetStatusText(2, "STATUS: Repositioning from limits");
        JogOff();
        gInterp.ProgramRunning = -1;
        gMotion.SpecialMoveMode = 2;
        MachineParameterSet& p = gParams;
        int16_t x = p.XLimitDir, y = p.YLimitDir, z = p.ZLimitDir;
        float xLimit = p.XLimitPos, yLimit = p.YLimitPos, zLimit = p.ZLimitPos;
        ReproFromLimits(x, y, z, xLimit, yLimit, zLimit);
        gMotion.SpecialMoveMode = 0;
        UpdateDRO(1);
        gInterp.ProgramRunning = 0;
        SetStatusText(2, kIdle);
    }
}

void mnuCtrlReproLmts_Click() {
    if (!MachineModeAgreed()) return;
    // The seek, the new positions' question and the way back from the
    // sensors are one command: the window stays locked through all of them.
    const MachineCommandLock lock;
    const SpecialOperation op(6);
    FoldOffsetsIntoMachinePosition();
    if (MachineMode()) {
        MachineParameterSet& p = gParams;
        gMotion.SpecialMoveMode = 2;
        JogOff();
        gInterp.ProgramRunning = -1;
        SetStatusText(2, "STATUS: Reprogramming limits");
        gMotion.DiagMoveStatus = 0;
        SeekLimits();
        SendUCommand(15);
        SendEncoderSettings(p.EncoderAutoCorrect);
        // Only a seek that ran to its sensors tells where they are.
        if (gInterp.ProgramRunning != 0 && gMotion.DiagMoveStatus == 0) {
            const int tool = CurrentToolIndex();
            p.XLimitPos = p.MachiningScale * gLink.mxpos + p.ToolXOffset[tool];
            p.YLimitPos = p.MachiningScale * gLink.mypos + p.ToolYOffset[tool];
            p.ZLimitPos = p.MachiningScale * gLink.mzpos + p.ToolLength[tool];
            p.SetupChanged = -1;
            PromptSaveDefaults();
        }
        RtnToolFromSpecialOP();
        SendUCommand(10);
        BlockWordsAtMachine(true);
        gInterp.ProgramRunning = 0;
        gMotion.SpecialMoveMode = 0;
        if (gLink.QB710InUse != 0) UpdateDRO(1);
        SetStatusText(2, kIdle);
    }
}

void RtnToolFromSpecialOP() {
    const MachineParameterSet& p = gParams;
    const struct {
        int16_t side;
        float* target;
        float start;
    } axes[] = {{p.XLimitDir, &gLink.XTarget, p.XStartPos},
                {p.YLimitDir, &gLink.YTarget, p.YStartPos},
                {p.ZLimitDir, &gLink.ZTarget, p.ZStartPos}};
    for (const auto& axis : axes) {
        if (axis.side == 0 || gInterp.ProgramRunning == 0) continue;
        gLink.XTarget = gLink.mxpos;
        gLink.YTarget = gLink.mypos;
        gLink.ZTarget = gLink.mzpos;
        gLink.ATarget = gLink.mapos;
        *axis.target = axis.start;
        ShowToolPosition();
        gInterp.GCode = 0;
        ExecuteLinearMove(gMotion.DiagMoveStatus);
        if (gInterp.ProgramRunning == 0) {
            ApplyMachineParams();
            gMotion.SpecialMoveMode = 0;
            if (gLink.QB710InUse != 0) SettleCounters();
            return;
        }
    }
    if (gLink.QB710InUse != 0) SettleCounters();
}

namespace {

// One straight move of the retract to the targets, at the rate of the block
// it goes back along. False when it did not end where it was sent: its rate
// could not be had, it was stopped, or the board was lost on the way.
bool RetractMove(int16_t mode, float feed) {
    // A move to a point goes at the rate sent before it: the rapid rate in
    // G00, else the feed along the move's own direction; both those of the
    // block the tool goes back along, not of a block read ahead of it.
    int rateError = 0;
    if (mode == 0) {
        SetRapidVelocity();
    } else {
        const LinkState& l = gLink;
        rateError = SetVectorVelocity(feed, l.XTarget - l.XOffset - l.mxpos, l.YTarget - l.YOffset - l.mypos,
                                      l.ZTarget - l.ZOffset - l.mzpos, l.ATarget - l.AOffset - l.mapos);
    }
    // Without its rate the move would go at whatever rate the board last
    // took.
    if (rateError != 0) {
        ErrorHandler(static_cast<int16_t>(rateError), "mnuRetractLastMove_Click ( )", vb::ErrorDescription(rateError));
        return false;
    }
    ExecuteLinearMove(gMotion.DiagMoveStatus);
    return gInterp.ProgramRunning != 0 && gLink.PositionUnconfirmed == 0;
}

// The tool stands in the hole of a canned cycle whose block starts at
// height `z` (program coordinates): the cycle went down from there.
bool InCycleHole(int16_t mode, float z) {
    const float toolZ = gLink.mzpos + gLink.ZOffset;
    return CycleMovesTool(mode) && toolZ < z && !AtPosition('Z', toolZ, z);
}

// Back along the arc the tool stands on to its start (`x` .. `a`): the
// straight pieces of `way` in turn, the last of them to the start itself,
// then the board's own arc where it cut the arc so. Nothing more moves once
// one of them has not ended where it was sent.
void RetractAlongArc(const ArcPath& arc, const ArcWayBack& way, float x, float y, float z, float a, int16_t mode,
                     float feed) {
    for (size_t i = 0; i < way.straight.size(); ++i) {
        if (i + 1 == way.straight.size() && !way.boardArc) {
            gLink.XTarget = x;
            gLink.YTarget = y;
            gLink.ZTarget = z;
            gLink.ATarget = a;
        } else if (!TargetsAtSteps(way.straight[i])) {
            return;
        }
        if (!RetractMove(mode, feed)) return;
    }
    if (!way.boardArc) return;
    BoardArcMove back;
    if (!BoardArcBack(arc, x, y, z, feed, back)) return;
    // The third axis and A stay where the tool stands.
    TargetsAtTool();
    const ArcCut cut = CutBoardArc(back);
    if (cut.error != 0)
        ErrorHandler(static_cast<int16_t>(cut.error), "mnuRetractLastMove_Click ( )", vb::ErrorDescription(cut.error));
}

bool AnArc(int16_t mode) { return mode == 2 || mode == 3; }

}  // namespace

void mnuRetractLastMove_Click() {
    if (!MachineModeAgreed()) return;
    if (MachineMode() && !ConfirmPositionBeforeMove()) return;
    float x = 0, y = 0, z = 0, a = 0;
    int16_t mode = 0;
    float feed = 0;
    if (!LastMoveStart(x, y, z, a, mode, feed) || (x == 0 && y == 0 && z == 0 && a == 0)) {
        MsgBox("Unable to retract last move, XYZA coordinates = 0", vbOKOnly, kAppTitle);
        return;
    }
    if (!MachineMode()) return;
    // An arc is left the way it was cut, never straight across it: its
    // inside may be the part. A tool taken off it since cannot be.
    const std::shared_ptr<const ArcPath> arc = AnArc(mode) ? ArcOfLastMove() : nullptr;
    ArcWayBack way;
    if (arc != nullptr && !WayBackAlongArc(*arc, way)) {
        MsgBox("Unable to retract last move, XYZA coordinates = 0", vbOKOnly, kAppTitle);
        return;
    }
    const MachineCommandLock lock;
    SetStatusText(2, "STATUS: Repositioning from limits");
    JogOff();
    gInterp.ProgramRunning = -1;
    gMotion.SpecialMoveMode = 3;
    if (arc != nullptr) {
        NoteArcChords(arc);
        RetractAlongArc(*arc, way, x, y, z, a, mode, feed);
    } else {
        // A drill or cutter stopped inside a cycle's hole comes straight up
        // out of it first, to the height its cycle started from: the one
        // move to the block's start would drag it sideways through the part.
        bool up = true;
        if (InCycleHole(mode, z)) {
            TargetsAtTool();
            gLink.ZTarget = z;
            up = RetractMove(mode, feed);
        }
        if (up) {
            gLink.XTarget = x;
            gLink.YTarget = y;
            gLink.ZTarget = z;
            gLink.ATarget = a;
            RetractMove(mode, feed);
        }
    }
    gMotion.SpecialMoveMode = 0;
    UpdateDRO(1);
    gInterp.ProgramRunning = 0;
    ForgetStop();
    SetStatusText(2, kIdle);
}

void mnuCtrlDiag_Click() {
    const SpecialOperation op(6);
    if (!MachineMode() && !MachineModeAgreed()) return;
    ShowDiagnosticsWindow();
}

void mnuFindPartEdges_Click() {
    if (MachineModeAgreed()) ShowFindEdgesWindow();
}

void mnuCollectPartGeometry_Click() {
    if (MachineModeAgreed()) ShowCollectGeometryWindow();
}

}  // namespace qv
