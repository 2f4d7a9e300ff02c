#pragma once
// The program's clock: the operating system's, pumping Qt's events.
#include "platform/clock.h"

namespace qv {

class QtClock : public OsClock {
public:
    void PumpEvents() override;
};

}  // namespace qv
