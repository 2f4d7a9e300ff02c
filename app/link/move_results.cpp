/*
 * Turns limit and encoder results into codes and operator texts. One switch table in motor order
 * (X, Z, Y, A) serves both a single result code and a whole status word. The signs shown follow
 * the axis polarities in gParams, and the list of closed switches can also depend on the step
 * counts in gMotion.
 */
#include "app/link/move_results.h"

#include "app/config/state.h"
#include "app/link/state.h"

namespace qv {

namespace {

struct LimitSwitch {
    char axis;
    const char* tag;
};

// Bit k of the status word, k = code - 1.
constexpr LimitSwitch kSwitches[8] = {{'X', " (M1-)"}, {'X', " (M1+)"}, {'Z', " (M2-)"}, {'Z', " (M2+)"},
                                      {'Y', " (M3-)"}, {'Y', " (M3+)"}, {'A', " (M4-)"}, {'A', " (M4+)"}};

int16_t PolarityOf(char axis) {
    switch (axis) {
        case 'X': return gParams.XPolarity;
        case 'Y': return gParams.YPolarity;
        case 'Z': return gParams.ZPolarity;
        default: return 1;
    }
}

int32_t MoveStepsOf(char axis) {
    switch (axis) {
        case 'X': return gMotion.XMoveSteps;
        case 'Y': return gMotion.YMoveSteps;
        case 'Z': return gMotion.ZMoveSteps;
        default: return gMotion.AMoveSteps;
    }
}

}  // namespace

int32_t LimitResultOfStatus(int32_t status) {
    const int32_t limits = status & kLimitBits;
    // Scanning upwards makes the lowest bit win: status 0x14 has bits 2 and 4 set and gives 3, the
    // Z minus switch of motor 2.
    for (int bit = 0; bit < 8; ++bit)
        if (limits & (1 << bit)) return bit + 1;
    return 0;
}

std::string LimitSwitchText(int32_t code) {
    if (!IsLimitResult(code)) return "";
    const LimitSwitch& s = kSwitches[code - 1];
    const bool minusSide = code % 2 == 1;
    // A reversed axis (polarity -1) has its minus switch on the plus side.
    const bool reversed = s.axis != 'A' && PolarityOf(s.axis) == -1;
    const char sign = minusSide != reversed ? '-' : '+';
    return std::string(1, s.axis) + sign + s.tag;
}

std::string ClosedLimitsText(int32_t status, int16_t allAxes) {
    std::string text;
    for (int bit = 0; bit < 8; ++bit) {
        if (!(status & (1 << bit))) continue;
        const LimitSwitch& s = kSwitches[bit];
        // An axis with no steps in the current move is left out, so the text can be empty although
        // a switch is closed.
        if (allAxes == 0 && MoveStepsOf(s.axis) == 0) continue;
        const bool minusSide = bit % 2 == 0;
        const bool normal = s.axis == 'A' || PolarityOf(s.axis) == 1;
        // Bit 0 with XPolarity -1 gives minusSide true and normal false, hence "X+ (M1-)".
        const char sign = minusSide == normal ? '-' : '+';
        text += std::string(1, s.axis) + sign + s.tag + ", ";
    }
    // Drops the separator after the last entry; an empty text stays empty.
    if (text.size() > 2) text.erase(text.size() - 2);
    return text;
}

std::string EncoderErrorText(int32_t code) {
    static const char* const kAxes[] = {"X axis", "Z axis", "Y axis", "A axis"};
    if (!IsEncoderResult(code)) return "";
    // Codes follow motor order, so 33 names Z and 34 names Y.
    return std::string("Encoder error on ") + kAxes[code - 32] + "\rCorrect and Continue?";
}

std::string PadRight(const std::string& text, int32_t width) {
    if (width <= 0) return "";
    std::string padded(static_cast<size_t>(width), ' ');
    // Copying the shorter of the two lengths keeps the result exactly `width` long.
    padded.replace(0, std::min(text.size(), padded.size()), text, 0, std::min(text.size(), padded.size()));
    return padded;
}

}  // namespace qv
