#pragma once
#include <cstdint>

#include "app/display/work_area_pictures.h"

namespace qv {

// Loads the picture of tool 0..99 into a picture of the main window: the
// tool's picture file, else a file of that name in the program folder, else
// the program folder's "default.gif". Returns 0 or the VB error number
// (9 for a tool number outside the table).
int LoadToolImage(int16_t tool, MainPicture target);

}  // namespace qv
