/*
 * Resets the in-memory program to empty and writes the editor's text to disk. Saving takes its
 * text from the window, not from ProgLines, and leaves the stored lines as they are.
 */
#include "app/interp/program_store.h"

#include "app/config/error_handler.h"
#include "app/interp/state.h"
#include "app/mainwin/part_files.h"
#include "app/mainwin/state.h"
#include "app/mainwin/view.h"
#include "app/screen.h"
#include "platform/atomic_write.h"
#include "platform/text_file.h"

namespace qv {

void ClearProgram(int16_t& edited, int32_t& bound) {
    edited = 0;
    gInterp.ProgLineCount = 0;
    gInterp.ProgramTested = 0;
    gInterp.RunFirstMove = 0;
    gInterp.IncrementalMode = 0;
    gInterp.ArcCenterMode = 1;
    // Eleven entries have indexes 0 to 10, hence the bound of 10; program lines start at 1.
    gInterp.ProgLines.assign(11, std::string());
    bound = 10;
    gInterp.ProgTitle.clear();
    gInterp.ProgSaved = -1;
}

bool Save2(int16_t /*reload*/) {
    // Reading the saved file back into the store comes with the file loader.
    FileError error;
    const std::string text = gScreen.shell->CncDispText();
    // A failed write returns before the title changes.
    if (!AtomicWriteLines(gInterp.CncFilePath, SplitLines(text), &error)) {
        ReportFileError(error, 75, "SmartSave ( )");
        return false;
    }
    ExtractFilename(gInterp.CncFilePath);
    gInterp.ProgTitle = gInterp.CncFileName;
    return true;
}

}  // namespace qv
