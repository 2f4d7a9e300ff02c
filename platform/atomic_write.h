#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/paths.h"
#include "platform/text_file.h"

namespace qv {

// Writes `bytes` to a temporary file beside `path`, flushes it and renames it over
// `path`. On any failure the previous file is left whole and the temporary removed.
// The temporary is made wherever `path` itself fits the system's limits
// (name_limits.h); a path that does not fit fails with error 75, "...: the
// name is too long".
// `path` names the file as FileExists finds it: NameCase::Exact writes the
// file of exactly that name, never one whose name differs in case.
bool AtomicWriteFile(const std::string& path, std::string_view bytes, FileError* error = nullptr,
                     NameCase nameCase = NameCase::Any);
// The same, the file ending with exactly `mode` whatever the replaced file
// had (0600 for a file only its owner may read).
bool AtomicWriteFileWithMode(const std::string& path, std::string_view bytes, unsigned mode,
                             FileError* error = nullptr);
// Whether a write as above could replace `path` (the file its name reaches
// in any letter case): its name fits, none is there or it may be written,
// in a folder that may be written. False and the error (75) when not;
// nothing is made.
bool MayReplaceFile(const std::string& path, FileError* error = nullptr);
// The same for lines, each ended by CR LF.
bool AtomicWriteLines(const std::string& path, const std::vector<std::string>& lines,
                      FileError* error = nullptr, NameCase nameCase = NameCase::Any);
// A new empty file beside `path` (the file `path` reaches, in any letter
// case), under a name of its own that no file had (".NAME.XXXXXX", NAME
// shortened for the path to fit), for a file written in pieces: its path,
// or "" and the error.
std::string NewFileBeside(const std::string& path, FileError* error = nullptr);
// Puts a file that was written in pieces beside `path` (under a name of its
// own) in place of `path`, as the writes above end: flushed first, a file
// that may not be written is not replaced, a link keeps naming its file. On
// failure `from` is left for the caller to remove.
bool MoveFileOver(const std::string& from, const std::string& path, FileError* error = nullptr);

}  // namespace qv
