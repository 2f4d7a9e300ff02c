#include "app/config/work_files.h"

#include "app/config/operators_files.h"
#include "platform/atomic_write.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
#include "platform/vb_errors.h"

namespace qv {

namespace {

// The file the work file's name reaches: its folders found in any letter
// case, its own name exactly as written.
std::string Exactly(const std::string& path) { return ResolvePath(path, NameCase::Exact); }

// A file of the operator's stands where the work file would go. Only a file
// of exactly the work file's name can be one: where there is none, the
// checks would find another file, of the name in another letter case.
bool Refused(const std::string& file, const std::string& opening, FileError* error) {
    if (!FileExists(file, NameCase::Exact) || !IsOperatorsFile(file, opening)) return false;
    if (error) *error = {vb::kErrPathFileAccess, file + " is a file of yours: the program does not write over it"};
    return true;
}

}  // namespace

std::string AutorunPath() { return JoinPath(ProgramFolder(), "Autorun.tmp"); }
std::string UntitledPath() { return JoinPath(ProgramFolder(), "untitled.tmp"); }
bool IsWorkingCopy(const std::string& path) { return !path.empty() && path == AutorunPath(); }
bool IsWorkFilePath(const std::string& path) { return IsWorkingCopy(path) || path == UntitledPath(); }

bool WriteWorkFile(const std::string& path, std::string_view bytes, FileError* error, const std::string& opening) {
    const std::string file = Exactly(path);
    if (Refused(file, opening, error)) return false;
    return AtomicWriteFile(file, bytes, error, NameCase::Exact);
}

bool AppendToWorkFile(const std::string& path, const std::vector<std::string>& lines, FileError* error) {
    const std::string file = Exactly(path);
    if (Refused(file, {}, error)) return false;
    return AppendTextLines(file, lines, error, NameCase::Exact);
}

bool RemoveWorkFile(const std::string& path, const std::string& opening) {
    const std::string file = Exactly(path);
    if (!FileExists(file, NameCase::Exact) || IsOperatorsFile(file, opening)) return false;
    return RemoveFile(file, NameCase::Exact);
}

}  // namespace qv
