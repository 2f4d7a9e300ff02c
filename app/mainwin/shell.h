#pragma once
// Ending the program. The main window's shell itself is gScreen.shell
// (app/mainwin/view.h).

namespace qv {

// Ends the program: sets the quit flag that the program's loops honour.
void EndProgram();

// Carries out the shut-down that the error routine requested
// (gMainWin.ShutDownRequested): every secondary window is unloaded, then the
// main window with its closing sequence, and the program ends whatever that
// sequence answered; unsaved text that Cancel or a failed save left
// unwritten is kept in a side copy (KeepUnsavedText). The program calls it once its outermost loop has
// returned, so that no window is destroyed under a running loop. An end
// that a signal asked for (EndOnSignal) is finished here too, without its
// questions.
void CarryOutShutDown();

}  // namespace qv
