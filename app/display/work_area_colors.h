#pragma once
// The colours of the work area and the Z ruler (VB RGB longs).
#include <cstdint>

#include "platform/canvas.h"

namespace qv {

inline constexpr int32_t kWhite = RGB(255, 255, 255);
inline constexpr int32_t kBlack = RGB(0, 0, 0);
// The blank and the material band of the ruler.
inline constexpr int32_t kBlankYellow = RGB(255, 255, 0);
// Grid: the zero lines, the minor lines, the labels.
inline constexpr int32_t kDarkBlue = RGB(0, 0, 128);
inline constexpr int32_t kDarkGrey = RGB(128, 128, 128);
inline constexpr int32_t kLightRed = RGB(255, 0, 0);
// Tool path: moves above the material, torch-on moves.
inline constexpr int32_t kToolUpGreen = RGB(0, 255, 0);
inline constexpr int32_t kTorchOnGreen = RGB(0, 128, 0);

// The colour of a cut at program depth `z` (below 0) in a blank `height`
// high: red 64, blue 128, green 255 at the surface down to 127 at and below
// the bottom.
int32_t DepthColor(float z, float height);
// The depth colour at the surface, (64, 255, 128).
inline constexpr int32_t kSurfaceColor = RGB(64, 255, 128);

}  // namespace qv
