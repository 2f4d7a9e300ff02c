#pragma once
// Waits of the link, all on the monotonic clock: the system's, or one a test
// installs so that the waits run on a test clock.
namespace qv {
class Clock;
}

namespace qblink {

// nullptr puts the system's clock back.
void UseClock(qv::Clock* clock);

// Milliseconds on a clock that never jumps.
double NowMs();
// Returns once more than `ms` milliseconds have passed.
void DelayMs(int ms);
// Returns once at least `ms` milliseconds have passed.
void WaitAtLeastMs(int ms);
// A short rest between polls of a quiet line.
void PollPause();

}  // namespace qblink
