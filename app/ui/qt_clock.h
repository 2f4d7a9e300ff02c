#pragma once
// The program's clock: the operating system's, pumping Qt's events at most
// every few milliseconds (PumpThrottle).
#include "platform/clock.h"
#include "platform/pump_throttle.h"

namespace qv {

class QtClock : public OsClock {
public:
    void PumpEvents() override;
    void SleepMs(int ms) override;
    // True while one of the program's own loops pumps events: a handler that
    // runs now has that loop below it on the stack.
    bool InsidePump() const { return depth_ > 0; }

private:
    PumpThrottle throttle_;
    int depth_ = 0;
};

}  // namespace qv
