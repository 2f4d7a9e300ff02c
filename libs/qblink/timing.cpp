#include "libs/qblink/timing.h"

#include "platform/clock.h"

namespace qblink {

namespace {

// The library stands alone: it does not reach the program's installed devices.
qv::Clock* gInstalled = nullptr;

qv::Clock& TheClock() {
    static qv::OsClock system;
    return gInstalled != nullptr ? *gInstalled : system;
}

void Rest() { TheClock().SleepMs(1); }

}  // namespace

void UseClock(qv::Clock* clock) { gInstalled = clock; }

double NowMs() { return TheClock().MonotonicSeconds() * 1000.0; }

void DelayMs(int ms) {
    const double start = NowMs();
    while (NowMs() - start <= ms) Rest();
}

void WaitAtLeastMs(int ms) {
    const double start = NowMs();
    while (NowMs() - start < ms) Rest();
}

void PollPause() { Rest(); }

}  // namespace qblink
