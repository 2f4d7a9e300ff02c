#pragma once
// Contour trace and part-geometry collection started from a part program.
#include <cstdint>

namespace qv {

// G68 and G69 of the block being decoded.
void ProbeGeometryCommand(int16_t g);

}  // namespace qv
