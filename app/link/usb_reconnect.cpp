#include "app/link/stopping_keys.h"
#include "app/link/usb_reconnect.h"

#include <cmath>

#include "app/vb/vb.h"
#include "app/display/status_bar.h"
#include "app/interp/state.h"
#include "app/link/accumulated_errors.h"
#include "app/link/comm_retry.h"
#include "app/link/command_channel.h"
#include "app/link/command_set.h"
#include "app/link/counter_reads.h"
#include "app/link/drive_settings.h"
#include "app/link/qb710_startup.h"
#include "app/link/speed_limits.h"
#include "app/link/state.h"
#include "app/link/step_conversion.h"
#include "app/link/usb_transport.h"
#include "platform/clock.h"
#include "app/screen.h"
#include "platform/hid_device.h"

namespace qv {

namespace {

const char* const kCrLf = "\r\n";

std::string JoinLines(std::initializer_list<std::string> lines) {
    std::string out;
    bool first = true;
    for (const std::string& line : lines) {
        if (!first) out += kCrLf;
        out += line;
        first = false;
    }
    return out;
}

void AppendStatusDot() { SetStatusText(2, StatusText(2) + "  ."); }

}  // namespace

std::string ReconnectedMessage() {
    return JoinLines({
        "It appears that the Controller's USB cable was disconnected, then reconnected.",
        "The Controller has been reinitialized with the current counters.",
        "",
        "Please verify that the counters are correct.",
        "",
        "If the counters are correct, click <OK> and no further action is required.",
        "",
        "If the counters are not correct, do the following:",
        "    - Click <OK> on this screen.",
        "    - Exit this software.",
        "    - Turn the Controller OFF.",
        "    - Wait 15 seconds.",
        "    - Turn the Controller ON.",
        "    - Restart this software.",
        "    - If necessary select 'Control | Reposition From Limits'",
        "      to reestablish the start position.",
    });
}

std::string ReconnectedAfterPowerMessage() {
    return JoinLines({
        "It appears that the Controller was turned OFF, then back ON.  ",
        "The Controller's counter values have been reinitialized to 0.",
        "",
        "Confirm that the counters on the screen match the machine's physical position.",
        "",
        "If the counters are correct, click <Yes> and this software will reset the ",
        "Controller's counters to match the displayed values.",
        "",
        "If the counters are not correct, do the following:",
        "    - Click <No> on this screen.",
        "    - Exit this software.",
        "    - Turn the Controller OFF.",
        "    - Wait 15 seconds.",
        "    - Turn the Controller ON.",
        "    - Restart this software.",
        "    - Use the initial 'Tool Touch Off' procedure, ",
        "      or select 'Control | Reposition From Limits'",
        "      to reestablish the start position.",
        "",
        "Are the screen counters correct?",
    });
}

std::string ReconnectedDuringMoveMessage(float x, float y, float z, float a) {
    auto line = [](const char* axis, float v) { return std::string("\t") + axis + "    \t" + vb::Format(v, "#0.0000"); };
    return JoinLines({
        "It appears that the Controller's USB cable was disconnected, then reconnected during a move.",
        "The Controller's counter values are not the same as those maintained by the software.",
        "",
        "If you know that the cause is a USB Cable disconnect, and you have  reconnected the ",
        "cable, then you may continue by using the Controller's counters with no ill effects. ",
        "  ",
        "",
        "Clicking <Yes> will reset the screen counters to match the Controller's counters.",
        "",
        "Clicking <No> will terminate the current operation.",
        "",
        "  Controller Counter Values:",
        "",
        line("X", x),
        line("Y", y),
        line("Z", z),
        line("A", a),
        "",
        "Reset screen counters to match the Controller's counters and continue?",
    });
}

namespace {

// Sends the drive and speed settings again after the board came back.
void ResendSettings() {
    FBandBL();
    SendSpeedLimits();
}

// The board lost its counters: load them from the remembered position.
void ReloadCounters(float x, float y, float z, float a) {
    gLink.mxpos = x;
    gLink.mypos = y;
    gLink.mzpos = z;
    gLink.mapos = a;
    const vb::Checked<int32_t> sx = DistToStepsX(x), sy = DistToStepsY(y), sz = DistToStepsZ(z);
    SendAndGet(LoadCountersCommand(sx.value, sy.value, sz.value, DistToStepsA(a)));
}

// Returns true when the operator accepted the reconnected board.
bool Reconcile() {
    const float x = gLink.mxpos, y = gLink.mypos, z = gLink.mzpos, a = gLink.mapos;
    // After a move given up on the position kept is only the last one the
    // board reported before it went silent: it is never loaded back, and a
    // board that lost its counters is offered only its own.
    const bool kept = gLink.PositionUnconfirmed == 0;
    ReadCounters();
    const bool different = std::fabs(gLink.mxpos - x) >= 0.001f || std::fabs(gLink.mypos - y) >= 0.001f ||
                           std::fabs(gLink.mzpos - z) >= 0.001f || std::fabs(gLink.mapos - a) >= 0.001f;
    if (!different) {
        MsgBox(ReconnectedMessage(), vbOKOnly + vbInformation, kReconnectedTitle);
        ResendSettings();
        return true;
    }
    const bool allZero = gLink.mxpos == 0 && gLink.mypos == 0 && gLink.mzpos == 0 && gLink.mapos == 0;
    if (!allZero || !kept) {
        const int answer = MsgBox(ReconnectedDuringMoveMessage(gLink.mxpos, gLink.mypos, gLink.mzpos, gLink.mapos),
                                  vbYesNo + vbQuestion, kReconnectedTitle);
        if (answer != vbYes) {
            gInterp.ProgramRunning = 0;
            return false;
        }
        ResendSettings();
        return true;
    }
    if (MsgBox(ReconnectedAfterPowerMessage(), vbYesNo + vbQuestion, kReconnectedTitle) != vbYes) {
        gInterp.ProgramRunning = 0;
        return false;
    }
    ReloadCounters(x, y, z, a);
    ClearAccumulatedErrors();
    ResendSettings();
    return true;
}

// Waits a second for the board to settle, with a dot every half second.
void SettleAfterSearch() {
    Clock& clock = GetClock();
    const double start = clock.MonotonicSeconds();
    double nextDot = start + 0.5;
    for (;;) {
        PumpEvents();
        const double now = clock.MonotonicSeconds();
        if (now >= nextDot) {
            AppendStatusDot();
            nextDot += 0.5;
        }
        if (now - start >= 1.0) return;
        SleepMs(10);
    }
}

bool ReconnectSteps() {
    for (;;) {
        if (FindControllerHid(true)) break;
        const int16_t answer = AskCommRetry();
        // Giving up leaves no device behind the link: go off line, as a failed
        // start-up does, so that nothing goes on sending to a dead handle.
        if (gLink.QB710InUse == 0 || answer != 1) {
            gLink.QB710InUse = 0;
            gInterp.ProgramRunning = 0;
            return false;
        }
    }
    SettleAfterSearch();
    InitQB710();
    if (gLink.QB710InUse == 0) {
        gInterp.ProgramRunning = 0;
        return false;
    }
    AppendStatusDot();
    return Reconcile();
}

void RunReconnect() {
    // Every question of the reconnect is the link's.
    const MachineAsks link;
    SetMousePointer(vbHourglass);
    const std::string savedStatus = StatusText(2);
    SetStatusText(2, "STATUS: Reconnecting .");
    GetHidDevice().Close();
    AppendStatusDot();
    const bool accepted = ReconnectSteps();
    gMotion.UsbReconnected = accepted ? -1 : 0;
    SetStatusText(2, savedStatus);
    SetMousePointer(vbDefault);
}

}  // namespace

void ReconnectUsb() {
    // The reconnect runs the whole start-up sequence, whose writes can fail
    // again and ask for another reconnect; one at a time is enough.
    if (gMotion.Reconnecting) return;
    gMotion.Reconnecting = -1;
    RunReconnect();
    gMotion.Reconnecting = 0;
}

void ArmUsbReconnect() { SetUsbDeviceLostHandler(&ReconnectUsb); }

}  // namespace qv
