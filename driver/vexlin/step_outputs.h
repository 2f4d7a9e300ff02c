#pragma once
// Steps as step/direction signals on port 0, the limit check made before
// every step, and the pulse that follows the step requests of a tick.
#include <cstdint>

namespace qv::vexlin {

// Axis k (1 to 4): direction on bit 2k - 2 (set for negative), step on 2k - 1.
constexpr uint8_t DirectionBit(int axis) { return static_cast<uint8_t>(1u << (2 * axis - 2)); }
constexpr uint8_t StepBit(int axis) { return static_cast<uint8_t>(1u << (2 * axis - 1)); }
inline constexpr uint8_t kDirectionBits = 0x55;

inline constexpr uint32_t kShortestPulseUs = 4;
inline constexpr uint32_t kLongestPulseUs = 10000;
inline constexpr uint32_t kDirectionSettleUs = 60;

// Writes the four direction flags to port 0 and lets them settle.
void OutputDirections();

// Tests the axis's limit bit for its direction in an inverted limit byte;
// a switch sets the move status (2k - 1 negative, 2k positive) and the
// limit-hit flag, and answers true.
bool CheckLimits(int axis, uint8_t limits);

// Adds the axis's step to the pending step byte unless its limit is met.
void RequestStep(int axis, uint8_t limits);

// Writes the pending step byte, waits the pulse width, clears the step bits.
void OutputStepPulse();

// One tick's pulse: the pulse, the positions of the stepped axes, the
// encoder check of the masked axes; the pending byte is cleared.
void PulseAndVerify();

}  // namespace qv::vexlin
