#include "app/link/homing.h"

#include "app/config/error_handler.h"
#include "app/config/state.h"
#include "app/display/readout.h"
#include "app/display/state.h"
#include "app/display/tool_path.h"
#include "app/interp/state.h"
#include "app/link/accumulated_errors.h"
#include "app/link/controller_startup.h"
#include "app/link/counter_load.h"
#include "app/link/counter_reads.h"
#include "app/link/drive_settings.h"
#include "app/link/encoder_sync.h"
#include "app/link/last_move.h"
#include "app/link/linear_move.h"
#include "app/link/state.h"
#include "app/link/step_conversion.h"
#include "app/link/tool_position.h"
#include "app/machine/state.h"
#include "app/mainwin/state.h"
#include "app/program/block_text.h"
#include "app/program/variable_table.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "platform/clock.h"

namespace qv {

namespace {

const char* const kMoreLines =
    "\r You may use this function only if you have a limit set."
    "\r Choose the Options-Machine Parameters Limit Sensor menu to define limit settings.";

bool RunGoesOn() { return gInterp.ProgramRunning != 0; }
bool OnQB710Link() { return gLink.QB710InUse != 0; }

// After a stop: the counters once, the targets where the machine stands.
void SettleAfterStop() {
    if (!OnQB710Link()) return;
    chkQB_Count("");
    TargetsAtTool();
    UpdateDRO(1);
}

// Repeats the counter read without its pause until two readings agree.
void StableCounterRead() {
    if (OnQB710Link()) chkQB_Count("N");
}

struct SeekAxis {
    char letter;
    float stepsPerRev, screwPitch;
    float* target;
};

SeekAxis AxisOf(char letter) {
    const MachineParameterSet& p = gParams;
    switch (letter) {
        case 'X': return {'X', p.XStepsPerRev, p.XScrewPitch, &gLink.XTarget};
        case 'Y': return {'Y', p.YStepsPerRev, p.YScrewPitch, &gLink.YTarget};
        case 'Z': return {'Z', p.ZStepsPerRev, p.ZScrewPitch, &gLink.ZTarget};
        default: return {'A', p.ZStepsPerRev, p.ZScrewPitch, &gLink.ATarget};  // A seeks at Z's feed
    }
}

// maxspeed / (steps per revolution x screw pitch).
vb::Checked<float> SeekFeed(const SeekAxis& axis) {
    const float perRev = axis.stepsPerRev * axis.screwPitch;
    if (perRev == 0) return {0, gParams.maxspeed == 0 ? vb::kErrOverflow : vb::kErrDivisionByZero};
    return vb::CSng(static_cast<double>(gParams.maxspeed) / perRev);
}

// 100 inches in the current units on the sensor's side of the origin.
vb::Checked<float> SeekTarget(int16_t side) {
    if (gParams.UnitsFactor == 0) return {0, vb::kErrDivisionByZero};
    return vb::CSng(100.0 / gParams.UnitsFactor * side);
}

// Aims the axis at `target` and runs the seek at the axis's seek feed.
// False, with the error reported, when the feed cannot be worked out.
bool RunSeek(const SeekAxis& axis, float target, const char* procName) {
    const vb::Checked<float> feed = SeekFeed(axis);
    if (!feed.ok()) {
        ErrorHandler(static_cast<int16_t>(feed.error), procName, vb::ErrorDescription(feed.error));
        return false;
    }
    TargetsAtTool();
    *axis.target = target;
    gInterp.GCode = 1;
    gInterp.FeedRate = feed.value;
    ShowToolPosition();
    ExecuteLinearMove(gMotion.DiagMoveStatus);
    return true;
}

bool NamesClosedSensor(const std::string& reply) {
    return reply.size() >= 2 && reply[0] == '/' && reply[1] >= '1' && reply[1] <= '8';
}

void TellSensorNotReached(char axis) {
    MsgBox(std::string(" Limit sensor not reached on the ") + axis + " axis!\r The homing is stopped.",
           vbOKOnly + vbExclamation, kSystemMessage);
}

// The QB710 names the closed sensor once the seek has ended. It is asked
// again until it does, the operator stops, the link goes or the time is up.
bool WaitForSensor(char axis) {
    Clock& clock = GetClock();
    const double start = clock.MonotonicSeconds();
    for (;;) {
        QueryLimitStatus("/");
        if (NamesClosedSensor(gLink.CommandResponse)) return true;
        if (!RunGoesOn() || gMainWin.QuitRequested || !OnQB710Link()) return false;
        if (clock.MonotonicSeconds() - start >= kLimitReplySeconds) {
            TellSensorNotReached(axis);
            return false;
        }
    }
}

bool SameSteps(const vb::Checked<int32_t>& a, const vb::Checked<int32_t>& b) {
    return a.ok() && b.ok() && a.value == b.value;
}

// The seek ran all the way to its target, 100 inches out: no sensor stopped
// it, whatever the limit query names afterwards (the switch of an axis homed
// before stays closed under it). Compared in steps, without touching the
// rounding carry.
bool SeekReachedTarget(char letter, float target) {
    const LinkState& l = gLink;
    const int16_t inhibit = gAccumErrors.InhibitCalcs;
    gAccumErrors.InhibitCalcs = -1;
    bool reached = false;
    switch (letter) {
        case 'X': reached = SameSteps(DistToStepsX(l.mxpos), DistToStepsX(target - l.XOffset)); break;
        case 'Y': reached = SameSteps(DistToStepsY(l.mypos), DistToStepsY(target - l.YOffset)); break;
        case 'Z': reached = SameSteps(DistToStepsZ(l.mzpos), DistToStepsZ(target - l.ZOffset)); break;
        default: reached = DistToStepsA(l.mapos) == DistToStepsA(target - l.AOffset); break;
    }
    gAccumErrors.InhibitCalcs = inhibit;
    return reached;
}

// One axis of the homing. False when the homing ends here.
bool HomeAxis(char letter, int16_t side) {
    SendUCommand(15);
    const SeekAxis axis = AxisOf(letter);
    vb::Checked<float> target{0, 0};
    if (letter == 'A') target = vb::CSng(static_cast<double>(gLink.mapos) + 360.0 * gParams.ALimitDir);
    else target = SeekTarget(side);
    if (!target.ok()) {
        ErrorHandler(static_cast<int16_t>(target.error), "MoveToLimits ( )", vb::ErrorDescription(target.error));
        gInterp.ProgramRunning = 0;
    } else if (!RunSeek(axis, target.value, "MoveToLimits ( )")) {
        gInterp.ProgramRunning = 0;
    }
    if (RunGoesOn() && OnQB710Link()) {
        if (SeekReachedTarget(letter, target.value)) {
            TellSensorNotReached(letter);
        } else if (WaitForSensor(letter)) {
            for (int k = 1; k <= 6; ++k) gLink.ISParam[k] = 0;
            return true;
        }
        gInterp.ProgramRunning = 0;
    }
    if (RunGoesOn()) return true;
    SettleAfterStop();
    return false;
}

// "##0.0000" (A "##0.000"), blanks in front up to 7 characters.
std::string ErrorText(double value, const char* pattern) {
    std::string text = vb::Format(value, pattern);
    if (text.size() < 7) text.insert(0, 7 - text.size(), ' ');
    return text;
}

// The return after the homing: that axis to its start position, the others
// where they stand. False when the operator stopped.
bool ReturnAxis(float* target, float start) {
    TargetsAtTool();
    *target = start;
    ShowToolPosition();
    ExecuteLinearMove(gMotion.DiagMoveStatus);
    PumpEvents();
    UpdateDRO(0);
    if (RunGoesOn()) return true;
    StableCounterRead();
    return false;
}

}  // namespace

void MoveToLimits(int16_t& xSide, int16_t& ySide, int16_t& zSide, int16_t& status) {
    if (xSide == 0 && ySide == 0 && zSide == 0) {
        MsgBox(std::string(" Limit sensors not available!") + kMoreLines, vbOKOnly + vbExclamation, kSystemMessage);
        status = 1;
        return;
    }
    ForgetLastMove();
    const bool rotaryA = vb::UCase(gParams.Axis4TypeName) == "ROTARY";
    const struct {
        char letter;
        int16_t side;
        bool runs;
    } steps[] = {{'A', gParams.ALimitDir, rotaryA && gParams.ALimitDir != 0},
                 {'Z', zSide, zSide != 0},
                 {'Y', ySide, ySide != 0},
                 {'X', xSide, xSide != 0}};
    for (const auto& step : steps) {
        gMotion.EncoderMask = 0;
        SendEncoderSettings(gParams.EncoderAutoCorrect);
        if (step.runs && !HomeAxis(step.letter, step.side)) return;
    }
    TargetsAtTool();
    ShowToolPosition();
    SendUCommand(10);
    if (!OnQB710Link()) return;
    chkQB_Count("");
    TargetsAtTool();
    UpdateDRO(1);
}

void ReproFromLimits(int16_t& xSide, int16_t& ySide, int16_t& zSide, float& xLimit, float& yLimit, float& zLimit) {
    LinkState& l = gLink;
    // The seeks go from where the board stands, and an axis without a sensor
    // is loaded as it reports it.
    if (!ConfirmPositionBeforeMove()) return;
    if (gDisplay.MachineMode != 0) {
        l.mxpos += l.XOffset;
        l.mypos += l.YOffset;
        l.mzpos += l.ZOffset;
    }
    l.XOffset = l.YOffset = l.ZOffset = l.AOffset = 0;
    PumpEvents();
    MoveToLimits(xSide, ySide, zSide, gMotion.DiagMoveStatus);
    PumpEvents();
    if (!RunGoesOn()) {
        StableCounterRead();
        return;
    }

    const double scale = gParams.MachiningScale;
    const float toolLength = gParams.ToolLength[gMachine.CurrentTool];
    std::string report;
    if (xSide != 0) report += " X axis accumulated error:  " + ErrorText(xLimit - l.mxpos * scale, "##0.0000");
    if (ySide != 0) report += "\r Y axis accumulated error:  " + ErrorText(yLimit - l.mypos * scale, "##0.0000");
    if (zSide != 0)
        report += "\r Z axis accumulated error:  " + ErrorText(zLimit - toolLength - l.mzpos * scale, "##0.0000");
    if (gParams.ALimitDir != 0)
        report += "\r A axis accumulated error:  " +
                  ErrorText(gParams.ALimitPos - static_cast<double>(l.mapos) * gInterp.RotaryScale, "##0.000");
    MsgBox(report, vbOKOnly + vbExclamation, kSystemMessage);

    // A scale of 0 leaves the position as it was (division by zero).
    if (gParams.MachiningScale != 0) {
        if (xSide != 0) l.mxpos = xLimit / gParams.MachiningScale;
        if (ySide != 0) l.mypos = yLimit / gParams.MachiningScale;
        if (zSide != 0) l.mzpos = (zLimit - toolLength) / gParams.MachiningScale;
    }
    LoadCounters(l.mxpos, l.mypos, l.mzpos, l.mapos, "ReproFromLimits ( )");
    ClearAccumulatedErrors();
    SyncPelorin();
    SendEncoderSettings(gParams.EncoderAutoCorrect);
    UpdateDRO(0);
    SendUCommand(15);

    gInterp.GCode = 0;
    if (xSide != 0 && !ReturnAxis(&l.XTarget, gParams.XStartPos)) return;
    if (!ReturnAxis(&l.YTarget, gParams.YStartPos)) return;
    if (!ReturnAxis(&l.ZTarget, gParams.ZStartPos)) return;
    SendUCommand(10);
    StableCounterRead();
    BlockWordsAtTool(false);
    UpdateDRO(0);
}

std::string M29AxisLetter(const std::string& block) {
    const size_t at = block.find("29");
    if (at == std::string::npos) return "";
    return vb::UCase(vb::Left(vb::Trim(block.substr(at + 2)), 1));
}

void SeekLimitM29(std::string block) {
    LinkState& l = gLink;
    const float savedX = l.mxpos, savedY = l.mypos, savedZ = l.mzpos;
    const std::string name = TextInParens(block);
    const std::string letter = M29AxisLetter(block);
    if (letter != "X" && letter != "Y" && letter != "Z") return;
    const char axisLetter = letter[0];
    const int16_t side = axisLetter == 'X' ? gParams.XLimitDir : axisLetter == 'Y' ? gParams.YLimitDir : gParams.ZLimitDir;
    if (side == 0) {
        MsgBox(" " + letter + "-Limit sensors are not available!\r You may use the M29 function only if you have a "
               "limit set.\r Choose the Options-Machine Parameters Limit Sensor menu to define limit settings.",
               vbOKOnly + vbExclamation, kSystemMessage);
        return;
    }
    SendUCommand(15);
    const vb::Checked<float> target = SeekTarget(side);
    if (!target.ok()) {
        ErrorHandler(static_cast<int16_t>(target.error), "SeekLimitM29 ( )", vb::ErrorDescription(target.error));
        return;
    }
    // The seek moves the tool off the program's path, as Home to Limits does.
    ForgetLastMove();
    gMotion.SpecialMoveMode = 2;
    const bool moved = RunSeek(AxisOf(axisLetter), target.value, "SeekLimitM29 ( )");
    ShowToolPosition();
    gMotion.SpecialMoveMode = 0;
    if (!moved) return;

    if (!RunGoesOn()) {
        SettleAfterStop();
        return;
    }
    if (OnQB710Link()) {
        QueryLimitStatus("/");
        const std::string& reply = gLink.CommandResponse;
        if (reply.size() >= 2 && reply[0] == '/' && reply[1] >= '0' && reply[1] <= '8') {
            for (int k = 1; k <= 6; ++k) gLink.ISParam[k] = 0;
        } else {
            chkQB_Count("");
            TargetsAtTool();
            UpdateDRO(0);
        }
    }
    float value = axisLetter == 'X' ? l.mxpos : axisLetter == 'Y' ? l.mypos : l.mzpos;
    if (gInterp.IncrementalMode == 1) value -= axisLetter == 'X' ? savedX : axisLetter == 'Y' ? savedY : savedZ;
    StoreCncVar(name, value);
    BlockWordsAtTool(false);
}

}  // namespace qv
