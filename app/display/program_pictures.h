#pragma once
#include <string>

namespace qv {

// A picture the program brings with it (output buttons, torch, pan cursor, the
// default tool), found in the program folder as FindInProgramFolder finds it.
// These are asked for at every refresh of the buttons, which a failing
// program line causes each time, and they do not come and go while the
// program runs: each name is found once per program folder and remembered.
std::string ProgramPicture(const std::string& name, bool* isFile = nullptr);

}  // namespace qv
