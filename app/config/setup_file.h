#pragma once
// The setup file: the machine-parameter set as "key =value" lines. Reading and
// writing it; the commands that load and save sets (and what a load shows on
// the main window) are app/params/setup_commands.h.
#include <string>

namespace qv {

// The procedure name the file's failures are reported under.
inline constexpr const char* kSetupProcName = "SetupQVK ( )";

// The setup file's full path: the program folder unless `folder` is a full
// path ("C:..." or "/..."), one trailing separator removed, then the name.
std::string SetupFilePath(const std::string& name, const std::string& folder);

// Reads the set from the file at `path` (LastConfigFile and FilePathBuf name
// it). A failure goes to the common error routine and stops the load at the
// failing entry, before the repairs; false then.
bool LoadSetupFile(const std::string& path);
// Writes the set to the file at `path`, whole or not at all; a failure goes
// to the common error routine; false then. The set counts as saved
// (SetupChanged cleared) only once it is written.
bool SaveSetupFile(const std::string& path);
// The same as a work file of the program's own (the editor's snapshot
// tmpvalue.txt), which is no save of the set: SetupChanged stays.
bool SaveSetupWorkFile(const std::string& path);

// The file the set in use was loaded from or last saved as
// (CurrentSetupFile in CurrentSetupFolder): every later write of the set
// goes there, never to another file of its name.
std::string ActiveSetupFilePath();
bool SaveActiveSetup();

// The same without the file: the set read from the file's bytes, repairs
// included (false after a failure, as above), and the bytes a save writes
// (false, and nothing in `bytes`, when the set cannot be written).
bool LoadSetupText(const std::string& bytes);
bool SetupText(std::string& bytes);

}  // namespace qv
