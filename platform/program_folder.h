#pragma once
#include <string>

namespace qv {

// App.Path: $QVKWN_HOME, else the folder of the running executable. No trailing "/".
std::string ProgramFolder();
// Tests point the program folder at a temporary folder; "" restores the default.
void SetProgramFolderOverride(const std::string& folder);

}  // namespace qv
