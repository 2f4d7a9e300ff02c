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

}  // namespace qv
