/*
 * Sends each text to the log file first and then to the window's message box, keeping the file's
 * outcome to return once the screen has been told.
 */
#include "app/manual/diag_log.h"

#include "app/config/work_files.h"
#include "app/manual/state.h"
#include "app/manual/view.h"
#include "app/screen.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"

namespace qv {

std::string DiagLogPath() { return JoinPath(ProgramFolder(), "diag.log"); }

bool DiagLog(const std::string& text, FileError* error) {
    const bool written = AppendToWorkFile(DiagLogPath(), {text}, error);
    gManual.frmDiags.txtDiagMsgs += "\r\n" + text;
    gScreen.diagnostics->DiagsChanged();
    return written;
}

}  // namespace qv
