#pragma once
// Solid shapes written straight into 32-bit pixels: the primitives a run
// draws by the million (a path segment as wide as the tool is a capsule:
// every pixel whose centre lies within the radius of the segment). Pixel i
// covers [i, i + 1); coordinates may lie anywhere, only the pixels inside the
// image are written.
#include <cstdint>

namespace qv {

struct PixelTarget {
    uint32_t* pixels = nullptr;
    int stride = 0;  // pixels a row
    int width = 0, height = 0;
};

// `startDisc` false leaves out the disc at (ax, ay), already painted by the
// segment that ended there in the same colour and width.
void FillCapsule(const PixelTarget& t, double ax, double ay, double bx, double by, double radius, uint32_t color,
                 bool startDisc = true);
// A one-pixel line from the pixel of (ax, ay) to the pixel of (bx, by), both included.
void ThinLine(const PixelTarget& t, double ax, double ay, double bx, double by, uint32_t color);
// Every pixel the box [x1, x2] x [y1, y2] touches.
void FillRect(const PixelTarget& t, double x1, double y1, double x2, double y2, uint32_t color);

}  // namespace qv
