#pragma once
// The diagnostics window frmDiags: the motor speed test's settings and axis
// selection, the test run axis by axis with its narrative in the message box,
// the printout of that narrative, the last diag.log, and the results dialog
// frmDiagResults, which can make the results the machine's maximum speeds.
// The controls are gManual.frmDiags and gManual.frmDiagResults; the views
// mirror them after every event they forward.
#include <string>

namespace qv {

void LoadDiags();
// The axis check boxes ('X', 'Y', 'Z'): a ticked axis has its two distance
// fields enabled.
bool DiagsDistancesEnabled(char axis);
void DiagsBegin_Click();
void DiagsPrint_Click();
void DiagsShowLast_Click();
// Exit, the close box or the window's unloading: the closing steps.
void DiagsClose();
// A key reaching the window: true when it is swallowed because a test runs
// (the pause dialog has been shown).
bool DiagsKeyDown(int keyCode);
bool DiagsKeyPress(int keyAscii);

// The results dialog.
void LoadDiagResults();
void DiagResultsYes_Click();
void DiagResultsNo_Click();

}  // namespace qv
