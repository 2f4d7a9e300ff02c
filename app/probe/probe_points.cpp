/*
 * Appends trace points to a list that grows ahead of need, leaving slot 0 unused.
 */
#include "app/probe/probe_points.h"

#include <cstddef>

namespace qv {

void AddPointToOutput(std::vector<ProbePoint>& points, int32_t& pointCount, float x, float y, int16_t seekAngle) {
    const int64_t upper = static_cast<int64_t>(points.size()) - 1;
    if (pointCount <= 0 || pointCount > upper) return;
    points[static_cast<size_t>(pointCount)] = ProbePoint{x, y, seekAngle};
    ++pointCount;
    // With 51 slots upper is 50: storing at 40 makes the count 41, and 50 < 51 grows the list to
    // 101.
    if (upper < static_cast<int64_t>(pointCount) + 10) points.resize(points.size() + 50);
}

std::vector<ProbePoint> NewPointList() { return std::vector<ProbePoint>(51); }

}  // namespace qv
