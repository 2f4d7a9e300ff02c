#pragma once
// Significant decimal digits of a number, the common ground of the VB number texts
// (Str, CStr) and Format: VB writes a Single with 7 and a Double with 15 significant
// digits and formats from those digits, not from the binary value.
#include <string>

namespace qv::vb::detail {

constexpr int kSingleDigits = 7;
constexpr int kDoubleDigits = 15;

// |value| = 0.d1 d2 d3 ... x 10^point, i.e. `point` digits stand before the decimal
// point (0.05 -> "5", -1; 123.4 -> "1234", 3). Zero has no digits.
struct Decimal {
    bool negative = false;
    std::string digits;  // no leading or trailing zeros
    int point = 0;

    bool IsZero() const { return digits.empty(); }
};

// `v` must be finite. A negative zero counts as zero.
Decimal ToDecimal(double v);  // 15 significant digits
Decimal ToDecimal(float v);   // 7 significant digits

// Keeps at most `decimals` digits after the point, rounding half away from zero.
void RoundAtDecimals(Decimal& d, int decimals);

// The unsigned text in VB's general form: fixed notation while the exponent lies in
// -4 .. significant - 1, else mantissa, "E", sign and at least two exponent digits.
std::string GeneralMagnitude(const Decimal& d, int significant, bool leadingZero);

// What VB shows for an infinity or a NaN.
std::string NonFiniteText(double v);

}  // namespace qv::vb::detail
