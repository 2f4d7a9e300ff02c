#pragma once
// What the window system's own loop carries out for the program between
// events: an exit that waited for a run to unwind, the error routine's
// shut-down, and the program's end. The program's loops honour the quit flag
// as they pump; the window system's loop is told to end only from here, and
// only while no modal window or loop of the program's runs above it. The
// error routine's shut-down asks the exit's questions here, while the loop
// still runs: once it has been told to end, no dialog would show and each
// would answer at once.
#include <QObject>
#include <QTimer>

namespace qv {

class LoopWatch : public QObject {
public:
    // Looks every `intervalMs` once the window system's loop runs.
    explicit LoopWatch(int intervalMs = 100);

private:
    void Look();
    QTimer timer_;
};

}  // namespace qv
