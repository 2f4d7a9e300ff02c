#include "app/link/move_watch.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

#include "app/config/state.h"
#include "app/config/text_filters.h"
#include "app/display/main_controls.h"
#include "app/display/output_indicators.h"
#include "app/display/readout.h"
#include "app/display/state.h"
#include "app/display/tool_marker.h"
#include "app/display/view.h"
#include "app/hooks.h"
#include "app/interp/state.h"
#include "app/link/command_channel.h"
#include "app/link/counter_reads.h"
#include "app/link/drive_settings.h"
#include "app/link/held_move.h"
#include "app/link/last_move.h"
#include "app/link/move_results.h"
#include "app/link/off_line.h"
#include "app/link/packet_link.h"
#include "app/link/reply_check.h"
#include "app/link/run_control.h"
#include "app/link/shown_block.h"
#include "app/link/state.h"
#include "app/link/step_conversion.h"
#include "app/link/stopping_keys.h"
#include "app/machine/state.h"
#include "app/mainwin/state.h"
#include "app/manual/state.h"
#include "app/manual/view.h"
#include "app/program/run_state.h"
#include "app/prompts/wait_time.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "platform/clock.h"

namespace qv {

namespace {

constexpr int32_t kBoardAddress = 1;
// Stall limit: passes whose four errors equal the pass before.
constexpr int kSerialStallLimit = 10;
constexpr int kUsbStallLimit = 100;
// A counter poll that brings no usable reply is sent again at most this
// often, and for at most kBoardLostSeconds, before the board counts as lost.
constexpr int kMaxBadReads = 10;
// Counters that have not changed for this long end the watch by the stall
// rule even while the board still reports a speed: at its lowest rate of one
// step a second a moving board changes them far sooner.
constexpr double kFrozenCounterSeconds = 10.0;
// A board stands still when its counters have shown no new step for three
// step periods of the move's rate (its speed field reads 0 below ten steps a
// second, so it cannot tell by itself), within these bounds.
constexpr double kMinQuietSeconds = 0.05;
constexpr double kMaxQuietSeconds = 3.0;

double QuietSeconds() {
    int32_t rate = gMotion.MoveRate;
    if (gParams.maxspeed > 0 && rate > gParams.maxspeed) rate = gParams.maxspeed;  // a ramp starts there
    if (rate < 1) rate = 1;
    return std::clamp(3.0 / rate, kMinQuietSeconds, kMaxQuietSeconds);
}
// Errors of an axis whose target cannot be converted: never close.
constexpr int64_t kUnknownError = std::numeric_limits<int64_t>::max();

const char* const kBoardLostText =
    "No usable counter reply from the QB710 while watching the move.\r\rThe run is stopped.";


// The watch goes on while a run or a typed block is in progress, the link is
// open and nobody asked the program to end.
bool WatchGoesOn() {
    if (!RunInProgress() || gMainWin.QuitRequested) return false;
    return !(ControllerIsQB710() && gLink.QB710InUse == 0);
}

enum class Poll { Reply, Left, Lost };

// One counter poll: "e" ("e1" during the speed test) and its reply, read
// straight from the link without the channel's retries and questions. A
// missing, cut-short or garbled reply is asked for again, within bounds.
Poll PollCounters(std::string& current) {
    Clock& clock = GetClock();
    const double start = clock.MonotonicSeconds();
    for (int attempt = 0;; ++attempt) {
        if (attempt > 0) {
            if (attempt >= kMaxBadReads || clock.MonotonicSeconds() - start >= kBoardLostSeconds) return Poll::Lost;
            PumpEvents();
            if (!WatchGoesOn()) return Poll::Left;
        }
        if (gParams.ExtraCommDelay > 0 && gParams.ExtraCommDelay <= 1) WaitTime(gParams.ExtraCommDelay, -1);
        DriverSend(gManual.DiagSpeedTest ? "e1" : "e");
        if (gLink.QB710InUse == 0) return Poll::Left;
        std::string received(1024, '\0'), message(1024, '\0');
        qbProcessChar(received, gLink.qbport, kBoardAddress, message, 0);
        gLink.CommandResponse = StripAtNull(received);
        if (!IsCounterReply(gLink.CommandResponse)) continue;
        current = vb::Trim(vb::Mid(gLink.CommandResponse, 2));
        return Poll::Reply;
    }
}

int64_t AxisError(int32_t counter, const vb::Checked<int32_t>& target) {
    if (!target.ok()) return kUnknownError;
    return std::llabs(static_cast<int64_t>(counter) - target.value);
}

struct AxisErrors {
    int64_t x = 1000, y = 1000, z = 1000, a = 1000;
    bool operator==(const AxisErrors&) const = default;
    bool AllZero() const { return x == 0 && y == 0 && z == 0 && a == 0; }
};

// The distance of each counter from the move's target, in steps; the
// conversions must not touch the rounding carry.
AxisErrors ErrorsToTarget() {
    const int16_t inhibit = gAccumErrors.InhibitCalcs;
    gAccumErrors.InhibitCalcs = -1;
    AxisErrors e;
    e.x = AxisError(gLink.ISParam2[1], DistToStepsX(gLink.XTarget - gLink.XOffset));
    e.y = AxisError(gLink.ISParam2[3], DistToStepsY(gLink.YTarget - gLink.YOffset));
    e.z = AxisError(gLink.ISParam2[2], DistToStepsZ(gLink.ZTarget - gLink.ZOffset));
    e.a = AxisError(gLink.ISParam2[4], {DistToStepsA(gLink.ATarget - gLink.AOffset), 0});
    gAccumErrors.InhibitCalcs = inhibit;
    return e;
}

void ShowDiagnosticsSpeed(int32_t speed) {
    if (!gManual.frmDiags.Visible || gParams.maxrampedspeed <= 0) return;
    const double fro = static_cast<double>(speed) * 1000.0 / gParams.maxrampedspeed;
    gManual.frmDiags.Frame1Caption = "Speed: " + PadRight(vb::Str(static_cast<double>(speed) * 10), 8) +
                                     "  FRO: " + std::to_string(static_cast<int64_t>(vb::Fix(fro))) + " %";
    gScreen.diagnostics->DiagsChanged();
}

// The counter labels from the counter fields: work position = offset + counter.
void ShowCounters() {
    // In the read-out's units: those of the block the window shows.
    const char* pattern = vb::UCase(ReadoutUnits()) == "I" ? "#0.0000" : "##0.000";
    const auto length = [pattern](float offset, float distance) {
        return vb::Format(InReadoutUnits(offset + distance), pattern);
    };
    if (auto d = StepsToDistX(gLink.ISParam2[1]); d.ok()) gDisplay.lblCounterX = length(gLink.XOffset, d.value);
    if (auto d = StepsToDistY(gLink.ISParam2[3]); d.ok()) gDisplay.lblCounterY = length(gLink.YOffset, d.value);
    if (auto d = StepsToDistZ(gLink.ISParam2[2]); d.ok()) gDisplay.lblCounterZ = length(gLink.ZOffset, d.value);
    gDisplay.lblCounterA = vb::Format(gLink.AOffset + StepsToDistA(gLink.ISParam2[4]), pattern);
    gDisplay.ReadoutPending.Pending = 0;
    gScreen.display->DisplayChanged();
}

// The tracking tool picture and a red point on the work area at the X/Y
// counter position; the pen of the tool-path drawing stays where it was.
void TrackToolPosition() {
    if (gDisplay.TrackTool != 1) return;
    const auto x = StepsToDistX(gLink.ISParam2[1]);
    const auto y = StepsToDistY(gLink.ISParam2[3]);
    if (!x.ok() || !y.ok()) return;
    const double px = gLink.XOffset + x.value, py = gLink.YOffset + y.value;
    gDisplay.Image3Visible = -1;
    gDisplay.Image3Left = static_cast<float>(px - gDisplay.Image3Width / 2);
    gDisplay.Image3Top = static_cast<float>(py + gDisplay.Image3Height / 2);
    PlaceTrackingMarker();
    Canvas& canvas = *gScreen.canvas;
    const double cx = canvas.CurrentX(), cy = canvas.CurrentY();
    canvas.PSet(px, py, 255);
    canvas.SetCurrent(cx, cy);
    gScreen.display->DisplayChanged();
}

// The board's stop input during a move: the board drops the move, the outputs go
// off and the main window ends the run. StopRun is not called: a limit seek
// or a move to point keeps its mode, and the parameters are not re-sent.
void ExternalStop() {
    DropHeldMove();
    gManual.DiagRunning = 0;
    if (RunShownAsRunning()) {
        ChangeIcon(1);
        EnableMainControls();
    }
    gInterp.ProgramRunning = 0;
    if (gDisplay.MachineMode != 0) gHooks.allOutputsOff();
    RefreshOutputIcons();
    if (gLink.QB710InUse) chkQB_Count("");
    else ReadCounters();
    CleanUp(-1);
    if (gMotion.SpecialMoveMode == 1) gMotion.SpecialMoveMode = 0;
    gManual.DiagRunning = 0;
}

enum class Controls { GoOn, Stopped };

// The board's pendant, hold and stop inputs, asked while the counters stand
// still. "$0" (no key) lets a board that reports no motion count as arrived.
Controls CheckExternalControls(bool boardStopped, bool& allClose) {
    DriverSend("$");
    // No window events while the reply is due: a Stop pressed now would send
    // its own commands and take this reply away from the read below.
    WaitTime(0.15f, 0);
    DriverGet("", "$", false, true);
    WaitForResponseLetter("$");
    if (gLink.CommandResponse == "$0") {
        if (boardStopped) allClose = true;
        if (gParams.TrackExternalControls != 0 && ReadRegisterBit(4) == 1) {
            ExternalStop();
            return Controls::Stopped;
        }
        return Controls::GoOn;
    }
    if (ReadRegisterBit(2) == 1) {
        if (ReadRegisterBit(0) == 1) {
            gMotion.PendantKeyState = 1;
            gHooks.showKeyPause();
        } else {
            gMotion.PendantKeyState = 2;
            if (gParams.FeedHoldMode == 1) {
                // The hold lasts as long as the operator holds; a stop
                // request or a lost link ends the wait.
                while (WatchGoesOn() && ReadRegisterBit(2) == 1) {
                    PumpEvents();
                    SleepMs(10);
                }
            } else {
                gHooks.showKeyPause();
            }
        }
        gMotion.PendantKeyState = 0;
    }
    return Controls::GoOn;
}

// The counters after the move, into the machine position and the read-out.
// A garbled final reply leaves the position of the last good poll.
void FinalCounters() {
    const float x = gLink.mxpos, y = gLink.mypos, z = gLink.mzpos, a = gLink.mapos;
    ReadCounters();
    if (!IsCounterReply(gLink.CommandResponse)) {
        gLink.mxpos = x;
        gLink.mypos = y;
        gLink.mzpos = z;
        gLink.mapos = a;
        return;
    }
    ParseCounterResponse(gLink.CommandResponse, gLink.ISParam2);
    ShowCounters();
}

// Limits closed during a contour or a return to start end the run. A move
// sent on its own while contouring is on is no contour: its sender reads the
// board's status after it, and a second question would only cost time.
void FinalLimitCheck(int16_t ignoreTarget) {
    const bool contour = gLink.ContinuousContour != 0 && gMotion.SpecialOp == 0 && ignoreTarget != 0;
    if (!contour && gMotion.SpecialOp != 3) return;
    SendAndGet("s");
    WaitForResponseLetter("S");
    if (gLink.CommandResponse.empty()) return;
    int32_t status = 0;
    if (!ReadStatusReply(gLink.CommandResponse, status)) return;
    const int32_t limits = status & kLimitBits;
    if (limits == 0) return;
    if (!ControllerIsQB710()) {
        ShowToolsBlockAtStop();
        MsgBox("Unexpected limit switch closure! " + LimitSwitchText(gMotion.MoveResult), vbOKOnly, kSystemMessage);
        StopRun();
        return;
    }
    const std::string text = ClosedLimitsText(limits, ignoreTarget);
    if (!text.empty() && (gMotion.SpecialOp != 0 || ignoreTarget != 0)) {
        ShowToolsBlockAtStop();
        MsgBox("Unexpected limit switch closure on: " + text, vbOKOnly, kSystemMessage);
        gMotion.LimitReported = -1;
        StopRun();
    }
}

enum class PassEnd { Next, Final, Leave };

}  // namespace

void WatchMove(int16_t ignoreTarget, Arrival arrival) {
    gMotion.ShieldOpenSeen = 0;
    gMotion.LimitReported = 0;
    if (gLink.QB710InUse == 0 || gLink.mContinuousContour.OpenParenIssued != 0) return;
    const int stallLimit = gLink.qbport == 0 ? kUsbStallLimit : kSerialStallLimit;
    Clock& clock = GetClock();

    std::string previous;
    if (gMotion.SpecialMoveMode == 0) {
        ReadCounters();
        previous = vb::Trim(vb::Mid(gLink.CommandResponse, 2));
    }
    AxisErrors previousErrors;
    int stall = 0;
    int unchanged = 0;
    bool unchangedBefore = false;
    double lastChange = clock.MonotonicSeconds();
    const double quiet = QuietSeconds();

    // A run stopped or a quit asked for while the board moves: the board
    // must not go on with the move nobody watches any more.
    auto leave = [] { DropHeldMove(); };
    for (;;) {
        if (!WatchGoesOn()) return leave();
        std::string current;
        const Poll poll = PollCounters(current);
        if (poll == Poll::Left) return leave();
        if (poll == Poll::Lost) return GiveUpOnLostBoard();
        ParseCounterResponse(current, gLink.ISParam2);
        if (gLink.ContourClosing != 0) {
            FollowContour(gLink.ISParam2);
            FollowToolsBlock();
        }
        const AxisErrors errors = ErrorsToTarget();
        const int32_t speed = gLink.ISParam2[5];
        // A contour is done once the board stands at the end of its last
        // move: it ends as soon as a move of its own would, not only once
        // the counters have stood still for a while.
        const bool contourDone = gLink.ContourClosing != 0 && speed == 0 && AtContourEnd(gLink.ISParam2);
        if (speed > gManual.TopSpeedSeen) gManual.TopSpeedSeen = speed;
        ShowDiagnosticsSpeed(speed);

        bool allClose = errors.AllZero();
        const bool sameReply = current == previous;
        const double now = clock.MonotonicSeconds();
        if (!(errors == previousErrors)) lastChange = now;
        // A board that reports a speed, or whose counters moved within a few
        // step periods, is still moving, however slowly: short of its target
        // it has not arrived.
        const bool boardStopped = speed == 0 && sameReply && unchangedBefore && now - lastChange >= quiet;
        if (errors == previousErrors) {
            if (stall <= stallLimit) ++stall;
        } else {
            stall = 0;
        }
        if (sameReply) {
            ++unchanged;
            if (gMotion.SpecialMoveMode == 3 && boardStopped) allClose = true;
            if (ControllerIsQB710() && gLink.QB710InUse == 1) {
                if (CheckExternalControls(boardStopped, allClose) == Controls::Stopped) return;
                if (!WatchGoesOn()) return leave();
            }
        }
        if (arrival == Arrival::AtTargetAndFinished && !boardStopped) allClose = false;
        // Counters frozen for long while the board still reports a speed.
        const bool frozen = now - lastChange >= kFrozenCounterSeconds;
        const bool stalled = stall > stallLimit && (boardStopped || frozen);
        if ((allClose && ignoreTarget == 0) || stalled || contourDone) break;

        previousErrors = errors;
        if (sameReply) ++unchanged;
        else unchanged = 0;
        unchangedBefore = sameReply;

        if (unchanged >= 5) {
            QueryLimitStatus("/");
            const std::string head = gLink.CommandResponse.substr(0, 2);
            if (head.size() == 2 && head[0] == '/' && head[1] >= '1' && head[1] <= '8') {
                // A move's caller reads the status itself; a contour or a raw
                // command has nobody who would, so the limit check follows.
                if (ignoreTarget == 0) return;
                break;
            }
            if (head == "/0") {
                if (allClose || gManual.DiagSpeedTest) return;
                unchanged = 0;
                QueryLimitStatus("[");
                if (gLink.CommandResponse.substr(0, 2) == "[0") {
                    // The shield is open: the move ends with result 51.
                    gMotion.ShieldOpenSeen = -1;
                    break;
                }
            }
        }
        ShowCounters();
        TrackToolPosition();
        previous = current;
        PumpEvents();
    }
    FinalCounters();
    FinalLimitCheck(ignoreTarget);
}

void GiveUpOnLostBoard() {
    // The board may only have lost its voice and move on: the whole stop is
    // on the line before the operator is told, not when a box closes,
    // whenever the board reads it.
    StopSilentBoard();
    const MachineAsks link;
    MsgBox(kBoardLostText, vbOKOnly + vbCritical, kSystemMessage);
}

bool ReadMoveStatus(int32_t& status) {
    status = 0;
    SendAndGet("S");
    WaitForResponseLetter("S");
    if (gLink.CommandResponse.empty()) return true;
    if (ReadStatusReply(gLink.CommandResponse, status)) return true;
    const std::string reply = gLink.CommandResponse;
    StopRun();
    const MachineAsks link;
    MsgBox("Unreadable status reply from the QB710 after a move: \"" + reply + "\"\r\rThe run is stopped.",
           vbOKOnly + vbCritical, kSystemMessage);
    return false;
}

bool CorrectEncoderError(int32_t code) {
    if (MsgBox(EncoderErrorText(code), vbYesNo + vbExclamation, kSystemMessage) == vbYes) {
        SendEncoderSettings(1);
        return true;
    }
    gInterp.XParam = gLink.mxpos;
    gInterp.YParam = gLink.mypos;
    gInterp.ZParam = gLink.mzpos;
    gInterp.AParam = gLink.mapos;
    StopRun();
    return false;
}

bool WaitForMotionStop(float seconds, int16_t pump) {
    Clock& clock = GetClock();
    const double start = clock.MonotonicSeconds();
    ReadCounters();
    float x = gLink.mxpos, y = gLink.mypos, z = gLink.mzpos;
    SleepMs(10);
    for (;;) {
        ReadCounters();
        UpdateDRO(1);
        const bool still = gLink.mxpos == x && gLink.mypos == y && gLink.mzpos == z;
        if (still) return true;
        if (clock.MonotonicSeconds() - start >= seconds || gMainWin.QuitRequested) return false;
        if (pump != 0) PumpEvents();
        SleepMs(10);
        x = gLink.mxpos;
        y = gLink.mypos;
        z = gLink.mzpos;
    }
}

void CheckSafetyShield() {
    if (ControllerIsQB710() || gDisplay.MachineMode == 0) return;
    int16_t switchedOff = 0;
    for (;;) {
        SendAndGet("S");
        WaitForResponseLetter("S");
        if (gLink.ISParam[3] != 1 || gParams.FeedHoldMode != 0) break;
        if (!RunInProgress() || gMainWin.QuitRequested) return;
        if (gMachine.SpindleState != 0) {
            switchedOff = gMachine.SpindleState;
            gMachine.SpindleState = 0;
            gMachine.SpindleSpeed = 0;
            gHooks.setSpindleState(gMachine.SpindleState);
        }
        MsgBox(" Safety shield is open! Close Shield to resume machining.", vbOKOnly + vbCritical, kSystemMessage);
    }
    // The spindle comes back only once the shield reads closed, and in the
    // direction it had.
    if (switchedOff != 0 && gMachine.RunSpindleState != 0) {
        gMachine.SpindleState = switchedOff;
        const RunEndCheck run;
        gHooks.setSpindleState(gMachine.SpindleState);
        // No spin-up to wait for when the spindle could not start and the
        // run has ended.
        if (!run.Ended()) WaitTime(1.0f, 1);
    }
}

}  // namespace qv
