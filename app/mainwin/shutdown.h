#pragma once
// Ending the program: one exit sequence for File > Exit, the window's close
// box and the error routine's request. The machine is made safe first, then
// the operator is asked about an unsaved program and changed parameters;
// either question's Cancel keeps the program running. A completed exit stores
// the window's placement, unloads the windows and asks the program to end.

#include <string>

namespace qv {

// File > "E&xit". While a run or a special operation holds the window, it is
// stopped and the exit waits until its loops have unwound
// (CarryOutPendingExit). Cancelled: gMainWin.ExitCancelled is set.
void mnuFileExit_Click();
// The close box: runs the exit; true when the window stays open.
bool Form_QueryUnload();
// The unload step: the spindle-drive link closed, the placement stored.
void Form_Unload();
// Unloads every secondary window, once per run.
void UnloadAllForms(const std::string& unused);
// Goes on with an exit that waited for a run or special operation to end,
// once nothing runs any more. The program calls it from its outermost loop.
void CarryOutPendingExit();

// The desktop session ends: the Exit command, as the close box runs it.
// True when the operator cancelled it at a question (the session should
// then not end).
bool EndOfSession();
// The system asks the program to end (a termination or hang-up signal), and
// nobody may be there to answer (NobodyToAnswer, app/screen.h): every loop
// is told to give up (QuitRequested), a run or special operation stops now,
// the board dropping its move, and in machine mode every output goes off,
// without waiting on a board that does not answer; the program then ends
// once its loops have returned (FinishSignalEnd). A second signal changes
// nothing.
void EndOnSignal();
// The rest of that end, without questions: the outputs off once more,
// unsaved program text kept in a side copy (KeepUnsavedText), the
// spindle-drive link and the controller port closed, the placement and the
// recent files stored, every window unloaded.
void FinishSignalEnd();
// The display went away (its server ended or the connection to it broke):
// the program ends as at a signal, at once and without its loops returning,
// since the window system can run none of them any more: nothing is shown
// from here on, the board stops, every output goes off, unsaved text is
// kept in its side copy (a run's working copy giving it back) and a run's
// log is closed. The caller then ends the process without returning to the
// window system.
void EndOnDisplayLost();

}  // namespace qv
