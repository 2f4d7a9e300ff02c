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
    int PumpDepth() const override { return depth_; }
    // The window system can take no event any more (the display went away):
    // a pump from here on lets none in.
    void StopPumping() { stopped_ = true; }

private:
    bool stopped_ = false;
    PumpThrottle throttle_;
    int depth_ = 0;
};

}  // namespace qv
