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

private:
    PumpThrottle throttle_;
    int depth_ = 0;
};

}  // namespace qv
