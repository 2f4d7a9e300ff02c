#pragma once
// VB numerics and formats, independent of the locale. Float-to-integer
// conversions are checked: overflow is VB error 6 "Overflow", never UB.
#include <cstdint>
#include <string>

#include "platform/clock.h"

namespace qv::vb {

constexpr int kErrOverflow = 6;
constexpr int kErrTypeMismatch = 13;

// A converted value or a VB error number (0 = none).
template <class T>
struct Checked {
    T value{};
    int error = 0;
    bool ok() const { return error == 0; }
};

// Round half to even, as VB's CInt/CLng/Round do.
double RoundHalfEven(double v);
Checked<int16_t> CInt(double v);
Checked<int32_t> CLng(double v);
// Single-precision rounding; finite values beyond the float range are error 6.
Checked<float> CSng(double v);
// VB Round(v, digits): half to even at the given decimal place.
double Round(double v, int digits = 0);
// VB Int (floor) and Fix (towards zero).
double Int(double v);
double Fix(double v);

// VB Val, the lenient number reading used for setup files, reply fields and dialogs:
// blanks, tabs and line feeds skipped anywhere; sign, digits with one point, an
// optional exponent; stops at the first other character; "&H"/"&O" prefixes read
// hexadecimal/octal integers; no number gives 0.
double Val(const std::string& text);
// The lenient reading put into a field's kind (ties to even, error 6 out of range).
Checked<int16_t> ValInt16(const std::string& text);
Checked<int32_t> ValInt32(const std::string& text);
Checked<float> ValSingle(const std::string& text);

// The interpreter's own reader: digits accumulate, one "." (or ",") starts the
// fraction, "-" counts only while the value is still 0, all else is ignored.
double TextToNumber(const std::string& text);

// VB IsNumeric for text.
bool IsNumeric(const std::string& text);

// VB Str: leading blank for 0 or more, no leading zero (" .5", "-.25", " 1E-05").
// `single` = the value is a Single (7 significant digits), else a Double (15).
std::string Str(double v, bool single = false);
// The plain form: Str without the leading blank and with a leading zero ("0.5").
std::string PlainNumber(double v, bool single = false);
// VB CStr/implicit conversion of a number (no leading blank, no leading zero: ".5").
std::string CStr(double v, bool single = false);

// VB Format with numeric patterns ("#0.0000", "##0.000", "0.0#########", "###.0",
// "00", "000", "0.00", "#", "0") and named ones ("Fixed", "Standard", "General Number").
std::string Format(double v, const std::string& pattern);
// VB Format of a date-time with patterns such as "mm/dd/yyyy", "hh:mm:ss", "Long Time".
std::string FormatDateTime(const DateTime& t, const std::string& pattern);

// Text helpers with VB semantics (byte strings, 1-based positions).
std::string Trim(const std::string& s);
std::string LTrim(const std::string& s);
std::string RTrim(const std::string& s);
std::string UCase(const std::string& s);
std::string LCase(const std::string& s);
std::string Left(const std::string& s, int n);
std::string Right(const std::string& s, int n);
std::string Mid(const std::string& s, int start, int length = -1);
// 1-based; 0 when not found.
int InStr(const std::string& s, const std::string& find, int start = 1);

}  // namespace qv::vb
