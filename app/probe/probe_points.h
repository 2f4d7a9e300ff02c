#pragma once
// The points a contour trace records: where the probe's centre touched the
// wall and which way it was seeking.
#include <cstdint>
#include <vector>

namespace qv {

struct ProbePoint {
    float X = 0, Y = 0;
    int16_t SeekAngle = 0;  // degrees, counter-clockwise from +X
};

// Points are kept from index 1; `pointCount` is the next free index, so the
// trace holds pointCount - 1 of them. The list grows by 50 while fewer than
// ten free slots are left. An index outside the list stores nothing.
void AddPointToOutput(std::vector<ProbePoint>& points, int32_t& pointCount, float x, float y, int16_t seekAngle);
// A list as a trace starts it: slots 0 to 50.
std::vector<ProbePoint> NewPointList();

}  // namespace qv
