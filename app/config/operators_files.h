#pragma once
// The operator's files, whatever their names: a file the program keeps under
// a name of its own (a leftover temp2.dat, the recent-files list) may be one
// of them all the same, and is then never removed nor written over.
#include <string>

namespace qv {

// `path` is the same file as `opening` (about to be opened or loaded), the
// program in memory, the one a run was started from, or one of the recent
// programs (every program opened, loaded or saved under a name of its own).
bool IsOperatorsFile(const std::string& path, const std::string& opening = {});

}  // namespace qv
