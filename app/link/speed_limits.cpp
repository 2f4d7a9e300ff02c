#include "app/link/speed_limits.h"

#include <cmath>

#include "app/config/state.h"
#include "app/vb/vb.h"
#include "app/display/state.h"
#include "app/link/command_channel.h"
#include "app/link/command_set.h"
#include "app/link/state.h"
#include "app/mainwin/state.h"
#include "app/link/step_conversion.h"
#include "platform/clock.h"

namespace qv {

void StepRateToDivisor(int32_t& rate, int16_t& divisor, int32_t clock) {
    if (ControllerIsQB710()) {
        if (rate < 1) rate = 1;
        return;
    }
    const int32_t minimum = clock / 32767 + 1;
    if (rate < minimum) rate = minimum;
    const vb::Checked<int16_t> d = vb::CInt(static_cast<double>(clock) / rate);
    if (d.ok()) divisor = d.value;
}

std::string VelocityCommand(int16_t divisor, int32_t rate) {
    return BuildCommand("v", {ControllerIsQB710() ? rate : divisor});
}

std::string SpeedLimitsCommand() {
    return BuildCommand("f", {gParams.maxspeed, gParams.maxrampedspeed, gParams.RampRate});
}

void ExchangeSpeedLimits() {
    const std::string command = SpeedLimitsCommand();
    DriverSend(command, true);
    SleepMs(5);
    DriverGet("", ReplyLetter(command), false, true);
    SleepMs(5);
}

void SendSpeedLimits() {
    if (gDisplay.MachineMode == 1 || gMainWin.LoadingFile != 0) ExchangeSpeedLimits();
    int16_t unused = 0;
    StepRateToDivisor(gParams.maxspeed, unused, kCardStepClock);
    StepRateToDivisor(gParams.maxrampedspeed, gMotion.RampedDivisor, kCardStepClock);
    StepRateToDivisor(gParams.FastJogSpeed, unused, kCardStepClock);
    StepRateToDivisor(gParams.SlowJogSpeed, unused, kCardStepClock);
}

float InchToUnits(float value, const std::string& units) {
    const std::string u = vb::UCase(units);
    if (u == "I") return value;
    if (u == "M") return static_cast<float>(value * 25.4);
    return 0;
}

}  // namespace qv
