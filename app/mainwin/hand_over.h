#pragma once
// Part programs that come from outside the window's own commands: a file
// dropped on the editor, and the hand-over from a second start of the
// program (one message over the single-instance socket, platform/
// single_instance.h), and the busy test every command that replaces the
// program in memory makes first.
#include <cstdint>
#include <functional>
#include <string>

namespace qv {

// A run, a special machine operation, a load, the start-up or an exit is
// under way: nothing may replace the program in memory now.
bool ProgramReplacementBusy();

// Loads a readable plain file as the program: refused (0) while busy, for a
// path that is no readable plain file, or when the save question is
// cancelled or its save fails; 1 once the file is loaded, which then counts
// as saved, from its first line, in absolute mode.
int32_t LoadProgramFromOutside(const std::string& path);

// The hand-over message: the data code 3 (4 bytes, least significant
// first), the absolute path and a NUL. "" when the path is not absolute or
// the message would exceed kHandOverLimit.
inline constexpr size_t kHandOverLimit = 4096;
std::string HandOverMessage(const std::string& path);
// The running instance's side: a message of exactly that form loads its
// path (LoadProgramFromOutside); anything else is refused. The reply: 1
// loaded, 0 not.
int32_t ReceiveHandOver(const std::string& message);

// The second start: without a command line, the "already running" message;
// with one, the file it names (quotes dropped, a relative path taken from
// `workingFolder`) is handed to the running instance through `send` when it
// exists. Then every window is unloaded: the second instance ends.
void SecondStart(const std::string& commandLine, const std::string& workingFolder,
                 const std::function<void(const std::string& message)>& send);

}  // namespace qv
