#pragma once
// The pictures of the work area Picture1 (gScreen.canvas) and of the Z ruler
// Picture3 beside it (gScreen.ruler): the image controls by their number on
// their picture box, and the loading of the pictures that come from files.
#include <string>

namespace qv {

// Image controls of Picture1: the tool seen from above (stretched to the
// tool's diameter), the origin marker and the tracking marker.
inline constexpr int kImage1 = 1, kImgOrigin = 2, kImage3 = 3;
// Image control of Picture3: the tool seen from the side.
inline constexpr int kImage2 = 1;

// The pictures the program loads from files: the tool's side picture Image2
// and the ruler's own picture Picture3 (the torch on a plasma table).
enum class MainPicture { Image2, Picture3 };

// 0, or the VB error number (53 file not found, 481 invalid picture).
int LoadMainPicture(MainPicture picture, const std::string& path);
void ClearMainPicture(MainPicture picture);

}  // namespace qv
