#pragma once
// The contour trace: walks the probe round a pocket (from the inside) or a
// boss (from the outside) at the current height, recording where it touched
// the wall, and writes the outline as a point file and a line file.
#include <cstdint>
#include <string>

namespace qv {

// How long a trace may go on before it ends as stopped (with the question
// whether to keep the points): a part the trace never closes round, or a
// boss it has lost, must not keep the machine moving for ever.
struct TraceLimits {
    int32_t maxPoints = 100000;
    int32_t maxCycles = 400000;
    // Outside corners in a row without a point: four already turn the probe
    // once round on the spot.
    int16_t maxCornersWithoutPoint = 4;
};

// Mode 1 traces a pocket, mode 2 a boss. Distances in current units, speeds
// in units per minute. -1 when the files were written; 0 when the trace
// ended without them (abandoned, or a file could not be written, which was
// shown). A running program gets no success message.
int16_t CollectGeometry(const std::string& fileName, int16_t mode, int16_t probeInput, float initialSeekDist,
                        float maxSeekDist, float backoutDist, float distBtwnSamples, float contactSpeed,
                        float moveAwaySpeed, const TraceLimits& limits = TraceLimits{});

}  // namespace qv
