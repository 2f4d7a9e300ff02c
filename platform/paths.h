#pragma once
// Paths as the program writes them ("C:\CNC\PART.CNC", "\default.gif",
// "CNC/part.cnc") mapped onto the Linux file system.
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// How a path's last name is matched: in any letter case, as every file the
// operator names is found ("part.cnc" reaches PART.CNC), or only as written,
// as the program's own work files are: a work file never takes over a file
// of the operator's whose name differs from its own in case alone.
enum class NameCase { Any, Exact };

// Joins with "/", dropping a doubled separator at the seam.
std::string JoinPath(const std::string& a, const std::string& b);
// Splits on "/" and "\"; empty components are dropped.
std::vector<std::string> SplitPath(const std::string& path);
// Turns "\" into "/" and drops a drive letter ("C:").
std::string NormalizeSeparators(const std::string& path);
bool IsAbsolutePath(const std::string& path);
// Folder part ("" when none) and last component.
std::string DirName(const std::string& path);
std::string BaseName(const std::string& path);
// Resolves a path against `base` when relative, then finds each existing component
// regardless of letter case. A component that does not exist is kept as written,
// so the result names where a new file would go.
std::string ResolvePath(const std::string& path, const std::string& base = "");
// The folders found as ResolvePath finds them, the last name kept exactly as
// written: the file of that very name, made there when there is none.
std::string ResolveFolders(const std::string& path);
// ResolvePath, or with NameCase::Exact ResolveFolders.
std::string ResolvePath(const std::string& path, NameCase nameCase);
// After ResolvePath(path, nameCase).
bool FileExists(const std::string& path, NameCase nameCase = NameCase::Any);
bool FolderExists(const std::string& path);   // after ResolvePath
// A plain file (no folder, device or pipe) this process may read.
bool ReadableFileExists(const std::string& path);
// Length in bytes of the file (after ResolvePath); -1 when no such file exists.
int64_t FileLength(const std::string& path);
// Removes the file (after ResolvePath(path, nameCase)); false when there was none or it stays.
bool RemoveFile(const std::string& path, NameCase nameCase = NameCase::Any);
// Both paths (after ResolvePath) name one existing file, whatever the names
// they reach it by (letter case, a link, "." and "..").
bool SameFile(const std::string& a, const std::string& b);

}  // namespace qv
