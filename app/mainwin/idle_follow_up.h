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

// The tick. A tick that fires inside another (the read-out pumps window
// events) returns at once; the guards are checked before every read.
void Timer1_Timer();

}  // namespace qv
