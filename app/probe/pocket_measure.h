#pragma once
// Measuring a rectangular or circular pocket with four probe searches from a
// point near its centre; on the operator's Yes, a G-code program along the
// measured outline goes to the clipboard.
#include <cstdint>

namespace qv {

// The collect-geometry window's values that a measurement works with.
struct PocketProbe {
    int16_t InputNumber = 8;
    int16_t LimitHit = 0;       // passed on to every probe read
    float ContactSpeed = 5;     // units per minute, towards the walls
    float MoveAwaySpeed = 10;   // units per minute, the move to the centre
};

// shape 1 rectangle, 2 circle; each search covers up to 2 × |seekDistance|.
// Always 0. Every way it ends leaves the machine stopped; nothing reaches
// the clipboard unless the operator said Yes to a complete measurement.
int16_t MeasurePocketShape(int16_t shape, float seekDistance, PocketProbe& probe);

}  // namespace qv
