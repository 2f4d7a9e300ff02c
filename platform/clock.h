#pragma once
// Time and event pumping. The program installs a real clock; tests install
// TestClock (tests/support) which advances on every poll and sleep.
#include <cstdint>

namespace qv {

struct DateTime {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    // VB DoEvents: lets window events run.
    virtual void PumpEvents() = 0;
    virtual void SleepMs(int ms) = 0;
    // VB Timer: seconds since local midnight (wraps at midnight).
    virtual double SecondsSinceMidnight() = 0;
    // VB Now.
    virtual DateTime Now() = 0;
    // Seconds on a clock that never jumps or wraps; every time limit uses it.
    virtual double MonotonicSeconds() = 0;
};

Clock& GetClock();
// nullptr restores the system clock.
void SetClock(Clock* clock);

// Shorthands over the installed clock.
inline void PumpEvents() { GetClock().PumpEvents(); }
inline void SleepMs(int ms) { GetClock().SleepMs(ms); }

// The real clock; the Qt program installs an event pump through SetEventPump.
class SystemClock : public Clock {
public:
    void PumpEvents() override;
    void SleepMs(int ms) override;
    double SecondsSinceMidnight() override;
    DateTime Now() override;
    double MonotonicSeconds() override;
};

using EventPump = void (*)();
void SetEventPump(EventPump pump);

}  // namespace qv
