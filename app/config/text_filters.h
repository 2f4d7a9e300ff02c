#pragma once
// Small text helpers used on controller replies, parameter files and logs.
#include <istream>
#include <string>

namespace qv {

// The text up to its first NUL (reply buffers).
std::string StripAtNull(const std::string& text);
// Only the characters "0".."9", in order.
std::string DigitsOnly(const std::string& text);
// The text without the letters A..Z and a..z.
std::string StripLetters(const std::string& text);
// One log line: reads up to and including a line feed (or the end), keeping
// characters from " " to "z" and TABs; carriage returns and the rest are dropped.
std::string InputCharsToCR(std::istream& in);

}  // namespace qv
