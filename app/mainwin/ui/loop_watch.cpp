#include "app/mainwin/ui/loop_watch.h"

#include <QCoreApplication>
#include <QThread>

#include "app/mainwin/shell.h"
#include "app/mainwin/shutdown.h"
#include "app/mainwin/state.h"
#include "platform/clock.h"

namespace qv {

LoopWatch::LoopWatch(int intervalMs) {
    connect(&timer_, &QTimer::timeout, this, &LoopWatch::Look);
    timer_.start(intervalMs);
}

void LoopWatch::Look() {
    if (QThread::currentThread()->loopLevel() != 1 || GetClock().InsidePump()) return;
    if (gMainWin.ExitPending) CarryOutPendingExit();
    if (gMainWin.ShutDownRequested) CarryOutShutDown();
    // exit, not quit: quitting would ask the main window to close, which it
    // leaves to the exit sequence.
    if (gMainWin.QuitRequested) QCoreApplication::exit(0);
}

}  // namespace qv
