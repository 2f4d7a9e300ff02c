#pragma once

namespace qv {

// Rewrites the stored lengths and positions from the units in PrevUnits to
// those in Units (the caller sets both first), sets UnitsFactor and marks the
// grid for recomputation. An overflow goes to the error routine and leaves the
// remaining values unconverted.
void ConvertAll();

}  // namespace qv
