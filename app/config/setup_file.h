#pragma once
// Loading and saving the machine-parameter set as a setup file of
// "key =value" lines.
#include <string>

namespace qv {

// mode "L" loads, "S" saves (exactly these letters); any other mode only
// refreshes the main window's machine-type and units indications. `name` may
// carry a relative path; `folder` empty means the program folder. Failures go
// to the common error routine.
void SetupQVK(const std::string& mode, const std::string& name, const std::string& folder);

// The setup file's full path: the program folder unless `folder` is a full
// path ("C:..." or "/..."), one trailing separator removed, then the name.
std::string SetupFilePath(const std::string& name, const std::string& folder);

}  // namespace qv
