#pragma once
#include <cstdint>
#include <string>

#include "app/display/work_area_pictures.h"

namespace qv {

// The picture file of tool 0..99: the tool's picture file when it exists,
// else a file of that name in the program folder, else the program folder's
// "default.gif". The path is left in FilePathBuf, so that a picture that
// cannot be loaded is named by the error routine. Empty for a tool number
// outside the table.
std::string ToolImagePath(int16_t tool);

// Loads the picture of tool 0..99 into a picture of the main window (the
// file ToolImagePath names). Returns 0 or the VB error number (9 for a tool
// number outside the table, 481 for a file that is no picture).
int LoadToolImage(int16_t tool, MainPicture target);

}  // namespace qv
