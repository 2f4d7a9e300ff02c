#pragma once
// The main window's idle follow-up Timer1 (every 500 ms while enabled): with
// "track external controls" on, it reads the QB710's counters while nothing
// else talks to the controller and, as long as they change (the machine was
// moved by something else), switches Graphic to Machine mode once and
// refreshes the read-out and the block words.

namespace qv {

// Reads per tick at most, and how long a tick may read; a machine still
// moving is followed on at the next tick.
inline constexpr int kIdleReadsPerTick = 20;
inline constexpr double kIdleTickSeconds = 2.0;
// After this long without an answer the status bar says that the board does
// not answer, until it answers anything again.
inline constexpr double kIdleSilenceSeconds = 3.0;
inline constexpr const char* kBoardNotAnsweringStatus = "STATUS: QB710 not answering";

// The tick. A tick that fires inside another (the read-out pumps window
// events) returns at once; the guards are checked before every read. Each
// read waits for the board a tenth of a second at most, and asks nothing
// when it does not answer (ReadCountersBriefly).
void Timer1_Timer();

}  // namespace qv
