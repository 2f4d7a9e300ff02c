/*
 * Turns a run-time error into a trace line, a message box and a decision to go on or shut down.
 * ErrorHandler does the work, and ReportFileError feeds it the failures of the file layer. A
 * refusal to recover only raises two flags in gMainWin, so callers must return on false and let
 * their loops unwind. The box for the two file-name errors shows gConfig.FilePathBuf, which must
 * hold the path before the call.
 */
#include "app/config/error_handler.h"

#include "app/config/product.h"
#include "app/config/state.h"
#include "app/config/trace.h"
#include "app/mainwin/state.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "platform/text_file.h"

namespace qv {

namespace {

constexpr const char* kCrLf = "\r\n";

// The windows cannot be unloaded from in here, with the caller's loops still
// running: the shell does it once they have unwound.
void RequestShutDown() {
    gMainWin.ShutDownRequested = true;
    gMainWin.QuitRequested = true;
}

bool AskRecover() {
    const std::string question = std::string("An internal error has occured!") + kCrLf +
                                 "Do you want Quarvik Pro to try and recover from this error ?";
    if (MsgBox(question, vbYesNo + vbQuestion, kSystemMessage) == vbYes) return true;
    RequestShutDown();
    return false;
}

}  // namespace

bool ErrorHandler(int16_t errNum, const std::string& procName, const std::string& description) {
    const std::string number = vb::CStr(errNum);
    // Traced ahead of the early returns, so errors that show no box are passed to the trace too.
    TraceText("Err: " + number + " - " + procName);

    // The command channel reports its own failures.
    if (procName == "DriverGet") return true;
    // Matched by text, not by number; a cancelled dialog is neither counted nor shown.
    if (description == vb::ErrorDescription(vb::kErrDialogCancelled)) return true;
    ++gConfig.ErrorsReported;

    std::string errorText = vb::Trim("Error #" + number + " :  " + description);
    // A name of one character or none is left out. Otherwise the name comes first, then a blank
    // line, then the line with number and description.
    if (procName.size() > 1) errorText = procName + kCrLf + kCrLf + errorText;

    switch (errNum) {
        case vb::kErrInputPastEnd: {
            const std::string notice =
                std::string("    I/O Error: Verify that ALL Anti-Virus Software is disabled!") + "\r" +
                "Do you want Quarvik Pro to try and recover from this error?";
            if (MsgBox(notice, vbYesNo + vbInformation, kSystemMessage) == vbYes) return true;
            RequestShutDown();
            return false;
        }
        case vb::kErrInvalidPicture:
            MsgBox(std::string("A problem with the format of your tool image or an error in the "
                               "configuration file has been detected.") +
                       "\r\r" +
                       "Quarvik will continue normally, but tool image display may be invalid "
                       "until this error is corrected.",
                   vbCritical, kSystemMessage);
            return AskRecover();
        case vb::kErrBadFileName:
        case vb::kErrFileNotFound:
            MsgBox("File not found: " + gConfig.FilePathBuf, vbCritical, kSystemMessage);
            return AskRecover();
        // Reached only when the description differs from the standard cancel text, which has
        // returned above.
        case vb::kErrDialogCancelled:
            MsgBox(errorText, vbCritical, kSystemMessage);
            return true;
        default:
            MsgBox(errorText, vbOKOnly, kAppTitle);
            return AskRecover();
    }
}

void ReportFileError(const FileError& error, int16_t fallback, const std::string& procName) {
    // Number 0 means the layer gave none; the fallback then also picks the text if the description
    // is empty.
    const int number = error.number ? error.number : fallback;
    ErrorHandler(static_cast<int16_t>(number), procName,
                 error.description.empty() ? vb::ErrorDescription(number) : error.description);
}

void ShowOfflineMessage() {
    MsgBox(std::string("This function is not available in OffLine Mode.") + kCrLf + kCrLf +
               "Please exit and restart this software to reconnect to your controller.",
           vbExclamation, "Controller is OffLine");
}

}  // namespace qv
