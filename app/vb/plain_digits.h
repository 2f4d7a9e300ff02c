#pragma once
// Number words of generated G-code. The dialect reads "E" as a word of its
// own, so a generated number is always written with plain digits: the seven
// significant digits of a single, never the exponent form, and always a
// point whatever the locale.
#include <string>

namespace qv {

// "0.4529998", "-1", "0.00009989738", "12345680": a "0" before the point of a
// fraction, "-" before negative values, zero as "0".
std::string PlainDigits(float v);
// The same digits with a blank before zero and positive values and no "0"
// before the point: " .5", "-.25", " 0".
std::string SignedDigits(float v);

}  // namespace qv
