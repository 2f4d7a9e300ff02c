#pragma once
#include <string>
#include <vector>

#include "platform/text_file.h"

namespace qv {

// Writes `bytes` to a temporary file beside `path`, flushes it and renames it over
// `path`. On any failure the previous file is left whole and the temporary removed.
bool AtomicWriteFile(const std::string& path, const std::string& bytes, FileError* error = nullptr);
// The same, the file ending with exactly `mode` whatever the replaced file
// had (0600 for a file only its owner may read).
bool AtomicWriteFileWithMode(const std::string& path, const std::string& bytes, unsigned mode,
                             FileError* error = nullptr);
// The same for lines, each ended by CR LF.
bool AtomicWriteLines(const std::string& path, const std::vector<std::string>& lines,
                      FileError* error = nullptr);

}  // namespace qv
