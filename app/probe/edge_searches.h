#pragma once
// The basic searches of the find-part-edges window: one X edge, one Y edge,
// the top surface, and the corner search that chains the three. They use the
// window's state (probe input, limit and cancel flags, speeds, depth, side
// options).
#include <cstdint>

namespace qv {

class FindEdgesWindow;

// What a single-axis search does with an edge it found: 0 asks before setting
// the counter, 1 (any value below 2 but 0) sets it without asking, 2 or more
// only finds the edge. FindZSurface sets Z without asking for every value
// but 0.
inline constexpr int16_t kCounterAsk = 0;
inline constexpr int16_t kCounterSet = 1;
inline constexpr int16_t kCounterFindOnly = 2;

// `steps`: the signed step count (direction and maximum travel); `speed` in
// units per minute. -1 when an edge was found, 0 (with a message) when not.
int16_t FindXEdge(FindEdgesWindow& window, int32_t steps, float speed, int16_t counterMode);
int16_t FindYEdge(FindEdgesWindow& window, int32_t steps, float speed, int16_t counterMode);
// Negative steps move down.
int16_t FindZSurface(FindEdgesWindow& window, int32_t steps, float speed, int16_t counterMode);

// "All 3 Axes": Z 0 on the top surface, then X and Y from the two edges of a
// corner; the tool then goes to the setup's start position, measured from
// the corner. xSteps and ySteps point towards the part, zSteps down.
void FindCorner(FindEdgesWindow& window, int32_t xSteps, int32_t ySteps, int32_t zSteps);

}  // namespace qv
