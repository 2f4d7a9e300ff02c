#include "app/mainwin/hand_over.h"

#include "app/config/product.h"
#include "app/interp/state.h"
#include "app/link/state.h"
#include "app/mainwin/file_commands.h"
#include "app/mainwin/part_files.h"
#include "app/mainwin/shutdown.h"
#include "app/mainwin/state.h"
#include "app/mainwin/view.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "platform/paths.h"

namespace qv {

namespace {

constexpr uint32_t kLoadRequestCode = 3;
constexpr size_t kCodeBytes = 4;

// Surrounding blanks and a pair of enclosing quotes go.
std::string PathOfCommandLine(const std::string& commandLine) {
    std::string path = vb::Trim(commandLine);
    if (path.size() >= 2 && path.front() == '"' && path.back() == '"') path = path.substr(1, path.size() - 2);
    return path;
}

}  // namespace

bool ProgramReplacementBusy() {
    const MainWinState& w = gMainWin;
    return gInterp.ProgramRunning != 0 || gMotion.SpecialOp != 0 || w.LoadingFile != 0 || w.MainFormLoading != 0 ||
           w.StartupInProgress != 0 || w.ExitInProgress != 0;
}

int32_t LoadProgramFromOutside(const std::string& path) {
    // Refused without a box: a box here would stand inside the loop of the
    // operation that is under way.
    if (ProgramReplacementBusy() || !ReadableFileExists(path)) return 0;
    if (!AskSaveChanges()) return 0;
    // A new program: its tool question is asked again.
    gMainWin.ToolMetaAsked = 0;
    if (!QV_AutoLoad(path)) return 0;
    InterpState& s = gInterp;
    s.CurLine = s.ProgLineCount >= 1 ? 1 : 0;
    s.LineEdited = 0;
    s.ProgSaved = -1;
    s.IncrementalMode = 0;
    s.ArcCenterMode = 1;
    gScreen.editor->Select(0, 0);
    gScreen.shell->MainWindowChanged();
    return 1;
}

std::string HandOverMessage(const std::string& path) {
    if (path.empty() || path[0] != '/' || path.find('\0') != std::string::npos) return "";
    if (kCodeBytes + path.size() + 1 > kHandOverLimit) return "";
    std::string message;
    for (size_t i = 0; i < kCodeBytes; ++i) message += static_cast<char>((kLoadRequestCode >> (8 * i)) & 0xFF);
    message += path;
    message += '\0';
    return message;
}

int32_t ReceiveHandOver(const std::string& message) {
    // Oversized or unterminated data is refused whole, never cut.
    if (message.size() <= kCodeBytes + 1 || message.size() > kHandOverLimit || message.back() != '\0') return 0;
    uint32_t code = 0;
    for (size_t i = 0; i < kCodeBytes; ++i) code |= static_cast<uint32_t>(static_cast<unsigned char>(message[i])) << (8 * i);
    const std::string path = message.substr(kCodeBytes, message.size() - kCodeBytes - 1);
    if (code != kLoadRequestCode || path.find('\0') != std::string::npos || path[0] != '/') return 0;
    if (gInterp.ProgramRunning && !gMainWin.ExitInProgress) {
        // The run goes on while the operator reads this: the box is left
        // open, never waited for inside the run's loop.
        gScreen.dialogs->Notice(
            "Quarvik can't load a .CNC file while a program is running.\r\n"
            "Please stop the current program and retry your load request.",
            vbExclamation + vbOKOnly, kAppTitle);
        return 0;
    }
    return LoadProgramFromOutside(path);
}

void SecondStart(const std::string& commandLine, const std::string& workingFolder,
                 const std::function<void(const std::string& message)>& send) {
    if (vb::Trim(commandLine).empty()) {
        MsgBox("Quarvik Pro is already running!!!\rOnly one instance of this program can be running at one time.",
               vbCritical + vbOKOnly, "User Error");
    } else {
        gMainWin.ExitInProgress = -1;
        std::string path = PathOfCommandLine(commandLine);
        if (!path.empty() && path[0] != '/') path = JoinPath(workingFolder, path);
        const std::string message = HandOverMessage(path);
        if (FileExists(path) && !message.empty()) send(message);
    }
    UnloadAllForms(" ");
}

}  // namespace qv
