#pragma once
// Strict checks of the board's replies that decide where a move ends: a
// garbled counter or status reply must never be read as a position or a
// limit switch.
#include <cstdint>
#include <string>

namespace qv {

// A counter reply "E<x>,<z>,<y>,<a>[,<speed>]": letter E, four or five
// fields, each an optional "-" and 1..10 digits within the 32-bit range.
bool IsCounterReply(const std::string& reply);

// The number of a status reply "S<n>": letter S, then 1..10 digits within the
// 32-bit range; false for anything else.
bool ReadStatusReply(const std::string& reply, int32_t& status);

}  // namespace qv
