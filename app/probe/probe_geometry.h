#pragma once
// The G68 and G69 blocks of a part program: a contour trace of a pocket
// (G68) or a boss (G69) into a pair of DXF files named for the time and the
// depth.
#include <cstdint>
#include <string>

namespace qv {

// Runs the block in gInterp.CurrentBlock; `g` is 68 or 69. Bad words stop
// the block with a message before anything moves.
void ProbeGeometryCommand(int16_t g);

// Traces a pocket (mode 1) from the inside or a boss (mode 2) from the
// outside into a point file and its line file; -1 when the files were
// written.
int16_t CollectGeometry(const std::string& fileName, int16_t mode, int16_t probeInput, float initialSeekDist,
                        float maxSeekDist, float backoutDist, float distBtwnSamples, float contactSpeed,
                        float moveAwaySpeed);

}  // namespace qv
