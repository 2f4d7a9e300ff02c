#pragma once
// Ending a run from any layer: the link's moves, the machine's spindle and
// tool change, the interpreter and the main window's commands.
// RunInProgress, the question whether one runs, sits beside the run flags in
// app/interp/state.h.
#include "app/interp/state.h"

namespace qv {

// Ends the run: the board first drops any move it holds or runs
// (DropHeldMove); in machine mode every output is switched off (through
// gHooks.allOutputsOff: the outputs sit above the link) while the run still
// counts as running, so the outputs' off delays are waited; then
// clears the run flag, SpecialMoveMode and the rotary scale, and sends the
// machine parameters to the controller again. The loops that run blocks leave
// at their next test of the flag.
void StopRun();

// A termination or hang-up signal that waits for the program is taken now
// (EndOnSignal, through its hook), where the window system would take it
// only at the next pump: a wait that lets no window events run, and a step
// that must not be made once the program is ending, ask here first.
void TakeWaitingEndSignal();

// A Stop pressed while a command moved the machine outside the run loop (a
// retract, Continue's completing move, the exit's return to start) finds no
// run end to take it: the command forgets it as it ends. Kept, it would
// leave every move of the next command unsent (DriverSend sends no move
// while the run is stopped).
inline void ForgetStop() { gInterp.gProgramCancelled = 0; }

// Taken before a step that may end the run from inside (a spindle that cannot
// start, Cancel at a question, a Stop pressed while it waits): Ended() tells
// afterwards that the run going on when it was taken has been ended since, so
// that nothing is switched on or moved for it any more.
class RunEndCheck {
public:
    RunEndCheck() : running_(gInterp.ProgramRunning != 0) {}
    bool Ended() const { return running_ && gInterp.ProgramRunning == 0; }

private:
    bool running_;
};

}  // namespace qv
