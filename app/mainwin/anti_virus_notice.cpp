/*
 * Shows the start-up notice modally and, when it is dismissed with its box checked, records that
 * in os.dat.
 */
#include "app/mainwin/anti_virus_notice.h"

#include "app/config/work_files.h"
#include "app/config/state.h"
#include "app/mainwin/os_detection.h"
#include "app/mainwin/state.h"
#include "app/mainwin/view.h"
#include "app/screen.h"
#include "platform/atomic_write.h"
#include "platform/paths.h"

namespace qv {

void ShowAntiVirusNotice() {
    AntiVirusForm& n = gMainWin.AntiVirus;
    n = AntiVirusForm{};
    // Two thirds of the splash window's position: a Left of 3000 gives 2000.
    n.Left = static_cast<float>(gMainWin.Splash.Left / 1.5);
    n.Top = static_cast<float>(gMainWin.Splash.Top / 1.5);
    gScreen.antiVirus->ShowModal();
}

void AntiVirusOk_Click() {
    AntiVirusForm& n = gMainWin.AntiVirus;
    if (n.OkDone) return;
    // Set ahead of the early returns below, so a second call in the same showing does nothing; the
    // next showing resets it with the record.
    n.OkDone = -1;
    if (!n.chkAntiVirusMsg) return;
    const std::string path = OsDatPath();
    if (!FileExists(path)) return;
    gConfig.FilePathBuf = path;
    std::string tag, word;
    if (!ReadOsDat(path, tag, word)) return;
    // The file that was read, found as it was found.
    WriteWorkFile(ResolvePath(path), JoinLinesCrLf({tag, "No_Msg"}));
}

}  // namespace qv
