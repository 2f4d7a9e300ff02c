#pragma once
// A deterministic clock: time moves only when the code under test sleeps or polls.
#include <functional>

#include "platform/clock.h"

namespace qv::test {

class TestClock : public Clock {
public:
    // Installs itself as gDevices.clock on construction and puts the previous
    // clock back on destruction.
    // `date` gives the day; the time of day comes from secondsSinceMidnight.
    explicit TestClock(double secondsSinceMidnight = 36000.0, DateTime date = {2026, 12, 14, 0, 0, 0});
    ~TestClock() override;

    void PumpEvents() override;
    void SleepMs(int ms) override;
    double SecondsSinceMidnight() override;
    DateTime Now() override;
    double MonotonicSeconds() override;
    // Inside the OnPump hook, as inside the program's pumping loops.
    int PumpDepth() const override { return depth_; }

    void Advance(double seconds);
    // Every reading of the time also advances it by this much (a polling loop
    // then always makes progress). Default 1 ms.
    void SetTickPerRead(double seconds) { tick_ = seconds; }
    // Called on every PumpEvents (a test can feed a port or press a button here).
    void OnPump(std::function<void()> hook) { onPump_ = std::move(hook); }
    // Called on every SleepMs (a test looks at the screen inside a wait that
    // pumps no events).
    void OnSleep(std::function<void()> hook) { onSleep_ = std::move(hook); }

    int PumpCount() const { return pumps_; }
    double SleptSeconds() const { return slept_; }
    double Elapsed() const { return elapsed_; }

private:
    Clock* previous_;
    double start_;
    DateTime date_;
    double elapsed_ = 0;
    double tick_ = 0.001;
    double slept_ = 0;
    int pumps_ = 0;
    int depth_ = 0;
    std::function<void()> onPump_;
    std::function<void()> onSleep_;
};

}  // namespace qv::test
