#pragma once
// The main window's run state: the toolbar's run/stop button and the reset
// at the end of a run.
#include <cstdint>

namespace qv {

// Button 15 of the toolbar: 1 ready ("Start Execution", Step-Run enabled
// but in edit mode), 2 running ("Stop Execution", Step-Run disabled); other
// values change nothing.
void ChangeIcon(int16_t state);
// The tool tip the run button shows for its state.
const char* RunButtonToolTip();
// True while the run button shows a run as running.
bool RunShownAsRunning();

// End-of-run reset of the main window: progress bar hidden, "STATUS: Idle",
// the modal labels, the run flag cleared, the controls enabled again, the
// line window emptied and the run button ready. `reload` puts the run's
// working copy (Autorun.tmp) back into the editor in place of the line window.
void CleanUp(int16_t reload);

}  // namespace qv
