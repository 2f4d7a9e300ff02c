#pragma once
// The program's own work files (the run's working copy Autorun.tmp,
// untitled.tmp, temp2.dat, ~Temp.PLT, tmpvalue.txt, SCRNPIC.BMP, the logs):
// every write, append and removal of one passes here. A work file is the
// file of exactly its own name in its own folder, never one whose name
// differs from it in letter case alone, and never a file of the operator's
// (IsOperatorsFile): such a file is left as it is and the write fails,
// saying why.
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_file.h"

namespace qv {

// The working copy a run executes, and the file an untitled program's typed
// blocks are saved to, in the program folder.
std::string AutorunPath();
std::string UntitledPath();
// `path` is the run's working copy, as AutorunPath spells it.
bool IsWorkingCopy(const std::string& path);
// `path` is one of the two above, as they spell it.
bool IsWorkFilePath(const std::string& path);

// Written whole (a temporary file renamed over it). `opening` names a file
// the operator is about to open or read, which is theirs too.
bool WriteWorkFile(const std::string& path, std::string_view bytes, FileError* error = nullptr,
                   const std::string& opening = {});
// Lines appended (each ended by CR LF), the file made when there is none.
bool AppendToWorkFile(const std::string& path, const std::vector<std::string>& lines, FileError* error = nullptr);
// Removed; false when there was none, it is the operator's or it stays.
bool RemoveWorkFile(const std::string& path, const std::string& opening = {});

}  // namespace qv
