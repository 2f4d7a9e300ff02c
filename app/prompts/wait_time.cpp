/*
 * Polls the monotonic clock until the deadline, sleeping 1 ms between looks; zero or negative
 * seconds return at once.
 */
#include "app/prompts/wait_time.h"

#include "platform/clock.h"

namespace qv {

void WaitTime(float seconds, int16_t pumpFlag) {
    Clock& clock = GetClock();
    const double end = clock.MonotonicSeconds() + seconds;
    while (clock.MonotonicSeconds() < end) {
        if (pumpFlag) clock.PumpEvents();
        clock.SleepMs(1);
    }
}

}  // namespace qv
