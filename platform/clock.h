#pragma once
// Time and event pumping, through the clock installed in gDevices: the Qt
// program's pumps window events; tests install TestClock (tests/support),
// which advances on every poll and sleep.
#include <cstdint>

#include "platform/devices.h"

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
    // How many of the program's own loops pump events now, one inside the
    // other: a handler that runs now has that many of them below it on the
    // stack.
    virtual int PumpDepth() const { return 0; }
    bool InsidePump() const { return PumpDepth() > 0; }
};

// Shorthands over the installed clock.
inline void PumpEvents() { GetClock().PumpEvents(); }
inline void SleepMs(int ms) { GetClock().SleepMs(ms); }

// The operating system's clock. With no window system there are no events to
// pump; the Qt program's clock pumps Qt's.
class OsClock : public Clock {
public:
    void PumpEvents() override {}
    void SleepMs(int ms) override;
    double SecondsSinceMidnight() override;
    DateTime Now() override;
    double MonotonicSeconds() override;
};

}  // namespace qv
