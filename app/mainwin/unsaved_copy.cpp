#include "app/mainwin/unsaved_copy.h"

#include <cstdio>

#include "app/config/run_statistics.h"
#include "app/interp/state.h"
#include "app/mainwin/smart_save.h"
#include "app/mainwin/state.h"
#include "app/mainwin/view.h"
#include "app/program/program_store.h"
#include "app/program/program_title.h"
#include "app/screen.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"

namespace qv {

namespace {

constexpr const char* kUntitledCopy = "UNTITLED.CNC.save";
constexpr const char* kCopySuffix = ".save";

// No file of the operator's own is behind the editor's text: the program is
// untitled, or (text that came without a file) it has no path to write
// beside.
bool NoFileOfItsOwn() { return ProgramUntitled() || gInterp.CncFilePath.empty(); }

// To the program's output and, while one is open, to the run log.
void Say(const std::string& text) {
    std::fprintf(stderr, "qvkwn: %s\n", text.c_str());
    std::fflush(stderr);
    NoteInRunLog(gInterp.RunLogName, text);
}

}  // namespace

std::string UnsavedCopyPath() {
    if (NoFileOfItsOwn()) return JoinPath(ProgramFolder(), kUntitledCopy);
    return ResolvePath(gInterp.CncFilePath) + kCopySuffix;
}

void KeepUnsavedText() {
    if (!MarkUntitledTextAndTellUnsaved() || gScreen.editor->TextLength() == 0) return;
    // The program's own file, where there still is one, was not touched.
    const std::string own = NoFileOfItsOwn() ? "" : ResolvePath(gInterp.CncFilePath);
    const std::string asWas = !own.empty() && FileExists(own) ? "; " + own + " is as it was" : "";
    const std::string path = UnsavedCopyPath();
    FileError error;
    // The copy is the file its name says, never an operator's file that
    // differs from it in letter case alone.
    if (WriteEditorText(path, &error, NameCase::Exact)) {
        Say("the unsaved program text was kept in " + path + asWas);
        return;
    }
    const std::string notBeside = "the unsaved program text could not be kept in " + path + " (" + error.description + ")";
    // Beside the program it cannot be written (its folder gone, or not
    // writable): the program folder takes it, named after the program.
    const std::string fallback = JoinPath(ProgramFolder(), BaseName(path));
    if (fallback == path) {
        Say(notBeside + "; it is lost");
        return;
    }
    FileError fallbackError;
    if (WriteEditorText(fallback, &fallbackError, NameCase::Exact)) {
        Say(notBeside + "; it was kept in " + fallback + asWas);
        return;
    }
    Say(notBeside + " nor in " + fallback + " (" + fallbackError.description + "); it is lost");
}

}  // namespace qv
