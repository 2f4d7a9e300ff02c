/*
 * Lets Qt's waiting events run when the throttle finds a pump due, counting how deeply pumps nest.
 */
#include "app/ui/qt_clock.h"

#include <QCoreApplication>

namespace qv {

void QtClock::PumpEvents() {
    if (stopped_) return;
    if (!throttle_.Due([this] { return MonotonicSeconds(); })) return;
    ++depth_;
    QCoreApplication::processEvents();
    --depth_;
}

void QtClock::SleepMs(int ms) {
    OsClock::SleepMs(ms);
    throttle_.Slept();
}

}  // namespace qv
