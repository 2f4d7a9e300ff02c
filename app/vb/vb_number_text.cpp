// Str, CStr and the plain form: the number texts of setup files, logs and messages.
#include <array>
#include <bit>
#include <cfloat>
#include <cstdint>
#include <cmath>

#include "app/vb/vb.h"
#include "app/vb/vb_decimal.h"

namespace qv::vb {
namespace {

enum class Form { Signed, Plain };

std::string Text(const detail::Decimal& d, int significant, Form form) {
    std::string sign = d.negative && !d.IsZero() ? "-" : (form == Form::Signed ? " " : "");
    return sign + detail::GeneralMagnitude(d, significant, form == Form::Plain);
}

std::string NonFinite(double v, Form form) {
    const std::string t = detail::NonFiniteText(v);
    return form == Form::Signed && t[0] != '-' ? " " + t : t;
}

std::string FromSingle(float v, Form form) {
    if (!std::isfinite(v)) return NonFinite(v, form);
    return Text(detail::ToDecimal(v), detail::kSingleDigits, form);
}

std::string FromDouble(double v, bool single, Form form) {
    if (!std::isfinite(v)) return NonFinite(v, form);
    // A value beyond the Single range cannot be a Single: show it as the Double it is.
    if (single && std::fabs(v) <= FLT_MAX) return FromSingle(static_cast<float>(v), form);
    return Text(detail::ToDecimal(v), detail::kDoubleDigits, form);
}

}  // namespace

std::string Str(double v, bool single) { return FromDouble(v, single, Form::Signed); }
std::string Str(float v) { return FromSingle(v, Form::Signed); }

std::string PlainNumber(double v, bool single) { return FromDouble(v, single, Form::Plain); }
std::string PlainNumber(float v) {
    // A run shows every block's feed in the read-out, and a program repeats
    // few feeds: the texts of recent values are kept, by the value's bits.
    struct Shown {
        uint32_t bits = 0;
        bool filled = false;
        std::string text;
    };
    static thread_local std::array<Shown, 512> recent;
    const uint32_t bits = std::bit_cast<uint32_t>(v);
    Shown& slot = recent[(bits * 2654435761u) >> 23];
    if (!slot.filled || slot.bits != bits) {
        slot.text = FromSingle(v, Form::Plain);
        slot.bits = bits;
        slot.filled = true;
    }
    return slot.text;
}

std::string CStr(double v, bool single) { return PlainNumber(v, single); }
std::string CStr(float v) { return PlainNumber(v); }

}  // namespace qv::vb
