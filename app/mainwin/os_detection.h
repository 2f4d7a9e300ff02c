#pragma once
// Finding out the operating system at start-up: os.dat in the program folder,
// written by our osprobe, names it on its first line ("WIN98" when this
// program may reach the I/O ports, which the encoder board needs); its
// second line "No_Msg" silences the anti-virus notice.
#include <cstdint>
#include <string>

#include "platform/os_version.h"

namespace qv {

std::string OsDatPath();
// Reads os.dat: line 1 into `tag`, line 2 (when there is one) into `word`.
bool ReadOsDat(const std::string& path, std::string& tag, std::string& word);

// Looks for os.dat; when it is missing starts osprobe and waits 3 s, three
// times, then says "Cannot Detect Operating System! Encoder support
// disabled!". Sets gMainWin.OSVersion ("" when not found) and returns the
// anti-virus message word: line 2, or "No_Msg" for a system that is neither
// a 95 nor a 98.
std::string DetectOperatingSystem();

// True when the version query answered and names Windows 2000 or later.
int16_t IsWin2000OrLater();
int16_t IsWin2000OrLaterOf(const OsVersionInfo& version);

// Whether the anti-virus notice is due: a known anti-virus product is
// installed, the message word is empty and the system is older than 2000.
bool AntiVirusNoticeDue(const std::string& messageWord);

}  // namespace qv
