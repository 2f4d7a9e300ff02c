#include "app/ui/qt_clock.h"

#include <QCoreApplication>

namespace qv {

void QtClock::PumpEvents() {
    ++depth_;
    QCoreApplication::processEvents();
    --depth_;
}

}  // namespace qv
