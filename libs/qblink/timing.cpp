#include "libs/qblink/timing.h"

#include "platform/clock.h"

namespace qblink {

double NowMs() { return qv::GetClock().MonotonicSeconds() * 1000.0; }

void DelayMs(int ms) {
    const double start = NowMs();
    while (NowMs() - start <= ms) qv::SleepMs(1);
}

void WaitAtLeastMs(int ms) {
    const double start = NowMs();
    while (NowMs() - start < ms) qv::SleepMs(1);
}

void PollPause() { qv::SleepMs(1); }

}  // namespace qblink
