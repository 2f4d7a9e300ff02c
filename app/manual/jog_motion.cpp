/*
 * Turns jog requests and the window's buttons into controller commands and follows a jog through
 * the counters until it ends. ArrowMouseDown checks the request, disables the arrows, calls
 * BeginJog, sets the speed, sends the move and watches it with WatchMouse or QB710Jog_Count. The
 * watch lets window events in, so other handlers can run in the middle of a jog; they ask
 * JogWindowMoving before starting a move and stop one through StopJogBeforeWindow. JogStopped and
 * JogLost in gManual.qb710Jog carry a stop back to the waiting loops, which then send none of
 * their own.
 */
#include "app/manual/jog_motion.h"

#include <cmath>

#include "app/config/product.h"
#include "app/config/scoped_flag.h"
#include "app/config/state.h"
#include "app/display/readout.h"
#include "app/hooks.h"
#include "app/interp/state.h"
#include "app/link/command_channel.h"
#include "app/link/counter_reads.h"
#include "app/link/linear_move.h"
#include "app/link/move_watch.h"
#include "app/link/speed_limits.h"
#include "app/link/state.h"
#include "app/link/step_conversion.h"
#include "app/link/step_rates.h"
#include "app/link/stopping_keys.h"
#include "app/link/tool_position.h"
#include "app/machine/state.h"
#include "app/mainwin/state.h"
#include "app/manual/held_input.h"
#include "app/manual/jog_taps.h"
#include "app/manual/qb710_jog_window.h"
#include "app/manual/state.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "platform/clock.h"
#include "platform/keys.h"

