#pragma once
// The common routine for unexpected run-time errors, and the notice of the
// off-line mode.
#include <cstdint>
#include <string>

#include "platform/vb_errors.h"

namespace qv {

struct FileError;

// Shows the error and asks whether to try to recover. Returns true when the
// program goes on (the caller's error path continues); false when the operator
// chose to end the program: the shut-down is requested and the quit flag set,
// so the caller must only unwind (the shell unloads the windows afterwards).
// `procName` is the caller's name followed by " ( )", e.g. "LoadDefaults ( )".
bool ErrorHandler(int16_t errNum, const std::string& procName, const std::string& description);

// A failed file operation for the routine above: the file layer's number and
// text, or `fallback` with the run-time's text when the layer gave none.
void ReportFileError(const FileError& error, int16_t fallback, const std::string& procName);

// The notice that a function needs the controller while running off line.
void ShowOfflineMessage();

}  // namespace qv
