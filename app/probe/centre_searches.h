#pragma once
// The centre searches of the find-part-edges window: the centre of a bore or
// rectangular pocket from inside, and of a circular or rectangular boss from
// outside, each also as a probe calibration against a part of known size
// (window.Calibrating with KnownWidth, KnownHeight, KnownDiameter). They use
// the window's state and report their results themselves.
#include <cstdint>

namespace qv {

class FindEdgesWindow;

// vShape 1: a bore; any other value: a rectangular pocket.
void FindCenter(FindEdgesWindow& window, int16_t vShape);
// vShape 1: a circular boss; 2: a rectangular boss. The step counts are
// those cmdFindEdge_Click prepared (Z downwards).
void FindBossCenter(FindEdgesWindow& window, int16_t vShape, int32_t xSteps, int32_t ySteps, int32_t zSteps);

}  // namespace qv
