#pragma once
// The check every moving function makes for the stop input and key presses.
#include <cstdint>

namespace qv::vexlin {

// Polls of a wait for the operator (a held stop input, a jog key, a pendant
// button): far beyond a pause of ten seconds at any port speed.
inline constexpr uint32_t kOperatorPollLimit = 16'000'000;

inline constexpr uint8_t kStopInputBit = 0x40;  // in an inverted input byte
inline constexpr uint8_t kSpaceBar = 0x39;

enum class AbortForm {
    Plain,       // linear moves, phase-mode corrections: keys only
    Circular,    // an arc: the stop input ends it or, with feed hold, pauses it
    Correction,  // a step/direction correction: the stop input ends it
};

// `input` is an inverted input byte; sets the move status and the abort flag.
void AbortCheck(uint8_t input, AbortForm form);

// The key half alone: a key press in LastScanCode sets status 129 (185 for
// the Space bar) and the abort flag, and answers true.
bool KeyCheck();

// The stop input reads active (port-1 bit 6 in output mode 3, else port-0 bit 6).
bool StopInputActive();

// Waits until the stop input is released, without a time limit; a key press
// ends the wait (false) with status 129/185.
bool WaitStopRelease();

}  // namespace qv::vexlin
