#include "app/interp/spindle_word.h"

#include <cstdint>

#include "app/config/state.h"
#include "app/display/modal_status.h"
#include "app/display/state.h"
#include "app/interp/block_decoder.h"
#include "app/interp/state.h"
#include "app/link/command_channel.h"
#include "app/link/controller_startup.h"
#include "app/link/run_control.h"
#include "app/link/state.h"
#include "app/link/step_rates.h"
#include "app/machine/brisano_drive.h"
#include "app/machine/spindle_drives.h"
#include "app/machine/state.h"
#include "app/machine/teco_drive.h"
#include "app/program/block_text.h"
#include "app/vb/vb.h"

namespace qv {

namespace {

void SendUnlessBuffered(const std::string& command, const char* reply) {
    DriverSend(command);
    if (gLink.mContinuousContour.BufferingMoves == 0) DriverGet("", reply, false, true);
}

// The speed goes to the drive once the moves before it are done. The
// contour's watch may end the run meanwhile (false): the block was read
// ahead of a tool that never reached it, so its speed reaches neither the
// drive nor the run's record, and the speed in force stays that of the
// block stopped in.
bool RunGoesOnAfterContour() {
    const RunEndCheck run;
    EndContourForBlock();
    return !run.Ended();
}

// Returns a run-time error, 0 when none; `taken` false when the run ended
// before the speed went out.
int SerialDrive(int32_t speed, bool& taken) {
    taken = true;
    if (BrisanoLinkUp()) {
        if (!(taken = RunGoesOnAfterContour())) return 0;
        gInterp.SWordValue = speed;
        brSetSpindleSpeed(speed, static_cast<int16_t>(speed >= 0 ? 1 : 0));
    } else if (TecoLinkUp()) {
        const vb::Checked<int16_t> speed16 = vb::CInt(speed);
        if (!speed16.ok()) return speed16.error;
        if (!(taken = RunGoesOnAfterContour())) return 0;
        gInterp.SWordValue = speed;
        Teco7300_SetSpeed(speed16.value, static_cast<int16_t>(speed >= 0 ? -1 : 0));
    } else {
        gInterp.SWordValue = speed;
    }
    return 0;
}

// The A motor turns the spindle's speed potentiometer by the difference.
int Axis4Spindle(int32_t speed) {
    MachineState& m = gMachine;
    gInterp.SWordValue = speed;
    const vb::Checked<int32_t> delta =
        vb::CLng(static_cast<double>(gParams.StepsPerDegRPM) * speed - static_cast<double>(m.SpindleSpeed));
    if (!delta.ok()) return delta.error;
    const vb::Checked<int32_t> newSpeed = vb::CLng(static_cast<double>(m.SpindleSpeed) + delta.value);
    if (!newSpeed.ok()) return newSpeed.error;
    SendUnlessBuffered(ControllerIsQB710() ? "v" + std::to_string(SpindleAxisRate()) : "v5000", "V");
    SendUCommand(15);
    m.SpindleSpeed = newSpeed.value;
    SendUnlessBuffered("m0,0,0," + std::to_string(delta.value), "M");
    UpdateModeDisplay();
    return 0;
}

}  // namespace

int SpindleWord(const std::string& block, const BlockLetters& letters) {
    if (gDisplay.MachineMode != 1) return 0;
    const int16_t p = letters.Find('S');
    const int16_t e = NextLetterPos(p, block);
    if (p < 1 || e <= p) return 0;
    const vb::Checked<int32_t> speed = vb::CLng(vb::Val(std::string_view(block).substr(p, e - p)));
    if (!speed.ok()) return speed.error;
    if (gParams.BrisanoSelected == 1 || gParams.TecoSelected != 0) {
        bool taken = true;
        if (int error = SerialDrive(speed.value, taken)) return error;
        if (!taken) return 0;
    }
    if (gParams.Axis4Type == 2) return Axis4Spindle(speed.value);
    if (gParams.BrisanoSelected == 1 || (gParams.TecoSelected != 0 && gMachine.TecoConnected != 0))
        gMachine.SpindleSpeed = speed.value;
    return 0;
}

}  // namespace qv
