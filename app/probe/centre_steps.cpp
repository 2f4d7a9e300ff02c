/*
 * Guards the centre searches' moves against having no steps, and does their step arithmetic in
 * double so that overflow is reported, not wrapped.
 */
#include "app/probe/centre_steps.h"

#include <cmath>

namespace qv {

ProbeMoveResult RunCentreMove(FindEdgesWindow& window, const AxisMove& move) {
    const bool still = move.xSteps == 0 && move.ySteps == 0 && move.zSteps == 0;
    // A move without steps of its own still runs when the watch was given steps on some axis.
    if (still && (!move.watchStepsGiven || (move.watchX == 0 && move.watchY == 0 && move.watchZ == 0))) return {};
    return RunAxisMove(window, move);
}

int32_t MidStep(int32_t a, int32_t b) {
    // The mean of two 32-bit counts always fits.
    return vb::CLng((static_cast<double>(a) + static_cast<double>(b)) / 2).value;
}

vb::Checked<float> TravelOfText(const std::string& text) {
    vb::Checked<float> travel = vb::ValSingle(text);
    travel.value = std::fabs(travel.value);
    return travel;
}

int32_t StepErrors::Times(int32_t a, int32_t k) { return (*this)(vb::CLng(static_cast<double>(a) * k)); }
int32_t StepErrors::Minus(int32_t a, int32_t b) {
    return (*this)(vb::CLng(static_cast<double>(a) - static_cast<double>(b)));
}

}  // namespace qv
