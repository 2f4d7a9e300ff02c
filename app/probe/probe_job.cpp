/*
 * Holds and releases the machine for probing by object lifetime: constructors set shared flags,
 * destructors clear them, and the free functions decide from those flags. A single stop callback
 * is kept, so two searches must not overlap. A trace outside a running program leaves its flag at
 * 0.
 */
#include "app/probe/probe_job.h"

#include <utility>

#include "app/interp/state.h"
#include "app/link/state.h"
#include "app/mainwin/state.h"
#include "app/probe/state.h"

namespace qv {

namespace {

// How the search now running is stopped; empty when none runs.
std::function<void()>& WindowStop() {
    static std::function<void()> stop;
    return stop;
}

}  // namespace

ProbeWindowSearch::ProbeWindowSearch(std::function<void()> stop) : specialOp_(gMotion.SpecialOp, kProbeSearchOp) {
    WindowStop() = std::move(stop);
}

// The stop goes first; the special operation and then the lock are destroyed after it, in reverse
// order of declaration.
ProbeWindowSearch::~ProbeWindowSearch() { WindowStop() = nullptr; }

RunTrace::RunTrace() { gProbe.TraceOfRun = gInterp.ProgramRunning != 0 ? -1 : 0; }

RunTrace::~RunTrace() { gProbe.TraceOfRun = 0; }

bool MachineFreeForSearch() {
    return gInterp.ProgramRunning == 0 && gMotion.SpecialOp == 0 && gProbe.TraceOfRun == 0;
}

bool StopProbeWindowSearch() {
    if (gMotion.SpecialOp != kProbeSearchOp || !WindowStop()) return false;
    WindowStop()();
    return true;
}

bool SearchCancelled() {
    return gInterp.gProgramCancelled != 0 || (gProbe.TraceOfRun != 0 && gInterp.ProgramRunning == 0) ||
           gMainWin.QuitRequested;
}

}  // namespace qv
