#pragma once
// The centre of a circular or rectangular boss, found from outside: Z
// becomes 0 on its top; then for each axis the probe steps off, goes down
// beside the boss, touches one side, lifts over the boss, goes down on the
// far side and touches that side. The report gives the centre and the size
// (or, calibrating against a boss of known size, the probe diameter), and the
// centre may become X 0, Y 0. A search of the find-part-edges window, on its
// state.
#include <cstdint>

namespace qv {

// `vShape` 1 a circular boss, 2 a rectangular one. Only `zSteps` (down to
// the top) is used: the sides are always sought first in +X and in -Y, at the
// travels of the window's boxes.
void FindBossCenter(int16_t vShape, int32_t xSteps, int32_t ySteps, int32_t zSteps);

}  // namespace qv
