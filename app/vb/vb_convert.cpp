// VB's numeric conversions. Every float-to-integer step is range-checked before the
// cast: an out-of-range value is error 6, never undefined behaviour.
#include <cfloat>
#include <cmath>

#include "app/vb/vb.h"

namespace qv::vb {

Checked<float> CSng(double v) {
    Checked<float> out;
    if (std::isfinite(v) && std::fabs(v) > FLT_MAX) {
        // Between FLT_MAX and FLT_MAX + half an ulp the value still rounds to FLT_MAX;
        // the tie itself goes to the even neighbour, which is infinity.
        const double limit = static_cast<double>(FLT_MAX) + std::ldexp(1.0, 103);
        if (std::fabs(v) >= limit) {
            out.error = kErrOverflow;
            return out;
        }
        out.value = v < 0 ? -FLT_MAX : FLT_MAX;
        return out;
    }
    out.value = static_cast<float>(v);
    return out;
}

double Round(double v, int digits) {
    if (digits < 0) digits = 0;
    if (!std::isfinite(v)) return v;
    if (digits == 0) return RoundHalfEven(v);
    if (digits > 22) return v;
    // Powers of ten up to 1e22 are exact doubles, as pow gives them, without
    // its cost on every rounded coordinate.
    static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const double scale = kPowersOfTen[digits];
    const double scaled = v * scale;
    if (!std::isfinite(scaled) || std::fabs(scaled) >= detail::kNoFraction) return v;
    return RoundHalfEven(scaled) / scale;
}

double Int(double v) { return std::floor(v); }

double Fix(double v) { return std::trunc(v); }

}  // namespace qv::vb
