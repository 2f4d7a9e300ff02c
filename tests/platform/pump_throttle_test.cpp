#include "platform/pump_throttle.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Runs `calls` pumps with the clock advancing `step` seconds per call;
// counts the real pumps and the clock reads.
struct PumpCounts {
    int pumps = 0;
    int reads = 0;
};

PumpCounts Pump(PumpThrottle& throttle, double& now, int calls, double step) {
    PumpCounts run;
    for (int i = 0; i < calls; ++i) {
        now += step;
        if (throttle.Due([&] {
                ++run.reads;
                return now;
            }))
            ++run.pumps;
    }
    return run;
}

TEST(PumpThrottle, AFastLoopCountsAndAWaitingLoopReadsTheClockEachTime) {
    PumpThrottle throttle;
    double now = 100;
    // The decoder's pace: a million pumps in 10 ms.
    const PumpCounts fast = Pump(throttle, now, 1000000, 1e-8);
    EXPECT_LE(fast.pumps, 3);  // at most one every 5 ms (and the first)
    EXPECT_GE(fast.pumps, 2);
    EXPECT_LT(fast.reads, 1000000 / 200);
    EXPECT_EQ(throttle.CallsPerRead(), PumpThrottle::kMaxCallsPerRead);

    // A move watch: one poll every 2 ms. Within a few polls of the change
    // every call reads the clock, and the pump runs every 6 ms.
    PumpCounts slow = Pump(throttle, now, 300, 0.002);
    EXPECT_EQ(throttle.CallsPerRead(), 1);
    slow = Pump(throttle, now, 300, 0.002);
    EXPECT_EQ(slow.reads, 300);
    EXPECT_EQ(slow.pumps, 100);
}

TEST(PumpThrottle, TheCallAfterASleepReadsTheClock) {
    PumpThrottle throttle;
    double now = 0;
    Pump(throttle, now, 100000, 1e-8);
    ASSERT_GT(throttle.CallsPerRead(), 1);
    now += 1;  // a long sleep
    throttle.Slept();
    EXPECT_EQ(Pump(throttle, now, 1, 1e-8).pumps, 1);
}

}  // namespace
}  // namespace qv
