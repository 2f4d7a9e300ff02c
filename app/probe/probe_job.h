#pragma once
// A probe search or trace owns the machine while it moves: nothing else may
// talk to the board or start a command until it has ended, and only its own
// stop (its window's keys and close box, the run's Stop for a G68/G69 trace)
// reaches it.
#include <cstdint>
#include <functional>

#include "app/config/scoped_flag.h"
#include "app/display/main_controls.h"

namespace qv {

// The special operation of a probe window's search: whatever waits for the
// machine to be free (the toolbar, the idle follow-up, a hand-over, an exit)
// waits for it as for the other machine commands.
inline constexpr int32_t kProbeSearchOp = 7;

// A search of the find-edges or collect-geometry window, from its start to
// its end: the main window is locked as for the machine commands of its
// Control menu. `stop` stops the search as the window's own key does.
class ProbeWindowSearch {
public:
    explicit ProbeWindowSearch(std::function<void()> stop);
    ~ProbeWindowSearch();
    ProbeWindowSearch(const ProbeWindowSearch&) = delete;
    ProbeWindowSearch& operator=(const ProbeWindowSearch&) = delete;

private:
    MachineCommandLock lock_;
    ScopedFlag<int32_t> specialOp_;
};

// The trace of a G68/G69 block. In a running program it is part of the run
// and ends with it, whether the run was stopped by its Stop or ended
// otherwise (an exit, a link taken off line).
class RunTrace {
public:
    RunTrace();
    ~RunTrace();
    RunTrace(const RunTrace&) = delete;
    RunTrace& operator=(const RunTrace&) = delete;
};

// No program runs and no machine command, probe search or trace holds the
// machine: a probe window may start a search.
bool MachineFreeForSearch();
// The search of a probe window is stopped as its window's key stops it;
// nothing happens when none runs. True when one was running.
bool StopProbeWindowSearch();
// The operator stopped the program, the run a trace belongs to has ended
// otherwise, or the program is ending: every probe loop gives up and no
// probe move goes out.
bool SearchCancelled();

}  // namespace qv
