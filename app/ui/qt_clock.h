#pragma once
// The program's clock: the operating system's, pumping Qt's events.
#include "platform/clock.h"

namespace qv {

class QtClock : public OsClock {
public:
    void PumpEvents() override;
    // True while one of the program's own loops pumps events: a handler that
    // runs now has that loop below it on the stack.
    bool InsidePump() const { return depth_ > 0; }

private:
    int depth_ = 0;
};

}  // namespace qv
