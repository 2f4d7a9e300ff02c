#pragma once
// The operator's files, whatever their names: a file the program keeps under
// a name of its own (a leftover temp2.dat, the recent-files list) may be one
// of them all the same, and is then never removed nor written over. Every
// file of the operator's that the program writes (a part program, a setup,
// generated G-code) passes WriteOperatorsFile.
#include <string>
#include <string_view>

#include "platform/text_file.h"

namespace qv {

// `path` is the same file as `opening` (about to be opened or loaded), the
// program in memory, the one a run was started from, or one of the recent
// programs (every program opened, loaded or saved under a name of its own).
// The program's own names for its working copy and untitled.tmp, while it
// writes them, make no file the operator's.
bool IsOperatorsFile(const std::string& path, const std::string& opening = {});

// How the operator agreed that their file be replaced.
enum class Consent {
    Ask,    // asked here (ConfirmOverwrite) when the name reaches a file in any letter case
    Given,  // the file they loaded or last saved the thing as, or asked about already
};
enum class WriteOutcome { Written, Declined, Failed };

// Writes `bytes` whole over the file `path` reaches in any letter case (a
// temporary file renamed over it), after the consent. Failed: the error, and
// the file as it was; FilePathBuf names the file for the message.
WriteOutcome WriteOperatorsFile(const std::string& path, std::string_view bytes, Consent consent,
                                FileError* error = nullptr);

}  // namespace qv
