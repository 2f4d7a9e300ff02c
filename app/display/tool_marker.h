#pragma once
// Where the tool is on the work area, apart from the path: the tool picture
// Image1 sized to the tool's diameter and the origin marker imgOrigin, both
// centred on Picture1's current point; on the Z ruler the tool's side picture
// Image2 standing on the tool tip, the frame caption "Z-Axis" / "Out of
// Range", and the depth box of a tool inside the material.
#include <cstdint>

namespace qv {

// Re-centres Image1 and imgOrigin on Picture1's current point.
void PlaceToolMarker();
// Image1 alone.
void PlaceToolPicture();

// Sizes Image1 to the current tool's diameter (world units) and re-centres it.
void SizeToolImage();

// Puts the tool at the current target without drawing a path: Picture1's
// current point, the two pictures, the ruler marker, a depth box in the
// surface colour when the tool is inside the material, and the display's tool
// position. Draws whatever the run state or the mode.
void ShowToolPosition();
// Its part on the ruler alone: the ruler marker and the depth box.
void ShowToolOnRuler();

// The ruler marker for the tool tip at program Z `z`: Image2's bottom edge at
// the tip, and the frame caption "Out of Range" when `outOfRange`, else "Z-Axis".
void PlaceRulerMarker(float z, bool outOfRange);
// The same on a blank of the given height (the units of `z`).
void PlaceRulerMarker(float z, bool outOfRange, float height);
// Image2 where gDisplay.Image2Top and Image2Height put it.
void PlaceRulerImage();

// The box in the ruler from the material top down to the tool tip at `z`
// (below 0), as wide as the tool's diameter in inches across the ruler's width.
void DrawDepthBox(float z, int32_t color);
// The same for a tool of the given diameter, in millimetres or inches.
void DrawDepthBox(float z, int32_t color, float diameter, bool millimetres);

// The current tool's diameter (world units); false for a tool number outside
// the table (0..99).
bool CurrentToolDiameter(float& diameter);

// The tracking marker Image3 as gDisplay holds it.
void PlaceTrackingMarker();

}  // namespace qv
