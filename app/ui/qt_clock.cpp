#include "app/ui/qt_clock.h"

#include <QCoreApplication>

namespace qv {

void QtClock::PumpEvents() { QCoreApplication::processEvents(); }

}  // namespace qv
