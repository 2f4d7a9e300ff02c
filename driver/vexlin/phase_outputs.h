#pragma once
// Phase mode: winding patterns for axes 1 to 3 on port 0 and their currents
// on ports 1 to 3. Axis 4 has no windings here and never steps.
#include <cstdint>

namespace qv::vexlin {

// Bytes 0-7 the pattern of a negative step by phase index, 8-15 of a positive
// one, 16-23 the current by phase index.
extern const uint8_t kFullStepTable[24];
extern const uint8_t kHalfStepTable[24];

// One phase step of the axis in its direction, unless its limit is met (then
// the move status and limit-hit flag are set and false is answered).
bool PhaseStep(int axis, uint8_t limits);

// A step of an axis in phase mode within a move: the phase step, the count
// and position, and the encoder check with its corrections.
void StepAxisPhaseMode(int axis, uint8_t limits);

// Function 22 in phase mode: the current mask through each axis's filter.
void WritePhaseCurrents();

}  // namespace qv::vexlin
