#pragma once
// Procedure trace and debug log. Everything is gated by gConfig.TraceOn; with
// the switch off each call costs one test and records nothing.
#include <cstdint>
#include <span>
#include <string>

#include "app/config/state.h"

namespace qv {

void TraceMarkRecord(int16_t id);
void TraceTextRecord(const std::string& text);

// Every traced procedure calls TraceMark with its own number on entry and
// with -1 before it leaves.
inline void TraceMark(int16_t id) {
    if (gConfig.TraceOn) TraceMarkRecord(id);
}
// One line into the text ring (controller commands and replies, errors, timings).
inline void TraceText(const std::string& text) {
    if (gConfig.TraceOn) TraceTextRecord(text);
}

// Sizes both rings to indexes 0..upperBound and restarts them.
void SizeTraceRings(int32_t upperBound);

// Appends a time-stamped line to debug.txt in the program folder, starting the
// file again once it has grown beyond 5,000,000 bytes.
void DebugLog(const std::string& text);

// Appends the last controller reply and the machine position beside the
// counter fields 1..4 of `fields` (X, Z, Y, A order), without the size check.
void DebugLogPositions(const std::string& caption, std::span<const int32_t> fields);

// The debug.txt file's path.
std::string DebugLogPath();

}  // namespace qv
