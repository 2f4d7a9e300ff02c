#pragma once
// Arcs G02 and G03.

namespace qv {

// Runs the arc of the block in the current plane, then clears the centre
// words I, J, K and R.
void CircularMove();

}  // namespace qv
