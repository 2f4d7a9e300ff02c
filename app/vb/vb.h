#pragma once
// VB numerics and formats, independent of the locale. Float-to-integer
// conversions are checked: overflow is VB error 6 "Overflow", never UB.
#include <cmath>
#include <array>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/vb_errors.h"

namespace qv::vb {

// A converted value or a VB error number (0 = none).
template <class T>
struct Checked {
    T value{};
    int error = 0;
    bool ok() const { return error == 0; }
};

namespace detail {
// Doubles at or beyond 2^52 have no fraction left to round.
inline constexpr double kNoFraction = 4503599627370496.0;
}  // namespace detail

// Round half to even, as VB's CInt/CLng/Round do. Every step conversion
// rounds, so these stay inline and a few instructions long.
inline double RoundHalfEven(double v) {
    // Beside 2^52 a double has no fraction bits: adding it rounds to the
    // nearest whole number, a half to the even one (the default rounding
    // mode), and taking it away again is exact. Zero keeps its sign.
    using detail::kNoFraction;
    if (!std::isfinite(v) || std::fabs(v) >= kNoFraction || v == 0) return v;
    const double shift = std::copysign(kNoFraction, v);
    return (v + shift) - shift;
}

namespace detail {
template <class T>
Checked<T> RoundToInteger(double v, double lo, double hi) {
    Checked<T> out;
    const double r = RoundHalfEven(v);
    // NaN fails both comparisons: it is an overflow as well.
    if (!(r >= lo && r <= hi)) {
        out.error = kErrOverflow;
        return out;
    }
    out.value = static_cast<T>(r);
    return out;
}
}  // namespace detail

inline Checked<int16_t> CInt(double v) { return detail::RoundToInteger<int16_t>(v, -32768.0, 32767.0); }
inline Checked<int32_t> CLng(double v) { return detail::RoundToInteger<int32_t>(v, -2147483648.0, 2147483647.0); }
// Single-precision rounding; finite values beyond the float range are error 6.
Checked<float> CSng(double v);
// VB Round(v, digits): half to even at the given decimal place.
double Round(double v, int digits = 0);
// VB Int (floor) and Fix (towards zero).
double Int(double v);
double Fix(double v);

// VB Val, the lenient number reading used for setup files, reply fields and dialogs:
// blanks, tabs and line feeds skipped anywhere; sign, digits with one point, an
// optional exponent (E, sign, digits); stops at the first other character; "&H"/"&O"
// prefixes read hexadecimal/octal integers; no number gives 0. A number beyond the
// double range is error 6: ValDouble reports it, Val gives 0 for it.
double Val(std::string_view text);
Checked<double> ValDouble(std::string_view text);
// The lenient reading put into a field's kind (ties to even, error 6 out of range).
Checked<int16_t> ValInt16(std::string_view text);
Checked<int32_t> ValInt32(std::string_view text);
Checked<float> ValSingle(std::string_view text);

// The interpreter's own reader: digits accumulate, the first "." starts the fraction
// (a later "." changes nothing), "-" counts only while the value is still 0, every
// other character (letters, blanks, ",", "+", "E") is ignored: "1,5" gives 15,
// "0-5" gives -5, "1.2.3" gives 1.23.
double TextToNumber(const std::string& text);

// VB IsNumeric for text: blanks at the ends ignored, at least one digit, "," among
// the digits before the point, at most one ".", one sign at the start or the end,
// an optional complete exponent; or "&H"/"&O" with hexadecimal/octal digits.
bool IsNumeric(const std::string& text);

// Number texts come from the value's significant digits: 7 for a Single, 15 for a
// Double. A float argument picks the Single overload, so Str(mxpos) prints what VB
// prints for a Single; `single = true` does the same for a value held in a double.
//
// VB Str: leading blank for 0 or more, no leading zero (" .5", "-.25", " 1E-05",
// " 1.5E+20"); exponent form from 1E+07 (Single) or 1E+15 (Double) and below 1E-04.
std::string Str(double v, bool single = false);
std::string Str(float v);
template <std::integral T>
std::string Str(T v) { return Str(static_cast<double>(v)); }
// The plain (general) form: no leading blank, a leading zero ("0.5", "12", "-3",
// "1.234568E+07").
std::string PlainNumber(double v, bool single = false);
std::string PlainNumber(float v);
template <std::integral T>
std::string PlainNumber(T v) { return PlainNumber(static_cast<double>(v)); }
// VB CStr/implicit conversion of a number under English settings: the plain form.
std::string CStr(double v, bool single = false);
std::string CStr(float v);
template <std::integral T>
std::string CStr(T v) { return CStr(static_cast<double>(v)); }

// VB Format with numeric patterns: "0" a digit always shown, "#" a digit shown when
// significant, "." the point (always written when the pattern has one), "," between
// integer placeholders groups thousands, "\x" and "..." literals, any other
// character literal. Rounds half away from zero on the value's significant digits
// (7 for a float argument, 15 for a double); a negative value keeps its "-" even
// when it rounds to zero. Named: "General Number" (and an empty pattern) = the plain
// form, "Fixed" = "0.00", "Standard" = "#,##0.00".
std::string Format(double v, const std::string& pattern);
std::string Format(float v, const std::string& pattern);
template <std::integral T>
std::string Format(T v, const std::string& pattern) { return Format(static_cast<double>(v), pattern); }
// VB Format of a date-time, English settings: tokens d dd ddd dddd ddddd dddddd,
// m mm (minutes right after h/hh or right before s/ss) mmm mmmm, n nn, yy yyyy, y (day
// of the year), h hh, s ss, AM/PM am/pm A/P a/p AMPM (12-hour clock), letters in any
// case ("MM/DD/YYYY HH:MM:SS"); named "General Date", "Long Date", "Medium Date",
// "Short Date", "Long Time", "Medium Time", "Short Time".
std::string FormatDateTime(const DateTime& t, const std::string& pattern);
// VB Weekday: 1 Sunday to 7 Saturday, on the proleptic Gregorian calendar.
int Weekday(const DateTime& t);

// Text helpers with VB semantics (byte strings, 1-based positions). Trim removes
// blanks only; UCase/LCase map the Windows-1252 letters.
std::string Trim(const std::string& s);
std::string LTrim(const std::string& s);
std::string RTrim(const std::string& s);
std::string UCase(const std::string& s);
// One byte as UCase maps it.
namespace detail {
extern const std::array<unsigned char, 256> kUpperCase;
}
inline char UCaseChar(char c) { return static_cast<char>(detail::kUpperCase[static_cast<unsigned char>(c)]); }
std::string LCase(std::string_view s);
// LCase of `s` into `out`, whose storage is reused.
void LCaseInto(std::string_view s, std::string& out);
std::string Left(const std::string& s, int n);
std::string Right(const std::string& s, int n);
std::string Mid(const std::string& s, int start, int length = -1);
// 1-based; 0 when not found.
int InStr(const std::string& s, const std::string& find, int start = 1);

}  // namespace qv::vb
