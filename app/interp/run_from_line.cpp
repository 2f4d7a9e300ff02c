#include "app/interp/run_from_line.h"

#include <cstdint>
#include <limits>

#include "app/display/state.h"
#include "app/interp/view.h"
#include "app/mainwin/state.h"
#include "app/mainwin/view.h"
#include "app/screen.h"
#include "app/vb/vb.h"

namespace qv {

void RunFromLineDialog::Load() { txtLineNum = gDisplay.lblLineStat; }

void RunFromLineDialog::OK() {
    Answered = true;
    const double line = vb::Val(vb::Trim(txtLineNum));
    if (!(line > 1)) return;
    gMainWin.Tag = "USER";
    // A number beyond the last possible line starts past the program's end:
    // the run ends at once, as for any line after the last.
    const vb::Checked<int32_t> before = vb::CLng(line - 1);
    gMainWin.ChosenLine = before.ok() && before.value < std::numeric_limits<int32_t>::max()
                              ? before.value
                              : std::numeric_limits<int32_t>::max() - 1;
}

void RunFromLineDialog::Cancel() {
    Answered = true;
    gMainWin.Tag = "CANCEL";
}

void RunFromLineDialog::RunFromFirstLine() {
    Answered = true;
    gMainWin.Tag = "";
    Menu(MenuId::mnuRunFromFirstLine).Checked = -1;
    gScreen.shell->MainWindowChanged();
}

void ShowRunFromLine() {
    RunFromLineDialog dialog;
    dialog.Load();
    gScreen.runFromLine->ShowModal(dialog);
    if (!dialog.Answered) dialog.Cancel();
}

}  // namespace qv
