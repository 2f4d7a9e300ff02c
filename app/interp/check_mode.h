#pragma once
// The run commands' check that a run mode is on.

namespace qv {

// CheckMode 0; with neither graphic nor machine mode on, a message, CheckMode
// 1 and the main window ready again. Callers do not run when CheckMode is 1.
void checkmode();

}  // namespace qv
