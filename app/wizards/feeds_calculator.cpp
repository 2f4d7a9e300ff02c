/*
 * Turns the typed speed and feed fields into texts for spindle speed and feed rate. ComputeSpeed
 * and ComputeFeed first run Check on the fields they need, gathering one line per bad field, and
 * return before any arithmetic if there is a line. The later dereferences of Single rely on that.
 * ComputeSpeed derives the spindle speed and passes it on to FeedRange, while ComputeFeed starts
 * from the typed spindle speed. Nothing is kept between calls.
 */
#include "app/wizards/feeds_calculator.h"

#include <cmath>
#include <optional>

#include "app/vb/vb.h"

namespace qv {

namespace {

constexpr double kPi = 3.14159265358979;

// The field as a single: nullopt when it is no number or beyond the
// single range.
std::optional<float> Single(const std::string& text) {
    if (!vb::IsNumeric(text)) return std::nullopt;
    const auto d = vb::ValDouble(text);
    if (!d.ok()) return std::nullopt;
    const auto s = vb::CSng(d.value);
    if (!s.ok()) return std::nullopt;
    return s.value;
}

// One field's line: not a number, too large, 0 or less.
void Check(const std::string& text, const char* field, std::string& problems) {
    const std::string name = field;
    if (!vb::IsNumeric(text)) {
        problems += name + " is required and must be numeric.\r\n";
    } else if (const auto v = Single(text); !v) {
        problems += name + " is too large.\r\n";
    } else if (*v <= 0) {
        problems += name + " must be greater than 0.\r\n";
    }
}

// Both limits are written even when they are equal.
std::string FeedRange(const FeedsCalculatorInput& in, int16_t teeth, int32_t spindle) {
    const float low = CalcFeedRate(in.feedPerToothMin, teeth, spindle);
    const float high = CalcFeedRate(in.feedPerToothMax, teeth, spindle);
    return vb::CStr(low) + " to " + vb::CStr(high) + " ipm";
}

// The teeth as a whole number; a line when they do not fit.
std::optional<int16_t> Teeth(const std::string& text, std::string& problems) {
    const auto v = Single(text);
    if (!v) return std::nullopt;
    const auto teeth = vb::CInt(*v);
    if (!teeth.ok()) {
        problems += "Number of Teeth is too large.\r\n";
        return std::nullopt;
    }
    return teeth.value;
}

}  // namespace

// For 300 ft/min and a 0.5 inch cutter, 300 / (0.5 * pi) is about 190.986; times 12 inches per
// foot gives 2291.83, rounded to 2292.
float CalcSpindleSpeed(float cuttingSpeed, float diameter) {
    const float q = static_cast<float>(static_cast<double>(cuttingSpeed) / (static_cast<double>(diameter) * kPi));
    const float r = static_cast<float>(static_cast<double>(q) * 12.0);
    return static_cast<float>(vb::RoundHalfEven(r));
}

float CalcFeedRate(float feedPerTooth, int16_t teeth, int32_t spindleSpeed) {
    // The product stays in double until it is rounded to one decimal: 0.002 * 3 teeth * 2292 is
    // 13.752, which gives 13.8.
    const double x = static_cast<double>(feedPerTooth) * static_cast<double>(static_cast<float>(teeth)) *
                     static_cast<double>(spindleSpeed);
    const auto result = vb::CSng(vb::Round(x, 1));
    return result.ok() ? result.value : 0.0f;
}

float MmToInches(float millimetres) { return static_cast<float>(static_cast<double>(millimetres) / 25.4); }

FeedsCalculatorResult ComputeSpeed(const FeedsCalculatorInput& in) {
    FeedsCalculatorResult out;
    Check(in.cuttingSpeed, "Cutting Speed", out.problems);
    Check(in.numberOfTeeth, "Number of Teeth", out.problems);
    Check(in.bitDiameter, "Bit Diameter", out.problems);
    if (!out.problems.empty()) return out;
    // A failure here does not return yet, so that a diameter problem found below can join it in
    // one message.
    const auto teeth = Teeth(in.numberOfTeeth, out.problems);
    float diameter = *Single(in.bitDiameter);
    // CalcSpindleSpeed expects inches, so 12.7 mm must become 0.5 first.
    if (in.millimeters) diameter = MmToInches(diameter);
    const float computed = CalcSpindleSpeed(*Single(in.cuttingSpeed), diameter);
    // A tiny diameter gives a speed that neither a single nor the spindle
    // speed's whole number can hold.
    std::optional<float> spindle;
    // The speed goes through its text and back, so the feed below is computed from the number as
    // it is shown.
    if (std::isfinite(computed) && vb::CLng(computed).ok()) spindle = Single(vb::CStr(computed));
    if (!spindle) out.problems += "Bit Diameter is too small for this Cutting Speed.\r\n";
    if (!out.problems.empty() || !teeth) return out;
    out.spindleSpeed = vb::CStr(*spindle);
    out.spindleSpeedRpm = out.spindleSpeed + " rpm";
    out.feedRate = FeedRange(in, *teeth, vb::CLng(*spindle).value);
    return out;
}

FeedsCalculatorResult ComputeFeed(const FeedsCalculatorInput& in) {
    FeedsCalculatorResult out;
    Check(in.spindleSpeed, "Spindle Speed", out.problems);
    Check(in.numberOfTeeth, "Number of Teeth", out.problems);
    if (!out.problems.empty()) return out;
    // Cutting speed, diameter and the millimetre option play no part here, so they are not
    // checked.
    const auto spindle = vb::CLng(*Single(in.spindleSpeed));
    if (!spindle.ok()) out.problems += "Spindle Speed is too large.\r\n";
    const auto teeth = Teeth(in.numberOfTeeth, out.problems);
    if (!out.problems.empty() || !teeth) return out;
    out.feedRate = FeedRange(in, *teeth, spindle.value);
    return out;
}

}  // namespace qv
