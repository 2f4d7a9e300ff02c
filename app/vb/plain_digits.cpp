/*
 * Writes a finite float in fixed notation at every size, from the digits ToDecimal gives for a
 * Single. Digits picks the sign and Magnitude sets the point; one flag drives both, so the blank
 * for non-negative values and the missing leading zero go together.
 */
#include "app/vb/plain_digits.h"

#include <cmath>

#include "app/vb/vb.h"
#include "app/vb/vb_decimal.h"

namespace qv {
namespace {

std::string Magnitude(const vb::detail::Decimal& d, bool leadingZero) {
    if (d.IsZero()) return "0";
    std::string out;
    if (d.point <= 0) {
        if (leadingZero) out.push_back('0');
        out.push_back('.');
        out.append(static_cast<size_t>(-d.point), '0');
        return out + d.digits;
    }
    const size_t point = static_cast<size_t>(d.point);
    // 12345680 has the digits 1234568 and point 8, so one zero is added and no point is written.
    if (d.digits.size() <= point) return d.digits + std::string(point - d.digits.size(), '0');
    out.assign(d.digits, 0, point);
    out.push_back('.');
    out.append(d.digits, point);
    return out;
}

std::string Digits(float v, bool signedForm) {
    // Infinities and NaN have no digits; the general form names them.
    if (!std::isfinite(v)) return signedForm ? vb::Str(v) : vb::PlainNumber(v);
    const vb::detail::Decimal d = vb::detail::ToDecimal(v);
    const std::string sign = d.negative && !d.IsZero() ? "-" : (signedForm ? " " : "");
    return sign + Magnitude(d, !signedForm);
}

}  // namespace

std::string PlainDigits(float v) { return Digits(v, false); }
std::string SignedDigits(float v) { return Digits(v, true); }

}  // namespace qv
