#pragma once
// Program-wide state of the main window shell.
#include <cstdint>
#include <string>

namespace qv {

struct MainWinState {
    // True from the start of an exit (menu Exit or window unload) until the
    // exit is cancelled or the unload ends.
    int16_t ExitInProgress = 0;  // Boolean
    // Set when the program is to end. Library code never ends the process;
    // every loop honours this flag and the program returns from its event loop.
    bool QuitRequested = false;
    // Set by the error routine when the operator chose to end the program
    // (QuitRequested is set with it); the windows are unloaded by
    // CarryOutShutDown once the outermost loop has returned.
    bool ShutDownRequested = false;

    // The main window's Tag: the run-from-line dialog's answer ("USER",
    // "CANCEL" or "") for the run command that showed it.
    std::string Tag;
    // The program-name label lblGcodeFile (its tool tip is its caption).
    std::string lblGcodeFile;
    // File name of the common file dialog dlgCommonDialog.
    std::string dlgCommonDialogFileName;
    // Path of the last file load2 read; folder of the last file opened.
    std::string LastCncFile, CncFolder;
    // The meta-command reader has asked its tool question for this program.
    int16_t ToolMetaAsked = 0;           // Boolean
    // Pending text of the "Restore Graphics ?" question; a load that met
    // meta-command lines sets "Screen Settings have changed.".
    std::string ScreenChangeText;
};

extern MainWinState gMainWin;

}  // namespace qv
