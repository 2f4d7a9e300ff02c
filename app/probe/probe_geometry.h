#pragma once
// Contour trace and part-geometry collection started from a part program.
#include <cstdint>
#include <string>

namespace qv {

// G68 and G69 of the block being decoded.
void ProbeGeometryCommand(int16_t g);

// Traces a pocket (mode 1) from the inside or a boss (mode 2) from the
// outside into a point file and its line file; -1 when the files were
// written.
int16_t CollectGeometry(const std::string& fileName, int16_t mode, int16_t probeInput, float initialSeekDist,
                        float maxSeekDist, float backoutDist, float distBtwnSamples, float contactSpeed,
                        float moveAwaySpeed);

}  // namespace qv
