/*
 * Turns finite floating-point numbers into decimal digits and writes such digits as text.
 * ToDecimal has std::to_chars round to the type's significant digits, and FromScientific splits
 * that text into a digit run and a point position. RoundAtDecimals then edits such a value in
 * place, while GeneralMagnitude only reads it and leaves the sign to the caller.
 */
#include "app/vb/vb_decimal.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace qv::vb::detail {
namespace {

// Parses the "d.ddddde+XX" text of std::to_chars in scientific form. Every
// number written goes through here: the digits are taken as one run.
Decimal FromScientific(const char* first, const char* last, bool negative) {
    Decimal d;
    d.negative = negative;
    const void* e = std::memchr(first, 'e', static_cast<size_t>(last - first));
    const char* p = e ? static_cast<const char*>(e) : last;
    d.digits.assign(first, 1);
    if (p - first > 2) d.digits.append(first + 2, p);  // past the point
    int exponent = 0;
    if (p != last) {
        ++p;
        // std::from_chars takes a minus but no plus, so a plus is stepped over first.
        if (p != last && *p == '+') ++p;
        std::from_chars(p, last, exponent);
    }
    const size_t kept = d.digits.find_last_not_of('0');
    if (kept == std::string::npos) return Decimal{};
    d.digits.resize(kept + 1);
    // One digit stands before the point in the text, hence the 1: the float 123.45 comes as
    // 1.234500e+02 and becomes 12345 with point 3.
    d.point = exponent + 1;
    return d;
}

template <class T>
Decimal Convert(T v, int significant) {
    if (v == 0) return Decimal{};
    const bool negative = std::signbit(v);
    char buf[64];
    // The absolute value keeps a minus out of the text, since FromScientific takes the first
    // character as a digit. The precision counts only the digits after the point, so it is one
    // less.
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, significant - 1);
    return FromScientific(buf, r.ptr, negative);
}

}  // namespace

Decimal ToDecimal(double v) { return Convert(v, kDoubleDigits); }
Decimal ToDecimal(float v) { return Convert(v, kSingleDigits); }

void RoundAtDecimals(Decimal& d, int decimals) {
    if (d.IsZero()) return;
    // The number of leading digits that stay. At 0 the first digit can still round up: 0.006 at
    // two decimals has keep 0 and becomes 0.01.
    const long keep = static_cast<long>(d.point) + decimals;
    if (keep >= static_cast<long>(d.digits.size())) return;
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        size_t i = d.digits.size();
        while (i > 0 && d.digits[i - 1] == '9') {
            d.digits[i - 1] = '0';
            --i;
        }
        if (i == 0) {
            // Every kept digit was a 9, or none was kept: 9.996 at two decimals goes from 999 to
            // 1000, and point moves from 1 to 2.
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        } else {
            ++d.digits[i - 1];
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

std::string GeneralMagnitude(const Decimal& d, int significant, bool leadingZero) {
    if (d.IsZero()) return "0";
    const int exponent = d.point - 1;
    std::string out;
    if (exponent >= significant || exponent < -4) {
        out.push_back(d.digits[0]);
        if (d.digits.size() > 1) {
            out.push_back('.');
            out.append(d.digits, 1);
        }
        out.push_back('E');
        out.push_back(exponent < 0 ? '-' : '+');
        std::string e = std::to_string(std::abs(exponent));
        if (e.size() < 2) e.insert(0, "0");
        out += e;
        return out;
    }
    if (d.point <= 0) {
        if (leadingZero) out.push_back('0');
        out.push_back('.');
        out.append(static_cast<size_t>(-d.point), '0');
        out += d.digits;
        return out;
    }
    const size_t point = static_cast<size_t>(d.point);
    if (d.digits.size() <= point) {
        out = d.digits;
        out.append(point - d.digits.size(), '0');
        return out;
    }
    out.assign(d.digits, 0, point);
    out.push_back('.');
    out.append(d.digits, point);
    return out;
}

std::string NonFiniteText(double v) {
    if (std::isnan(v)) return "-1.#IND";
    return v < 0 ? "-1.#INF" : "1.#INF";
}

}  // namespace qv::vb::detail
