#pragma once
#include <string>

namespace qv {

// App.Path: $QVKWN_HOME, else the folder of the running executable. No trailing "/".
std::string ProgramFolder();
// Tests point the program folder at a temporary folder; "" restores the default.
void SetProgramFolderOverride(const std::string& folder);

// A file of the program folder, its name written "name", "\name" or "/name",
// as ResolvePath finds it (letter case ignored); `isFile` (when given) tells
// whether it is a plain file there. The pictures are looked up over and over:
// a name is looked up once and remembered while the program folder is the
// same folder with the same entries. A name with a folder of its own is
// looked up every time.
std::string FindInProgramFolder(const std::string& name, bool* isFile = nullptr);

// A folder of the program folder that the program writes into or opens its
// dialogs in ("DXF", "CNC"): the entry of that name in whatever letter case
// it is spelled there, so "cnc" and "CNC" are one folder. Only when no
// spelling of it exists is it made, as `name` spells it. A folder that
// cannot be made is still named: the file written there then fails, and
// that failure is what the operator is shown.
std::string ProgramSubfolder(const std::string& name);

}  // namespace qv
