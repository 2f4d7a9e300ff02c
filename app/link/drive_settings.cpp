/*
 * Turns the direction, backlash and encoder parameters in gParams into controller commands and
 * sends them. The command builders only compose text; FBandBL sends direction first, then
 * backlash, then the encoder settings. The encoder mask is shared through gMotion, so it must be
 * set before the encoder command is built.
 */
#include "app/link/drive_settings.h"

#include <cmath>

#include "app/config/error_handler.h"
#include "app/config/state.h"
#include "app/link/command_channel.h"
#include "app/link/command_set.h"
#include "app/link/state.h"
#include "app/mainwin/state.h"
#include "app/link/step_conversion.h"

namespace qv {

namespace {

// Drops the sign and divides the machining scale out: -40 steps at scale 2 give 20. A failed
// conversion passes through unchanged.
vb::Checked<int32_t> BacklashSteps(vb::Checked<int32_t> steps) {
    if (!steps.ok()) return steps;
    if (gParams.MachiningScale == 0) return {0, vb::kErrDivisionByZero};
    return vb::CLng(std::fabs(static_cast<double>(steps.value)) / gParams.MachiningScale);
}

}  // namespace

std::string DirectionCommand() {
    const MachineParameterSet& p = gParams;
    return BuildCommand("d", {p.XPolarity * p.XBacklashDir, p.ZPolarity * p.ZBacklashDir,
                              p.YPolarity * p.YBacklashDir, p.ABacklashDir});
}

vb::Checked<std::string> BacklashCommand() {
    const vb::Checked<int32_t> x = BacklashSteps(DistToStepsX(gParams.XBacklash));
    if (!x.ok()) return {"", x.error};
    const vb::Checked<int32_t> y = BacklashSteps(DistToStepsY(gParams.YBacklash));
    if (!y.ok()) return {"", y.error};
    const vb::Checked<int32_t> z = BacklashSteps(DistToStepsZ(gParams.ZBacklash));
    if (!z.ok()) return {"", z.error};
    // DistToStepsA returns a plain count, so it is paired with error 0 here.
    const vb::Checked<int32_t> a = BacklashSteps({DistToStepsA(gParams.ABacklash), 0});
    if (!a.ok()) return {"", a.error};
    return {BuildCommand("b", {x.value, z.value, y.value, a.value}), 0};
}

int16_t BuildEncoderMask() {
    const MachineParameterSet& p = gParams;
    // With flags of 1 for X and Y only, the mask is 1 + 4 = 5.
    return static_cast<int16_t>(p.XEncoderActive + 2 * p.ZEncoderActive + 4 * p.YEncoderActive +
                                8 * p.AEncoderActive);
}

std::string EncoderSettingsCommand(int16_t n) {
    return BuildCommand("w", {gParams.EncoderTolerance, gMotion.EncoderMask, n});
}

void FBandBL() {
    SendAndGet(DirectionCommand());
    const vb::Checked<std::string> backlash = BacklashCommand();
    if (!backlash.ok()) {
        // The direction command has already gone out by now; backlash and encoder settings are not
        // sent.
        ErrorHandler(static_cast<int16_t>(backlash.error), "FBandBL ( )", vb::ErrorDescription(backlash.error));
        return;
    }
    SendAndGet(backlash.value);
    encodermaybe();
}

void encodermaybe() {
    // Rebuilding the mask replaces the 0 that MoveToLimits leaves in it.
    gMotion.EncoderMask = BuildEncoderMask();
    SendEncoderSettings(gParams.EncoderAutoCorrect);
}

void SendEncoderSettings(int16_t n) {
    if (gMainWin.OSVersion != "WIN98") return;
    if (ControllerIsQB710()) return;
    if (gParams.PelorinAddress == 0) return;
    SendAndGet(EncoderSettingsCommand(n));
}

}  // namespace qv
