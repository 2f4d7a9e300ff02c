#pragma once
// Waits of the link, all on the monotonic clock (the installed qv::Clock, so
// tests can run them on a test clock).
namespace qblink {

// Milliseconds on a clock that never jumps.
double NowMs();
// Returns once more than `ms` milliseconds have passed.
void DelayMs(int ms);
// Returns once at least `ms` milliseconds have passed.
void WaitAtLeastMs(int ms);
// A short rest between polls of a quiet line.
void PollPause();

}  // namespace qblink
