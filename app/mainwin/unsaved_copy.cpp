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
#include "platform/name_limits.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"

namespace qv {

namespace {

constexpr const char* kUntitled = "UNTITLED.CNC";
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

// The side copy of the program file `name` in `folder`: the name followed
// by ".save"; where that is too long for the folder, the part before the
// extension is shortened (the copy keeps ".CNC.save"), and the whole name
// where the extension alone is too long. The name as it would be when no
// name fits, for the write to say why.
std::string CopyPathIn(const std::string& folder, const std::string& name) {
    const size_t room = NameRoomIn(folder);
    const size_t dot = name.rfind('.');
    std::string copy;
    if (dot != std::string::npos && dot > 0) copy = FittedName(name.substr(0, dot), name.substr(dot) + kCopySuffix, room);
    if (copy.empty()) copy = FittedName(name, kCopySuffix, room);
    return JoinPath(folder, copy.empty() ? name + kCopySuffix : copy);
}

// The name the copy is named after: the program's own file, or the one an
// untitled program would have.
std::string CopyNamedAfter() { return NoFileOfItsOwn() ? kUntitled : BaseName(ResolvePath(gInterp.CncFilePath)); }

}  // namespace

std::string UnsavedCopyPath() {
    if (NoFileOfItsOwn()) return CopyPathIn(ProgramFolder(), kUntitled);
    return CopyPathIn(DirName(ResolvePath(gInterp.CncFilePath)), CopyNamedAfter());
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
    // Beside the program it cannot be written (its folder gone, not
    // writable, or too deep for any name of the copy): the program folder
    // takes it, named after the program.
    const std::string fallback = CopyPathIn(ProgramFolder(), CopyNamedAfter());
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
