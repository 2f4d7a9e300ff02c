#pragma once
// The Run menu's commands and the toolbar's Run/Stop button: start, step,
// continue and stop part programs from the main window. The run itself is
// RunProgram (app/interp/run_loop.h); the window's run state is the run
// button's (run_state.h).

namespace qv {

// "&Auto Run" (F5; the toolbar's Run): the program from line 1, or from the
// line the run-from-line dialog names when "&Run from 1st line" is not
// ticked (with no subroutine call open). Every path that runs nothing leaves
// the window ready.
void mnuRunAutoRun_Click();
// "&Step": as Auto Run, pausing before every line from the second on.
void mnuRunStep_Click();
// "&Continue": after a stop in the pause dialog, completes the interrupted
// move and runs on from the line after it; "No Lines left to execute." when
// nothing is left.
void mnuRunCont_Click();
// The two options: each click inverts its tick.
void mnuRunFromFirstLine_Click();
void mnuRunCheckSyntax_Click();
// "&Engrave Text...": its window, modal.
void mnuRunEngrvTxt_Click();

// The toolbar's Run/Stop button (after its check for a program): ready, it
// starts Auto Run; running, it stops the run before its next line (the
// QB710 drops its move at once, DropHeldMove) as stopped by the operator,
// so that the run's end reports it so, and gives the editor the program back.
void ToggleRunStop();

}  // namespace qv