namespace qv {

namespace {

Qb710JogWindow& W() { return gManual.qb710Jog; }

// Return To Start or Z to Tool Change Pos, from the click to the end of its
// bookkeeping, on every path. The special operation is the one the window
// was opened under again afterwards: the return ends its own, and a window
// opened by a probe window or a run's M66 runs under none.
struct ButtonMove {
    ScopedFlag<bool> running{W().ButtonMoveRunning, true};
    ScopedFlag<int32_t> specialOp{gMotion.SpecialOp};
};

// A distance box as a single, or nothing when its text is not a number.
bool BoxNumber(const std::string& text, float& value) {
    // On failure value is left as it was, so callers must go by the return value. Commas are
    // dropped first, so "1,000" reads as 1000.
    if (!vb::IsNumeric(text)) return false;
    std::string digits;
    for (char c : text)
        if (c != ',') digits.push_back(c);
    const vb::Checked<float> v = vb::ValSingle(digits);
    if (!v.ok()) return false;
    value = v.value;
    return true;
}

std::string SelectedDistanceText() {
    const int i = SelectedJogDistance();
    return i == 0 ? std::string() : W().txtMeasuredMove[i];
}

// The text is returned even when the conversion failed; the caller has to test ok before sending
// it.
std::string StepField(vb::Checked<int32_t> steps, bool& ok) {
    ok = steps.ok();
    return std::to_string(steps.value);
}

void AwaitReply(const std::string& letter) { DriverGet("", letter, false, true); }

std::string UpperUnits() { return gParams.Units == "i" || gParams.Units == "I" ? "I" : gParams.Units == "m" || gParams.Units == "M" ? "M" : gParams.Units; }

}  // namespace

int SelectedJogDistance() {
    for (int i = 1; i <= 6; ++i)
        if (W().optMM[i]) return i;
    return 0;
}

void SendJogMove(const std::string& request) {
    if (request.size() < 2) return;
    const bool measured = request[0] == 'T';
    const char axis = request[measured ? 1 : 0];
    const bool negative = request.back() == '-';
    float distance = 1000;
    if (measured && !BoxNumber(axis == 'A' ? W().txtAAxisMeasuredMove : SelectedDistanceText(), distance)) return;
    if (negative) distance = -distance;

    bool ok = true;
    std::string command;
    // The command's fields run X, Z, Y, A, so Z comes second and Y third. Swapping them would move
    // the wrong axis.
    switch (axis) {
        case 'X': command = "m" + StepField(DistToStepsX(distance), ok) + ",0,0,0"; break;
        case 'Z': command = "m0," + StepField(DistToStepsZ(distance), ok) + ",0,0"; break;
        case 'Y': command = "m0,0," + StepField(DistToStepsY(distance), ok) + ",0"; break;
        case 'A': command = "m0,0,0," + std::to_string(DistToStepsA(distance)); break;
        default: return;
    }
    if (!ok) return;  // a distance beyond the counters' range moves nothing
    DriverSend(command);
    AwaitReply("M");
}

void optMaxSpeed_Click() {
    StepRateToDivisor(gParams.maxrampedspeed, gMotion.RateDivisor, kCardStepClock);
    if (gParams.CutSpeedSource == 1) gMotion.RateDivisor = -1;
    DriverSend(VelocityCommand(gMotion.RateDivisor, gParams.maxrampedspeed));
    AwaitReply("V");
}

void SetJogFeedVelocity(const std::string& axis) {
    // JogFeedRate keeps the rate per minute, which QB710Jog_Count uses to choose its settling
    // count, while gInterp.FeedRate holds it per second: 30 becomes 0.5.
    const float feed = static_cast<float>(vb::Val(W().txtM2P_feedrate));
    gManual.jog.JogFeedRate = feed;
    gInterp.FeedRate = feed / 60;
    // One turn per minute is 6 degrees per second, hence the factor 6: 2 RPM is 12 degrees per
    // second times the steps per degree. An A jog without a positive RPM keeps the earlier VRate,
    // or takes half a turn per minute when that is 0.
    const float rpm = static_cast<float>(vb::Val(W().txtAAxisRPM));
    if (rpm > 0)
        gInterp.VRate = rpm * gParams.StepsPerDegRPM * 6;
    else if (axis == "A" && gInterp.VRate == 0)
        gInterp.VRate = gParams.StepsPerDegRPM * 0.5f * 6;
    // A long displacement on one axis gives the velocity calculation a pure direction; no move is
    // made from it.
    float dx = 0, dy = 0, dz = 0, da = 0;
    if (axis == "X") dx = 10000;
    else if (axis == "Y") dy = 10000;
    else if (axis == "Z") dz = 10000;
    else if (axis == "A") da = 10000;
    else return;
    SetVectorVelocity(gInterp.FeedRate, dx, dy, dz, da);
}

bool NoJogDistance() {
    // The starting value 1 lets a free-form jog pass. Unreadable text counts as 0 and is refused
    // together with zero and negative distances.
    float distance = 1;
    if (!W().optFreeForm && !BoxNumber(SelectedDistanceText(), distance)) distance = 0;
    return distance <= 0;
}

bool ConfirmLargeMove() {
    if (W().optFreeForm || W().SkipLargeMoveCheck) return false;
    const std::string text = SelectedDistanceText();
    float distance = 0;
    // Text with a decimal point counts as deliberate and is not questioned: with inch units "12"
    // asks and "12.0" does not.
    if (text.find('.') != std::string::npos || !BoxNumber(text, distance)) return false;
    if (distance < InchToUnits(10, gParams.Units)) return false;
    const std::string crlf = "\r\n";
    const std::string question =
        "It appears the distance entered may be too large." + crlf + crlf + "Are you sure you want to move " + text +
        (UpperUnits() == "I" ? " Inches ?" : UpperUnits() == "M" ? " MM ?" : "") + crlf + crlf +
        "Press <Yes> to make this move." + crlf + "Press <No> to skip this move." + crlf +
        "Press <Cancel> to make the move and cancel further checks." + crlf;
    StopJogBeforeWindow();
    int answer = 0;
    {
        // Yes and Cancel make the move.
        const MachineAsks makesTheMove;
        answer = MsgBox(question, vbYesNoCancel + vbQuestion + vbDefaultButton2, kAppTitle);
    }
    if (answer == vbNo) return true;
    // Cancel also makes this move; the flag then skips the question for later jogs.
    if (answer == vbCancel) W().SkipLargeMoveCheck = -1;
    return false;
}

bool CheckFeedRate() {
    if (!W().optM2P_Feed || vb::Val(W().txtM2P_feedrate) >= 0.2) return true;
    // The box is corrected, but this jog is still refused, so the operator has to click again to
    // move at 0.2.
    W().txtM2P_feedrate = "0.2";
    StopJogBeforeWindow();
    MsgBox("Invalid Feed Rate entered.  The Feed Rate has been reset to the minimum value of 0.2 IPM.", vbExclamation,
           "Feed Rate");
    return false;
}

void ArrowMouseDown(char axis, char sign, int button) {
    if (button != 1 || JogWindowMoving()) return;
    const std::string move = std::string(1, axis) + sign;
    // The A axis has its own distance box and free-form check box, and it passes neither the
    // large-move question nor the feed check.
    if (axis == 'A') {
        const bool freeForm = W().chkAAxisFreeForm != 0;
        float distance = 0;
        if (!freeForm && (!BoxNumber(W().txtAAxisMeasuredMove, distance) || distance <= 0)) return;
        // Disabled arrows are what JogWindowMoving reports as a running mouse jog. They must be
        // enabled again on each way out from here, or the window would refuse further moves.
        W().ArrowsEnabled = false;
        BeginJog();
        if (W().optM2P_Feed) SetJogFeedVelocity("A");
        if (freeForm) {
            SendJogMove(move);
            WatchMouse();
            QB710Jog_Count(true, false);
        } else {
            SendJogMove("T" + move);
            QB710Jog_Count(true, true);
        }
        W().ArrowsEnabled = true;
        return;
    }
    // The silent check comes first, so that no question is asked about a distance that would be
    // refused anyway.
    if (NoJogDistance() || ConfirmLargeMove() || !CheckFeedRate()) return;
    W().ArrowsEnabled = false;
    BeginJog();
    if (W().optM2P_Feed)
        SetJogFeedVelocity(std::string(1, axis));
    else
        optMaxSpeed_Click();
    if (W().optFreeForm) {
        SendJogMove(move);
        // WatchMouse returns once the hold is over; the count after it waits until the axis has
        // come to rest before the arrows are enabled again.
        WatchMouse();
        QB710Jog_Count(true, false);
    } else {
        SendJogMove("T" + move);
        QB710Jog_Count(true, true);
    }
    W().ArrowsEnabled = true;
}

void WatchMouse() {
    // The press number is taken before the first poll, so a release and a new press during a poll
    // end this hold instead of prolonging it.
    const uint64_t press = KeyPressNumber(kLeftMouseButton);
    do {
        QB710Jog_Count(false, false);
    } while (HoldGoesOn(kLeftMouseButton, press));
    // With JogStopped set, the stop has already gone out, from StopJogBeforeWindow or from giving
    // up on the board.
    if (!W().JogStopped) {
        // The jog's own end: the next click is a jog like this one.
        const MoveEndsAsAsked asAsked;
        DriverSend("Q");
        AwaitReply("Q");
    }
    QB710Jog_Count(false, false);
}

bool JogWindowMoving() {
    const Qb710JogWindow& w = W();
    // A mouse jog holds the arrows disabled; a key jog sets KeyJogActive.
    return w.KeyJogActive != 0 || !w.ArrowsEnabled || w.ButtonMoveRunning;
}

void JogWindowStop() {
    // The command's loops take the cleared run flag as their stop; the "Q"
    // alone would end only the move under way, and a return to start would
    // go on with its next axis.
    if (W().ButtonMoveRunning) gInterp.ProgramRunning = 0;
    DriverSend("Q");
    AwaitReply("Q");
}

void StopJogBeforeWindow() {
    Qb710JogWindow& w = W();
    // A button move is recognised as already stopped by its cleared run flag, a jog by JogStopped,
    // so a repeated call sends no second "Q".
    if (w.ButtonMoveRunning) {
        if (gInterp.ProgramRunning != 0) JogWindowStop();
        return;
    }
    if (!JogWindowMoving() || w.JogStopped) return;
    // Set before the stop goes out, so that HoldGoesOn ends the hold and WatchMouse leaves out its
    // own "Q".
    w.JogStopped = true;
    JogWindowStop();
}

void BeginJog() {
    Qb710JogWindow& w = W();
    w.JogStopped = false;
    w.JogLost = false;
    // -1 means that no run of unanswered polls is under way; otherwise this holds the time of the
    // first one.
    w.PollsUnansweredSince = -1;
}

void QB710Jog_Count(bool cWait, bool measured) {
    Qb710JogWindow& w = W();
    const float feed = gManual.jog.JogFeedRate;
    // Slow feeds change the counters less often, so more unchanged polls are needed before the
    // axis counts as at rest. A feed of 0.5 needs 7 of them, 1 needs 5 and faster feeds need 3,
    // since stable must exceed settle.
    const int settle = feed <= 0.5f ? 6 : feed <= 1 ? 4 : 2;
    Clock& clock = GetClock();
    const double t0 = clock.MonotonicSeconds();
    bool started = false;
    int stable = 0;
    int32_t* last = w.LastCounterFields;
    for (;;) {
        SleepMs(10);
        bool changed = false;
        const bool answered = ReadCountersBriefly(true);
        const double now = clock.MonotonicSeconds();
        if (answered) {
            // One answer ends the run of silence, so only unbroken silence adds up to
            // kBoardLostSeconds.
            w.PollsUnansweredSince = -1;
            for (int i = 0; i < 5; ++i)
                if (gLink.ISParam[i + 1] != last[i]) changed = started = true, stable = 0;
            for (int i = 0; i < 5; ++i) last[i] = gLink.ISParam[i + 1];
        } else {
            if (w.PollsUnansweredSince < 0) w.PollsUnansweredSince = now;
            // A board that falls silent takes every tap made for it along.
            BoardFoundSilent();
        }
        UpdateDRO(0);
        gInterp.XParam = gLink.mxpos;
        gInterp.YParam = gLink.mypos;
        gInterp.ZParam = gLink.mzpos;
        gInterp.AParam = gLink.mapos;
        // For a measured move, unchanged polls before the first counter change do not count;
        // otherwise the delay before the axis starts would look like its end.
        if (answered && (started || !measured) && !changed) ++stable;
        const bool late = now - t0 > 3;
        // A move too short to change a counter would otherwise be waited for without end.
        if (late) started = true;
        // A closed link answers no more and the program's end waits for no move.
        if (gMainWin.QuitRequested || gLink.QB710InUse == 0) return;
        // The board has already been given up on in this jog, so the remaining watches return
        // without reporting it a second time.
        if (!answered && w.JogLost) return;
        if (!answered && now - w.PollsUnansweredSince >= kBoardLostSeconds) {
            // Its stop is written with the rest: a hold that runs ends
            // without one more.
            w.JogLost = w.JogStopped = true;
            return GiveUpOnLostBoard();
        }
        if (late || started || !measured) {
            if (!cWait) return;
            if (!changed && stable > settle) return;
        }
    }
}

void JogSpindle_Click() {
    StopJogBeforeWindow();
    gHooks.mainCommand(MainCommand::SpindleButton);
    // The caption is set from the state after the command, so it names what the next click will
    // do.
    W().cmdSpindleCaption = gMachine.SpindleState < 1 ? "&Spindle On" : "&Spindle Off";
}

void JogCoolant_Click() {
    gHooks.mainCommand(MainCommand::CoolantButton);
    W().cmdCoolantCaption = W().CoolantCaption + (gMachine.CoolantState == 1 ? "Off" : "On");
}

void JogInitAsStart_Click() {
    if (JogWindowMoving()) return;
    gHooks.mainCommand(MainCommand::InitAsStart);
}

void JogReturnToStart_Click() {
    if (JogWindowMoving()) return;
    {
        const ButtonMove move;
        gHooks.mainCommand(MainCommand::ReturnToStart);
    }
    // The inner block has ended the ButtonMove by now, so its flag and special operation are
    // restored before the window deals with a close.
    CloseAfterButtonMove();
}

void JogZToolChgPos_Click() {
    if (!gParams.ToolChgUseZ || JogWindowMoving()) return;
    // X and Y stay where the board stands, and Z goes from there: after a
    // stop the last poll is short of it.
    if (!ConfirmPositionBeforeMove()) return;
    {
        const ButtonMove move;
        // A tool number outside 0..99 takes the length of entry 0, which keeps the index within
        // the table.
        const int tool = gMachine.CurrentTool < 0 || gMachine.CurrentTool > 99 ? 0 : gMachine.CurrentTool;
        // A clearance of 5 and a tool length of 2 give a Z target of 3. X and Y add their offsets
        // to the counter positions, so they stay in place.
        gLink.ZTarget = gParams.ToolChgClearance - gParams.ToolLength[tool];
        gLink.XTarget = gLink.XOffset + gLink.mxpos;
        gLink.YTarget = gLink.YOffset + gLink.mypos;
        gInterp.GCode = 0;
        // The move runs under the run flag so that JogWindowStop can end it by clearing the flag.
        gInterp.ProgramRunning = -1;
        ExecuteLinearMove(gMotion.DiagMoveStatus);
        gInterp.ProgramRunning = 0;
    }
    CloseAfterButtonMove();
}

}  // namespace qv
